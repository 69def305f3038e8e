#include "../form/FormFixture.h"

#include "documents/form/FormController.h"
#include "platform/script/api/ScriptEngine.h"
#include "runtime/TFrmEjecutarScript.h"

namespace corvel::test {
namespace {

const char* const kScript = R"(var Eventos: string;
function Leer: string;
begin
  Result := Eventos;
  Eventos := '';
end;
procedure ClickBoton1; begin Eventos := Eventos + 'ClickBoton1;'; end;
procedure ClickBoton2; begin Eventos := Eventos + 'ClickBoton2;'; end;
begin
end.)";

class FormCustomerClickTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        execute(m_datos,
            QStringLiteral("create table mn_empresa (Id integer primary key, RUT varchar(14), Codigo_unico "
                           "varchar(20))"));
        execute(m_datos, QStringLiteral("insert into mn_empresa values (1, '76543210-3', 'AR-7')"));
        tabla(40, QStringLiteral("empresa"),
            tablaXml(QStringLiteral("empresa"),
                campoXml(QStringLiteral("Id"), QStringLiteral("entero"), true)
                    + campoXml(QStringLiteral("RUT"), QStringLiteral("texto"))
                    + campoXml(QStringLiteral("Codigo_unico"), QStringLiteral("texto"))));
        formulario(8, QStringLiteral("Empresa"), 40,
            listaComponentes({ { "campo", "Campo1", "RUT" }, { "boton", "Boton1", "", "Ver Contrato" },
                { "boton", "Boton2", "", "Ver Contratos" } }),
            QString::fromUtf8(kScript));
    }
};

TEST_F(FormCustomerClickTest, ACustomerActionTakesTheClickOfItsWorkspaceOnly)
{
    const struct {
        const char* espacio;
        const char* boton;
        const char* eventos;
        const char* principal;
    } casos[] = {
        { "QUENDA-CHILE", "Boton1", "", "Accion=MostrarObjeto;TipoObjeto=6;CodigoNavegacion=74" },
        { "QUENDA-CHILE", "Boton2", "ClickBoton2;", "" },
        { "QUENDA-ARGENTINA", "Boton1", "ClickBoton1;", "" },
        { "QUENDA-ARGENTINA", "Boton2", "", "Accion=MostrarObjeto;TipoObjeto=6;CodigoNavegacion=74" },
        { "DEMO", "Boton1", "ClickBoton1;", "" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.espacio) + " " + c.boton);
        PControl.NombreEspacioTrabajo = QString::fromLatin1(c.espacio);
        PControl.Variables = QStringLiteral("IdRegistro=1");
        QStringList principal;
        FormController form;
        form.setTabla(QStringLiteral("formulario"));
        form.setCallBackPrincipal([&](const QString& t) {
            if (!t.isEmpty())
                principal << t;
        });
        form.setActualId(8);
        form.ClickComponente(QString::fromLatin1(c.boton));
        EXPECT_EQ(form.script().Scripter().runRoutine(QStringLiteral("Leer")).toString(),
            QString::fromLatin1(c.eventos));
        EXPECT_EQ(principal.join('|'), QString::fromLatin1(c.principal));
    }
}

} // namespace
} // namespace corvel::test
