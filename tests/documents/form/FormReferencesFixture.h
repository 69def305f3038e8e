/*
 * Shared setup for the reference tests: scripted pickers, a fake view that records text
 * assignments, and a schema of customers, sales, data sets and forms. Pickers logs every call as
 * text, so tests can check what was asked and in what order, and it answers with whatever the test
 * last stored in its fields. FormReferencesTest::open builds a controller wired to these fakes,
 * placing the record id in PControl.Variables before the form id is set.
 */
#pragma once

#include "FakeFormView.h"
#include "FormFixture.h"

#include "documents/form/FormController.h"
#include "documents/form/FormPickers.h"
#include "documents/form/FormView.h"

namespace corvel::test {

// Each override appends a description of the call to calls and returns the matching field. An
// empty optional stands for a Cancel, and a formulario of 0 stands for no form chosen.
struct Pickers : FormPickers {
    QStringList calls;
    qint64 formulario = 0;
    std::optional<qint64> record;
    std::optional<qint64> row;
    bool reply = false;
    qint64 chooseForm(const QString& list, qint64 tableId) override
    {
        calls << QStringLiteral("formularios %1 de %2").arg(list).arg(tableId);
        return formulario;
    }
    std::optional<qint64> selectRecord(int source, const QString& statement) override
    {
        calls << QStringLiteral("registro %1: %2").arg(source).arg(statement);
        return record;
    }
    std::optional<qint64> selectFromDataSet(qint64 dataSet) override
    {
        calls << QStringLiteral("conjunto %1").arg(dataSet);
        return row;
    }
    bool confirm(const QString& question) override
    {
        calls << question;
        return reply;
    }
};

// Keeps only "Text" properties, keyed by component, so tests can read the description shown for a
// reference field.
struct Vista : FakeFormView {
    QHash<QString, QString> texts;
    void setComponentProperty(const QString& c, const QString& n, const QVariant& v) override
    {
        if (n == QLatin1String("Text"))
            texts[c] = v.toString();
    }
};

// Customers (table 10, forms 1 and 3) with their sales in a related grid (data set 40 over
// table 11), and a sale form (2) whose Id_cliente references a customer.
class FormReferencesTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // The vx_ columns are added to formulario and mn_venta because the controller reads and
        // writes status and modification stamps there.
        execute(m_central, QStringLiteral("alter table formulario add column vx_Estado integer"));
        for (const char* c :
            { "vx_Estado integer", "vx_Fecha_modificacion text", "vx_Usuario_modificacion integer" })
            execute(m_data, QStringLiteral("alter table mn_venta add column %1").arg(QLatin1String(c)));
        tabla(10, QStringLiteral("cliente"), customerDefinition());
        tabla(11, QStringLiteral("venta"), saleDefinition());
        // Data set 40 filters sales by @IdRegistro and hides rows whose vx_Estado is 0, so a
        // marked deletion drops out of the grid on refresh.
        dataSetOf(40, 11,
            QStringLiteral("select Id, Monto from <Prefijo_tablas>venta where Id_cliente = @IdRegistro "
                           "and coalesce(vx_Estado, 1) <> 0 order by Id"));
        dataSetOf(41, 10, QStringLiteral("select Id, Nombre from <Prefijo_tablas>cliente"));
        formulario(1, QStringLiteral("Cliente"), 10,
            componentList({ { "campo", "Campo1", "Nombre" }, { "conjunto-datos", "Grilla", "", "", "40" } }));
        formulario(2, QStringLiteral("Venta"), 11,
            componentList({ { "campo", "Campo1", "Id_cliente" }, { "campo", "Campo2", "Monto" } }),
            m_saleScript);
        // Each call replaces the whole set of permissions, which later tests use to withdraw a
        // right.
        permissions({ { 11, 1, 1 }, { 11, 2, 1 }, { 6, 40, 4 } });
    }

    // Inserts a data set named C<id> that loads immediately. It uses data source 2 and no form
    // list unless others are given.
    void dataSetOf(
        int id, int tableId, const QString& statement, const QString& list = QString(), int source = 2)
    {
        insertRow(m_central, QStringLiteral("conjunto_dato"),
            { { "Id", id }, { "Nombre", QStringLiteral("C%1").arg(id) }, { "Sentencias", statement },
                { "Id_origen_dato", source }, { "Id_tabla", tableId }, { "Lista_formularios", list },
                { "Cargar_inmediatamente", 1 } });
    }

    std::unique_ptr<FormController> open(qint64 formulario, qint64 record)
    {
        PControl.Variables = QStringLiteral("IdRegistro=%1").arg(record);
        auto f = std::make_unique<FormController>();
        f->setView(&m_view);
        f->setPickers(&m_pickers);
        f->setTabla(QStringLiteral("formulario"));
        f->setCallBackPrincipal([this](const QString& m) {
            if (!m.isEmpty())
                m_sent << m + QStringLiteral(" | ") + PControl.Variables;
        });
        f->setActualId(formulario);
        return f;
    }

    // Reads an integer field of the controller's current record.
    qint64 value(FormController& f, const char* campo)
    {
        return f.ConjuntoDeDatos()->fieldByName(QString::fromLatin1(campo)).asInteger();
    }

    QString m_saleScript;
    Pickers m_pickers;
    Vista m_view;
    QStringList m_sent;
};

} // namespace corvel::test
