// The viewer's hidden filter tools: the fixed city filter and the filter text saved to and
// loaded from their files (names relative to the working folder here).

#include "DataSetFixture.h"

#include "documents/dataset/TFrmMostrarConjuntoDato.h"
#include "platform/model/GridEngine.h"
#include "platform/widgets/GroupingGrid.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QPushButton>

namespace corvel::test {
namespace {

class DataSetFilterPanelTest : public CentralFixture {
protected:
    // The working folder becomes the temporary folder so that the panel's relative file names land
    // there; TearDown restores the saved folder. With the three cities added, data set 6 lists six
    // rows.
    void SetUp() override
    {
        CentralFixture::SetUp();
        m_cwd = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        execute(m_data,
            QStringLiteral(
                "insert into mn_venta (Id, Region) values (4, 'MOLINA'), (5, 'MULCHEN'), (6, 'TALCA')"));
        define(6, QStringLiteral("Ciudades"), QStringLiteral("select Id, Region as Ciudad from mn_venta"), 1);
    }
    void TearDown() override
    {
        QDir::setCurrent(m_cwd);
        CentralFixture::TearDown();
    }
    void click(TFrmMostrarConjuntoDato& visor, const char* name)
    {
        // The buttons are found by object name inside Panel3, which stays hidden, and are clicked
        // in code. The ASSERT returns only from this helper.
        auto* b = visor.Panel3()->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    QString m_cwd;
};

TEST_F(DataSetFilterPanelTest, AplicarFiltersTwoCitiesAndTheFilterTravelsThroughItsFiles)
{
    TFrmMostrarConjuntoDato visor(nullptr, nullptr, std::make_unique<MemoryLayoutStore>());
    visor.setActualId(6);
    EXPECT_TRUE(visor.Panel3()->isHidden());
    click(visor, "Aplicar");
    EXPECT_EQ(visor.cxGrid1()->engine().dataRowCount(), 2);

    click(visor, "Grabar");
    QFile saved(QStringLiteral("c:\\paso10\\Criterio_texto.txt"));
    ASSERT_TRUE(saved.exists());
    // The text written by "Grabar" is copied to the second name, which "CargarCriterio" is
    // expected to read.
    ASSERT_TRUE(QFile::copy(saved.fileName(), QStringLiteral("c:\\paso10\\Criterio.txt")));

    TFrmMostrarConjuntoDato other(nullptr, nullptr, std::make_unique<MemoryLayoutStore>());
    other.setActualId(6);
    // A new viewer starts unfiltered, with all six rows, before loading the saved filter.
    EXPECT_EQ(other.cxGrid1()->engine().dataRowCount(), 6);
    click(other, "CargarCriterio");
    EXPECT_EQ(other.cxGrid1()->engine().dataRowCount(), 2);
    EXPECT_EQ(other.cxGrid1()->state().filter, visor.cxGrid1()->state().filter);
}

} // namespace
} // namespace corvel::test
