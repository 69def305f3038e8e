// The form designer on the demo workspace, reached as the data-set viewer's "Formulario"
// command reaches it: the form opens for design, the ribbon's "Agregar" adds controls through
// the field chooser, "Grabar" stores the layout, and the reopened form shows what was added.

#include "DemoWindowFixture.h"

#include "documents/dataset/TFrmMostrarConjuntoDato.h"
#include "documents/definitions/TableDefinitionReader.h"
#include "documents/editors/TFrmManTabla02.h"
#include "documents/form/TFrmMostrarFormulario.h"
#include "documents/form/TFrmMostrarFormulario01.h"
#include "platform/data/ConnectionCache.h"
#include "platform/model/LayoutEngine.h"
#include "platform/widgets/GroupingGrid.h"
#include "runtime/MessageService.h"
#include "runtime/TvxQuery.h"
#include "shell/cache/CacheLock.h"
#include "shell/cache/CacheRebuild.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace corvel;
using namespace corvel::test;

namespace {

// The demo workspace's window fixture, used unchanged.
struct DemoDesigner : DemoWindowFixture { };

} // namespace

TEST_F(DemoDesigner, AFieldAndALabelAddedInDesignAreThereWhenTheFormOpensAgain)
{
    navigatorOf(2);
    // Sets the record id that the opened form shows.
    PControl.Variables = QStringLiteral("IdRegistro=5");
    // Disenando=1 opens form 4 for design, which marks the tab title and turns layout
    // customisation on.
    controller().ProcesarMensaje(
        QStringLiteral("Accion=MostrarFormulario;Tabla=formulario;Id=4;Disenando=1"));
    auto* form = dynamic_cast<TFrmMostrarFormulario*>(controller().DocumentoActivo());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(tabs()->tabText(tabs()->currentIndex()).endsWith(QStringLiteral(" (diseño)")));
    EXPECT_TRUE(form->EstadoDiseno());
    EXPECT_TRUE(form->controller().layout().isCustomizing()) << "opened for design, customisation is on";
    EXPECT_EQ(form->windowTitle(), QStringLiteral("En modo de diseño"));
    QStringList messages;
    // Messages are collected so the save can be checked to report nothing.
    form->setShowMessage([&](const QString& t) { messages << t; });

    QString campo;
    int step = 0;
    // The chooser runs once per "blNuevo": the first time it picks the last field in the list with
    // a caption and no extra label, the second time it adds a free label with its text.
    form->setRunChooser([&](TFrmMostrarFormulario01& chooser) {
        if (step++ == 0) {
            chooser.pages()->setCurrentIndex(0);
            EXPECT_GT(chooser.fieldList()->count(), 0);
            campo = chooser.fieldList()->itemText(chooser.fieldList()->count() - 1);
            chooser.fieldList()->setCurrentText(campo);
            chooser.label()->setText(QStringLiteral("Campo agregado"));
            chooser.insertLabel()->setChecked(false);
        } else {
            chooser.pages()->setCurrentIndex(1);
            chooser.labelText()->setText(QStringLiteral("Nota del diseñador"));
        }
        return true;
    });
    const auto before = form->controller().controls().size();
    EXPECT_TRUE(controller().documentCommand(QStringLiteral("blNuevo")));
    EXPECT_TRUE(controller().documentCommand(QStringLiteral("blNuevo")));
    // The two new controls are appended in order, so the field is at index before and the label at
    // before + 1.
    ASSERT_EQ(form->controller().controls().size(), before + 2);
    const QString fieldName = form->controller().controls().at(before).name;
    const QString labelName = form->controller().controls().at(before + 1).name;
    EXPECT_TRUE(controller().documentCommand(QStringLiteral("blGrabar")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // The tab is closed so the form is opened again from stored data.
    controller().CerrarPestanaActiva();

    // The central definition holds it, so the next login's cache has it too.
    TvxQuery definition;
    // Reads the central database directly to see that the saved layout names the new label.
    definition.setParametrosConexion(central);
    definition.setSQL(QStringLiteral("select Datos_layout from formulario where Id = 4"));
    definition.Open();
    EXPECT_TRUE(definition.FieldByName(QStringLiteral("Datos_layout")).asString().contains(labelName));

    // Reopened without design; both added controls must come back from the saved layout.
    controller().MostrarFormulario(QStringLiteral("formulario"), 4, false);
    form = dynamic_cast<TFrmMostrarFormulario*>(controller().DocumentoActivo());
    ASSERT_NE(form, nullptr);
    const FormControl* c = form->controller().control(fieldName);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->campo, campo);
    EXPECT_NE(form->component(fieldName), nullptr);
    auto* label = qobject_cast<QLabel*>(form->component(labelName));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Nota del diseñador"));
}

TEST_F(DemoDesigner, AgregarOutsideTheDesignStateAddsNothing)
{
    navigatorOf(2);
    PControl.Variables = QStringLiteral("IdRegistro=5");
    controller().MostrarFormulario(QStringLiteral("formulario"), 4, false);
    auto* form = dynamic_cast<TFrmMostrarFormulario*>(controller().DocumentoActivo());
    ASSERT_NE(form, nullptr);
    bool asked = false;
    // The chooser records that it was asked; outside design "blNuevo" must never reach it.
    form->setRunChooser([&](TFrmMostrarFormulario01&) { return asked = true; });
    controller().documentCommand(QStringLiteral("blNuevo"));
    EXPECT_FALSE(asked);
}

// "Configurar" on the list of registered tables opens the table editor on the chosen row; it
// synchronises the sale table with its SQLite table and saves the definition centrally.
TEST_F(DemoDesigner, TheTableEditorSynchronisesTheSaleTableAndSavesItsDefinition)
{
    navigatorOf(1);
    controller().MostrarConjuntoDeDatos(4);
    auto* visor = dynamic_cast<TFrmMostrarConjuntoDato*>(controller().DocumentoActivo());
    ASSERT_NE(visor, nullptr);
    int row = -1;
    // Scans every row for the name "venta"; if several match, the last one is used.
    MemTable* rows = visor->controller().Query().DataSet();
    for (int i = 0; i < rows->rowCount(); ++i)
        if (rows->value(i, rows->fieldIndex(QStringLiteral("Nombre"))).toString() == QLatin1String("venta"))
            row = i;
    ASSERT_GE(row, 0);
    // The editor opens on the selected grid row, so that row is selected first.
    ASSERT_TRUE(visor->cxGrid1()->setCurrentTableRow(row));

    struct Messages : MessageService {
        QStringList seen;
        void showMessage(const QString& t) override { seen << t; }
        void showError(const QString& t) override { seen << t; }
    } messages;
    int accepted = -1;
    int opened = 0;
    // Runs in place of showing the editor dialog; it drives the editor and keeps the dialog's
    // result.
    visor->setRunEditor([&](QDialog& dialog) {
        ++opened;
        auto& editor = dynamic_cast<TFrmManTabla02&>(dialog);
        editor.setMessages(&messages);
        EXPECT_EQ(editor.editor().NombreTabla(), QStringLiteral("venta"));
        EXPECT_EQ(editor.fieldGrid()->rowCount(), 6);
        // The first run reports that the fields were synchronised; the second finds nothing left
        // to synchronise.
        editor.Synchronize();
        editor.Synchronize();
        editor.Confirm();
        accepted = dialog.result();
    });
    visor->controller().Configurar();
    // Parametros must not open the editor again, so the count stays at 1.
    visor->controller().Parametros();
    EXPECT_EQ(opened, 1) << "the list of tables has no parameter lists";
    EXPECT_EQ(accepted, int(QDialog::Accepted));
    EXPECT_EQ(messages.seen,
        QStringList({ "Los campos fueron sincronizados", "No existen diferencias que sincronizar" }));

    TvxQuery q;
    q.setParametrosConexion(central);
    q.setSQL(QStringLiteral("select Datos from tabla where Nombre = 'venta'"));
    q.Open();
    // Reads the saved definition back from the central database and parses it.
    const TableDefinition def
        = TableDefinitionReader::read(q.FieldByName(QStringLiteral("Datos")).asString());
    EXPECT_EQ(def.name, QStringLiteral("tabla"));
    EXPECT_EQ(def.longDescriptionExpression, QStringLiteral("Fecha;Monto"));
    const FieldDefinition* description = def.campo(QStringLiteral("vx_Descripcion"));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->type, QStringLiteral("texto"));
    EXPECT_EQ(description->length, 250);
    ASSERT_NE(def.campo(QStringLiteral("vx_Fecha_creacion")), nullptr);
    EXPECT_EQ(def.campo(QStringLiteral("vx_Fecha_creacion"))->type, QStringLiteral("fecha-hora"));
    EXPECT_EQ(def.campo(QStringLiteral("Id_cliente"))->reference.tabla(), QStringLiteral("cliente"));
    // The definition keeps two assignments.
    EXPECT_EQ(def.assignments.size(), 2);
    // Six listed fields plus six more, with each physical column counted once.
    EXPECT_EQ(def.fields.size(), 6 + 6) << "each physical column once";
}
