#include "FakeFormView.h"
#include "FormFixture.h"

#include "documents/form/FormController.h"
#include "documents/form/FormView.h"
#include "platform/data/MemTable.h"
#include "platform/script/api/ScriptEngine.h"
#include "runtime/PControl.h"
#include "runtime/TFrmEjecutarScript.h"
#include "support/TestEnvironment.h"

namespace corvel::test {
namespace {

using Resultado = FormController::ResultadoGrabacion;

const char* const kScript = R"(var Eventos, Exigir: string;
Cancelar: boolean;
procedure Configurar(C: boolean; E: string);
begin
  Cancelar := C;
  Exigir := E;
end;
function Leer: string;
begin
  Result := Eventos;
end;
procedure AntesDeGrabarFormulario;
begin
  Eventos := Eventos + 'A';
  if Exigir <> '' then
    vxAgregarCampoObligatorio(Exigir);
  vxCancelarGrabacion := Cancelar;
  vxIdUsuario := 999;
end;
procedure ModificarRegistroFormulario;
begin
  Eventos := Eventos + 'M';
end;
procedure DespuesDeGrabarFormulario;
begin
  Eventos := Eventos + 'G';
end;
begin
end.)";

// Contacts with the audit columns, saved through a form whose script records its events.
class FormSaveTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        if (m_datos.isEmpty())
            return;
        tabla(20, QStringLiteral("contacto"),
            tablaXml(QStringLiteral("contacto"),
                campoXml(QStringLiteral("Id"), QStringLiteral("entero"), true)
                    + campoXml(QStringLiteral("Nombre"), QStringLiteral("texto"), false,
                        QStringLiteral("<TIPO>0</TIPO>"), 60)
                    + campoXml(QStringLiteral("Edad"), QStringLiteral("entero"))
                    + campoXml(QStringLiteral("Foto"), QStringLiteral("blob"))));
        formulario(5, QStringLiteral("Contactos"), 20,
            listaComponentes({ { "campo", "Campo1", "Nombre" }, { "campo", "Campo2", "Edad" } }),
            QString::fromUtf8(kScript));
    }

    void crearDatos() override
    {
        const bool maria = m_datos.contains(QLatin1String("MYSQL"));
        execute(m_datos,
            QStringLiteral("create table mn_contacto (Id %1, Nombre varchar(60), Edad int, Foto %2, "
                           "vx_Estado int, vx_Usuario_creacion int, vx_Fecha_creacion datetime, "
                           "vx_Usuario_modificacion int, vx_Fecha_modificacion datetime)")
                .arg(maria ? QStringLiteral("int auto_increment primary key")
                           : QStringLiteral("integer primary key autoincrement"),
                    maria ? QStringLiteral("longblob") : QStringLiteral("blob")));
        execute(m_datos,
            QStringLiteral("insert into mn_contacto (Nombre, Edad, Foto, vx_Estado, vx_Usuario_creacion) "
                           "values ('Ana', 30, x'706e67', 1, 3)"));
    }

    std::unique_ptr<FormController> abrir(qint64 idRegistro)
    {
        PControl.Variables = QStringLiteral("IdRegistro=%1").arg(idRegistro);
        auto form = std::make_unique<FormController>();
        form->setVista(&m_vista);
        form->setTabla(QStringLiteral("formulario"));
        form->setActualId(5);
        return form;
    }

    static MemField campo(FormController& form, const char* nombre)
    {
        return form.ConjuntoDeDatos()->fieldByName(QString::fromLatin1(nombre));
    }

    static QString eventos(FormController& form)
    {
        return form.script().Scripter().runRoutine(QStringLiteral("Leer")).toString();
    }

    std::unique_ptr<MemTable> fila(qint64 id)
    {
        return selectRows(m_datos, QStringLiteral("select * from mn_contacto where Id = %1").arg(id));
    }

    int filas() { return value(m_datos, QStringLiteral("select count(*) as v from mn_contacto")).toInt(); }

    FakeFormView m_vista;
};

TEST_F(FormSaveTest, SaveOutcomes)
{
    struct Caso {
        const char* nombre;
        qint64 idRegistro;
        const char* nombreValor; // "" leaves the name empty
        bool cancelar;
        const char* exigir;
        bool borrarAntes; // the row goes away after the form loaded it
        Resultado esperado;
        const char* eventos;
        int filasDespues;
        const char* mensaje;
    };
    const Caso casos[] = {
        { "new record", 0, "Bea", false, "", false, Resultado::Grabado, "AG", 2, "" },
        { "existing record", 1, "Ana María", false, "", false, Resultado::Grabado, "AMG", 1, "" },
        { "mandatory text empty", 0, "", false, "Nombre", false, Resultado::FaltanCampos, "A", 1,
            "Falta ingresar valor a los campos obligatorios: Nombre" },
        { "mandatory blob never given", 0, "Bea", false, "Foto", false, Resultado::FaltanCampos, "A", 1,
            "Falta ingresar valor a los campos obligatorios: Foto" },
        { "mandatory blob loaded", 1, "Ana", false, "Foto", false, Resultado::Grabado, "AMG", 1, "" },
        { "script cancels", 0, "Bea", true, "", false, Resultado::Cancelado, "A", 1, "" },
        { "update hits no row", 1, "Ana", false, "", true, Resultado::Fallido, "A", 0,
            "El registro ya no existe o fue cambiado" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ConnectionCache::session().clear();
        execute(m_datos, QStringLiteral("delete from mn_contacto where Id <> 1"));
        m_vista.messages.clear();
        auto form = abrir(c.idRegistro);
        form->script().Scripter().runRoutine(QStringLiteral("Configurar"),
            { script::Value(c.cancelar), script::Value(QString::fromUtf8(c.exigir)) });
        campo(*form, "Nombre").setAsString(QString::fromUtf8(c.nombreValor));
        if (c.borrarAntes)
            execute(m_datos, QStringLiteral("delete from mn_contacto where Id = 1"));
        EXPECT_EQ(form->Grabar(), c.esperado);
        EXPECT_EQ(eventos(*form), QString::fromLatin1(c.eventos));
        EXPECT_EQ(filas(), c.filasDespues);
        EXPECT_EQ(m_vista.messages.join(QLatin1Char('|')), QString::fromUtf8(c.mensaje));
        // the user's edits stay on screen whatever happened
        EXPECT_EQ(campo(*form, "Nombre").asString(), QString::fromUtf8(c.nombreValor));
        if (c.borrarAntes)
            execute(m_datos,
                QStringLiteral(
                    "insert into mn_contacto (Id, Nombre, Edad, Foto, vx_Estado, vx_Usuario_creacion) "
                    "values (1, 'Ana', 30, x'706e67', 1, 3)"));
        else
            execute(m_datos, QStringLiteral("update mn_contacto set Nombre = 'Ana' where Id = 1"));
    }
}

TEST_F(FormSaveTest, InsertWritesAuditColumnsAndReadsTheNewKeyBackSoTheNextSaveUpdates)
{
    PControl.IdUsuario = 7;
    auto form = abrir(0);
    campo(*form, "Nombre").setAsString(QStringLiteral("Bea"));
    campo(*form, "Edad").setAsInteger(41);
    ASSERT_EQ(form->Grabar(), Resultado::Grabado);
    const qint64 id = form->IdRegistro();
    EXPECT_EQ(id, 2);
    EXPECT_EQ(campo(*form, "Id").asInteger(), id);
    // a script write of vxIdUsuario stays in the script
    EXPECT_EQ(PControl.IdUsuario, 7);
    auto nueva = fila(id);
    ASSERT_EQ(nueva->recordCount(), 1);
    EXPECT_EQ(nueva->fieldByName(QStringLiteral("Nombre")).asString(), QStringLiteral("Bea"));
    EXPECT_EQ(nueva->fieldByName(QStringLiteral("Edad")).asInteger(), 41);
    EXPECT_EQ(nueva->fieldByName(QStringLiteral("vx_Estado")).asInteger(), 1);
    EXPECT_EQ(nueva->fieldByName(QStringLiteral("vx_Usuario_creacion")).asInteger(), 7);
    EXPECT_EQ(nueva->fieldByName(QStringLiteral("vx_Usuario_modificacion")).asInteger(), 7);
    EXPECT_FALSE(nueva->fieldByName(QStringLiteral("vx_Fecha_creacion")).isNull());

    // the second save updates the same row and writes no audit column
    PControl.IdUsuario = 8;
    campo(*form, "Nombre").setAsString(QStringLiteral("Beatriz"));
    ASSERT_EQ(form->Grabar(), Resultado::Grabado);
    EXPECT_EQ(eventos(*form), QStringLiteral("AGAMG"));
    EXPECT_EQ(filas(), 2);
    auto otra = fila(id);
    EXPECT_EQ(otra->fieldByName(QStringLiteral("Nombre")).asString(), QStringLiteral("Beatriz"));
    EXPECT_EQ(otra->fieldByName(QStringLiteral("vx_Usuario_creacion")).asInteger(), 7);
    EXPECT_EQ(otra->fieldByName(QStringLiteral("vx_Usuario_modificacion")).asInteger(), 7);
}

TEST_F(FormSaveTest, MandatoryNamesAreCheckedOncePerSave)
{
    auto form = abrir(0);
    form->script().Scripter().runRoutine(
        QStringLiteral("Configurar"), { script::Value(false), script::Value(QStringLiteral("Nombre")) });
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(form->Grabar(), Resultado::FaltanCampos);
    EXPECT_EQ(
        m_vista.messages.last(), QStringLiteral("Falta ingresar valor a los campos obligatorios: Nombre"));
    EXPECT_EQ(form->camposObligatorios(), QStringList { QStringLiteral("Nombre") });
}

TEST_F(FormSaveTest, DesignSaveWritesTheLayoutAndReportsAMissingRow)
{
    for (const char* sql : { "alter table formulario add column vx_Usuario_modificacion int",
             "alter table formulario add column vx_Fecha_modificacion datetime" })
        execute(m_central, QString::fromLatin1(sql));
    auto form = abrir(1);
    form->setDisenando(true);
    EXPECT_EQ(form->Grabar(), Resultado::Grabado);
    TvxQuery q;
    q.setParametrosConexion(m_central);
    q.setSQL(QStringLiteral("select Datos_layout from formulario where Id = 5"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Datos_layout")).asString(), form->ObtenerDiseno());

    execute(m_central, QStringLiteral("delete from formulario where Id = 5"));
    EXPECT_EQ(form->Grabar(), Resultado::Fallido);
    EXPECT_EQ(m_vista.messages.last(), FormController::mensajeRegistroNoGrabado());
}

// The same saves on the private MariaDB server.
class FormSaveMariaDbTest : public FormSaveTest {
protected:
    QString parametrosDatos() override
    {
        return scratchMariaDbParameters(QStringLiteral("formsave"), QStringLiteral("mn_"));
    }
    void crearDatos() override { FormSaveTest::crearDatos(); }
};

TEST_F(FormSaveMariaDbTest, InsertThenUpdateReadBack)
{
    REQUIRE_MARIADB();
    PControl.IdUsuario = 7;
    auto form = abrir(0);
    campo(*form, "Nombre").setAsString(QStringLiteral("Bea"));
    ASSERT_EQ(form->Grabar(), Resultado::Grabado);
    const qint64 id = form->IdRegistro();
    EXPECT_EQ(id, 2);
    campo(*form, "Nombre").setAsString(QStringLiteral("Beatriz"));
    ASSERT_EQ(form->Grabar(), Resultado::Grabado);
    auto leida = fila(id);
    EXPECT_EQ(leida->fieldByName(QStringLiteral("Nombre")).asString(), QStringLiteral("Beatriz"));
    EXPECT_EQ(leida->fieldByName(QStringLiteral("vx_Usuario_creacion")).asInteger(), 7);

    auto ana = abrir(1);
    execute(m_datos, QStringLiteral("delete from mn_contacto where Id = 1"));
    EXPECT_EQ(ana->Grabar(), Resultado::Fallido);
}

} // namespace
} // namespace corvel::test
