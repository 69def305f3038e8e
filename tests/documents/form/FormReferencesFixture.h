#pragma once

#include "FakeFormView.h"
#include "FormFixture.h"

#include "documents/form/FormController.h"
#include "documents/form/FormPickers.h"
#include "documents/form/FormView.h"

namespace corvel::test {

struct Selectores : FormPickers {
    QStringList llamadas;
    qint64 formulario = 0;
    std::optional<qint64> registro;
    std::optional<qint64> fila;
    bool respuesta = false;
    qint64 elegirFormulario(const QString& lista, qint64 idTabla) override
    {
        llamadas << QStringLiteral("formularios %1 de %2").arg(lista).arg(idTabla);
        return formulario;
    }
    std::optional<qint64> seleccionarRegistro(int origen, const QString& sentencia) override
    {
        llamadas << QStringLiteral("registro %1: %2").arg(origen).arg(sentencia);
        return registro;
    }
    std::optional<qint64> seleccionarDeConjunto(qint64 conjunto) override
    {
        llamadas << QStringLiteral("conjunto %1").arg(conjunto);
        return fila;
    }
    bool confirmar(const QString& pregunta) override
    {
        llamadas << pregunta;
        return respuesta;
    }
};

struct Vista : FakeFormView {
    QHash<QString, QString> textos;
    void setPropiedad(const QString& c, const QString& n, const QVariant& v) override
    {
        if (n == QLatin1String("Text"))
            textos[c] = v.toString();
    }
};

// Customers (table 10, forms 1 and 3) with their sales in a related grid (data set 40 over
// table 11), and a sale form (2) whose Id_cliente references a customer.
class FormReferencesTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        execute(m_central, QStringLiteral("alter table formulario add column vx_Estado integer"));
        for (const char* c :
            { "vx_Estado integer", "vx_Fecha_modificacion text", "vx_Usuario_modificacion integer" })
            execute(m_datos, QStringLiteral("alter table mn_venta add column %1").arg(QLatin1String(c)));
        tabla(10, QStringLiteral("cliente"), definicionCliente());
        tabla(11, QStringLiteral("venta"), definicionVenta());
        conjuntoDe(40, 11,
            QStringLiteral("select Id, Monto from <Prefijo_tablas>venta where Id_cliente = @IdRegistro "
                           "and coalesce(vx_Estado, 1) <> 0 order by Id"));
        conjuntoDe(41, 10, QStringLiteral("select Id, Nombre from <Prefijo_tablas>cliente"));
        formulario(1, QStringLiteral("Cliente"), 10,
            listaComponentes(
                { { "campo", "Campo1", "Nombre" }, { "conjunto-datos", "Grilla", "", "", "40" } }));
        formulario(2, QStringLiteral("Venta"), 11,
            listaComponentes({ { "campo", "Campo1", "Id_cliente" }, { "campo", "Campo2", "Monto" } }),
            m_scriptVenta);
        permisos({ { 11, 1, 1 }, { 11, 2, 1 }, { 6, 40, 4 } });
    }

    void conjuntoDe(
        int id, int idTabla, const QString& sentencia, const QString& lista = QString(), int origen = 2)
    {
        insertRow(m_central, QStringLiteral("conjunto_dato"),
            { { "Id", id }, { "Nombre", QStringLiteral("C%1").arg(id) }, { "Sentencias", sentencia },
                { "Id_origen_dato", origen }, { "Id_tabla", idTabla }, { "Lista_formularios", lista },
                { "Cargar_inmediatamente", 1 } });
    }

    std::unique_ptr<FormController> abrir(qint64 formulario, qint64 registro)
    {
        PControl.Variables = QStringLiteral("IdRegistro=%1").arg(registro);
        auto f = std::make_unique<FormController>();
        f->setVista(&m_vista);
        f->setSelectores(&m_selectores);
        f->setTabla(QStringLiteral("formulario"));
        f->setCallBackPrincipal([this](const QString& m) {
            if (!m.isEmpty())
                m_enviados << m + QStringLiteral(" | ") + PControl.Variables;
        });
        f->setActualId(formulario);
        return f;
    }

    qint64 valor(FormController& f, const char* campo)
    {
        return f.ConjuntoDeDatos()->fieldByName(QString::fromLatin1(campo)).asInteger();
    }

    QString m_scriptVenta;
    Selectores m_selectores;
    Vista m_vista;
    QStringList m_enviados;
};

} // namespace corvel::test
