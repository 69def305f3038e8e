/*
 * Drives a form bound to a one-field notes table through opening, saving and control events, and
 * checks which script routines ran, in what order and in which record state. Each event routine
 * appends its name and the record state to one text. The script's Leer routine returns that text
 * and empties it, so each check sees only what happened since the previous read. Opening chooses a
 * new record (id 0) or the stored row (id 1) through the IdRegistro variable. A third test swaps
 * the form's message service to show where script dialogs go.
 */
#include "FormFixture.h"

#include "documents/form/FormController.h"
#include "platform/script/api/DialogCodes.h"
#include "platform/script/api/ScriptEngine.h"
#include "runtime/MessageService.h"
#include "runtime/TFrmEjecutarScript.h"

namespace corvel::test {
namespace {

// Every event routine writes its name, and the record's state when it ran, into one text.
const char* const kScript = R"(var Eventos: string;
procedure Anotar(Nombre: string);
begin
  Eventos := Eventos + Nombre + IntToStr(ConjuntoDeDatos.State) + ';';
end;
function Leer: string;
begin
  Result := Eventos;
  Eventos := '';
end;
procedure DespuesDeLeerRegistro; begin Anotar('DespuesDeLeerRegistro'); end;
procedure CrearRegistro; begin Anotar('CrearRegistro'); end;
procedure ModificarRegistro; begin Anotar('ModificarRegistro'); end;
procedure LeerDatosFormulario; begin Anotar('LeerDatosFormulario'); end;
procedure AntesDeGrabarFormulario; begin Anotar('AntesDeGrabarFormulario'); end;
procedure ModificarRegistroFormulario; begin Anotar('ModificarRegistroFormulario'); end;
procedure DespuesDeGrabarFormulario; begin Anotar('DespuesDeGrabarFormulario'); end;
procedure ClickBoton1; begin Anotar('ClickBoton1'); end;
procedure CambioCampo1; begin Anotar('CambioCampo1'); end;
procedure OnExitCampo1; begin Anotar('OnExitCampo1'); end;
procedure CallBackBotSII; begin Anotar('CallBackBotSII'); end;
function Preguntar: string;
var Texto: string;
begin
  Texto := InputBox('Nota', 'Texto', 'uno');
  Result := IntToStr(MessageDlg('Borrar ' + Texto, mtConfirmation, [mbYes, mbNo], 0)) + ':' + Texto;
end;
// ClickBoton2 is only mentioned here; ClickBoton20 is declared
procedure ClickBoton20; begin Anotar('ClickBoton20'); end;
begin
end.)";

class FormEventsTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // The notes table lives in the data database, not the central one.
        execute(m_data,
            QStringLiteral("create table mn_nota (Id integer primary key autoincrement, Texto varchar(40), "
                           "vx_Estado int, vx_Usuario_creacion int, vx_Fecha_creacion datetime, "
                           "vx_Usuario_modificacion int, vx_Fecha_modificacion datetime)"));
        // This is the first insert into an autoincrement key, so the row gets Id 1, the record
        // open(1) loads.
        execute(m_data, QStringLiteral("insert into mn_nota (Texto) values ('uno')"));
        // Table definition 50 names the table nota on data source 2, whose mn_ prefix makes it the
        // mn_nota table just created; only Id, as the key, and Texto are defined.
        tabla(50, QStringLiteral("nota"),
            xmlTable(QStringLiteral("nota"),
                xmlField(QStringLiteral("Id"), QStringLiteral("entero"), true)
                    + xmlField(QStringLiteral("Texto"), QStringLiteral("texto"))));
        // Form 6 shows Campo1 on Texto and two buttons; the script declares ClickBoton1 but no
        // ClickBoton2, which the second test relies on.
        formulario(6, QStringLiteral("Notas"), 50,
            componentList({ { "campo", "Campo1", "Texto" }, { "boton", "Boton1", "", "Uno" },
                { "boton", "Boton2", "", "Dos" } }),
            QString::fromUtf8(kScript));
    }

    // Sets the record id through the IdRegistro variable and the design flag before setActualId(6)
    // names the form row to load; id 0 asks for a new record.
    std::unique_ptr<FormController> open(qint64 id, bool designing = false)
    {
        PControl.Variables = QStringLiteral("IdRegistro=%1").arg(id);
        auto form = std::make_unique<FormController>();
        form->setTabla(QStringLiteral("formulario"));
        form->setDisenando(designing);
        form->setActualId(6);
        return form;
    }

    // Calls the script's Leer routine, which returns the accumulated text and clears it, so
    // consecutive calls report disjoint events.
    static QString events(FormController& form)
    {
        return form.script().Scripter().runRoutine(QStringLiteral("Leer")).toString();
    }
};

// Record states as scripts read them: 1 browse, 2 edit.
TEST_F(FormEventsTest, EachEventFiresOnceAtItsPoint)
{
    // A new record runs its read, create and form-read routines in that order, all with the record
    // in edit state (2).
    auto created = open(0);
    EXPECT_EQ(
        events(*created), QStringLiteral("DespuesDeLeerRegistro2;CrearRegistro2;LeerDatosFormulario2;"));
    created->ConjuntoDeDatos()->fieldByName(QStringLiteral("Texto")).setAsString(QStringLiteral("dos"));
    ASSERT_EQ(created->Grabar(), FormController::SaveResult::Saved);
    // AntesDeGrabarFormulario already sees browse state (1), and DespuesDeGrabarFormulario sees
    // the new record back in edit; ModificarRegistroFormulario does not run for a new record.
    EXPECT_EQ(events(*created), QStringLiteral("AntesDeGrabarFormulario1;DespuesDeGrabarFormulario2;"));

    auto existing = open(1);
    // The stored row runs ModificarRegistro where a new one runs CrearRegistro.
    EXPECT_EQ(
        events(*existing), QStringLiteral("DespuesDeLeerRegistro2;ModificarRegistro2;LeerDatosFormulario2;"));
    ASSERT_EQ(existing->Grabar(), FormController::SaveResult::Saved);
    // Saving an existing record adds ModificarRegistroFormulario between the two save routines,
    // and all three see browse state.
    EXPECT_EQ(events(*existing),
        QStringLiteral("AntesDeGrabarFormulario1;ModificarRegistroFormulario1;DespuesDeGrabarFormulario1;"));

    // a change or an exit posts the edit first; the record is editable again afterwards
    existing->ConjuntoDeDatos()->edit();
    // Each entry pairs a control action with the one routine it must run and the state that
    // routine must observe.
    const struct {
        std::function<void(FormController&)> accion;
        const char* expected;
    } controls[] = {
        { [](FormController& f) { f.ClickComponente(QStringLiteral("Boton1")); }, "ClickBoton12;" },
        { [](FormController& f) { f.CambioComponente(QStringLiteral("Campo1")); }, "CambioCampo11;" },
        { [](FormController& f) { f.SalirComponente(QStringLiteral("Campo1")); }, "OnExitCampo11;" },
        { [](FormController& f) { f.CallBackBotSII(QStringLiteral("Llamando a Call back")); },
            "CallBackBotSII2;" },
    };
    // The change and exit routines observe browse (1), while click and callback observe edit (2);
    // after every action the data set must be in edit again.
    for (const auto& c : controls) {
        c.accion(*existing);
        EXPECT_EQ(events(*existing), QString::fromLatin1(c.expected));
        EXPECT_EQ(existing->ConjuntoDeDatos()->state(), TableState::Edit) << c.expected;
    }
}

TEST_F(FormEventsTest, OnlyDeclaredRoutinesRunAndNoneWhileDesigning)
{
    auto form = open(1);
    // Discards the opening events, so only what the click causes is compared.
    events(*form);
    // Boton2 is named in a comment and begins a declared name: nothing runs, nothing fails
    EXPECT_NO_THROW(form->ClickComponente(QStringLiteral("Boton2")));
    EXPECT_EQ(events(*form), QString());

    // The design-mode form's text is read once, at the end, so it must also hold no opening
    // events; none of the entry points, including a direct EjecutarEvento call, may run a routine.
    auto design = open(1, true);
    design->ClickComponente(QStringLiteral("Boton1"));
    design->CambioComponente(QStringLiteral("Campo1"));
    design->SalirComponente(QStringLiteral("Campo1"));
    design->CallBackBotSII(QString());
    design->EjecutarEvento(QStringLiteral("Formulario"), QStringLiteral("AntesDeGrabar"));
    EXPECT_EQ(events(*design), QString());
}

// A script's questions and input boxes are asked through the form's message service; without one
// they take their default answers and the question goes where the form's messages go.
TEST_F(FormEventsTest, ScriptQuestionsAreAskedThroughTheMessageService)
{
    // Records every call as a tagged string; askButtons always answers mrNo, and askText always
    // accepts and replaces the value with dos.
    class Answers : public MessageService {
    public:
        QStringList asked;
        void showMessage(const QString& text) override { asked << QStringLiteral("msg:") + text; }
        void showError(const QString& text) override { asked << QStringLiteral("error:") + text; }
        int askButtons(const QString& text, int dialogType, int buttons) override
        {
            asked << QStringLiteral("dlg:%1:%2:%3").arg(text).arg(dialogType).arg(buttons);
            return script::DialogCodes::mrNo;
        }
        bool askText(const QString& caption, const QString& prompt, QString& value) override
        {
            asked << QStringLiteral("input:%1:%2:%3").arg(caption, prompt, value);
            value = QStringLiteral("dos");
            return true;
        }
    };
    auto form = open(1);
    QStringList logged;
    // The form's log receives the question while no message service is set.
    form->setLog([&](const QString& line) { logged << line; });
    const auto ask
        = [&] { return form->script().Scripter().runRoutine(QStringLiteral("Preguntar")).toString(); };

    // Without a service the input box keeps its default uno, the question yields 6, and its text
    // is logged.
    EXPECT_EQ(ask(), QStringLiteral("6:uno"));
    EXPECT_EQ(logged, QStringList { QStringLiteral("Borrar uno") });

    Answers answers;
    form->setMessages(&answers);
    // With the service, the input box is asked first with its default, its answer dos feeds the
    // question, and the mrNo answer reaches the script as 7.
    EXPECT_EQ(ask(), QStringLiteral("7:dos"));
    EXPECT_EQ(answers.asked,
        (QStringList { QStringLiteral("input:Nota:Texto:uno"), QStringLiteral("dlg:Borrar dos:3:3") }));
    // Once the service answers, nothing more reaches the log.
    EXPECT_EQ(logged.size(), 1);
}

} // namespace
} // namespace corvel::test
