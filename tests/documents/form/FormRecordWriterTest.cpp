/*
 * Exercises FormRecordWriter directly over a FormRecord wrapped in a FormContext, with no
 * FormController involved. It covers mandatory-field checks by field kind, mandatory declarations
 * and cancellation from a script, and an insert followed by updates of a contact row. The context
 * and writer are constructed from a reference to the record, so SetUp builds them in record,
 * context, writer order. open() then loads a form definition and an empty new record into that
 * shared record, and every field set through campo() is what the writer later reads.
 */
#include "FormFixture.h"

#include "documents/form/FormContext.h"
#include "documents/form/FormRecord.h"
#include "documents/form/FormRecordWriter.h"
#include "platform/data/MemTable.h"
#include "platform/script/api/ScriptEngine.h"
#include "runtime/PControl.h"

#include <QDate>

namespace corvel::test {
namespace {

// The customer form's record, loaded and written without a form controller.
class FormRecordWriterTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        tabla(10, QStringLiteral("cliente"), customerDefinition());
        formulario(1, QStringLiteral("Cliente"), 10, QString());
        // The contact table is created by hand with the vx_ audit columns, because the insert test
        // reads vx_Estado back after AgregarRegistro.
        execute(m_data,
            QStringLiteral(
                "create table mn_contacto (Id integer primary key autoincrement, Nombre varchar(60), "
                "vx_Estado int, vx_Usuario_creacion int, vx_Fecha_creacion datetime, "
                "vx_Usuario_modificacion int, vx_Fecha_modificacion datetime)"));
        tabla(20, QStringLiteral("contacto"),
            xmlTable(QStringLiteral("contacto"),
                xmlField(QStringLiteral("Id"), QStringLiteral("entero"), true)
                    + xmlField(QStringLiteral("Nombre"), QStringLiteral("texto"))));
        // Form 2 over table 20 gives the insert test a table with an autoincrement key, kept apart
        // from the customer form used for the mandatory checks.
        formulario(2, QStringLiteral("Contactos"), 20, QString());
        m_record = std::make_unique<FormRecord>();
        m_context = std::make_unique<FormContext>(*m_record);
        m_writer = std::make_unique<FormRecordWriter>(*m_context);
    }

    // IdRegistro=0 asks for a new record. The definition must be read and open() must return 0
    // before any field is touched, hence the fatal assertions.
    void open(qint64 formId)
    {
        PControl.Variables = QStringLiteral("IdRegistro=0");
        m_record->setTabla(QStringLiteral("formulario"));
        ASSERT_TRUE(m_record->readDefinition(formId).has_value());
        ASSERT_EQ(m_record->open(), 0);
    }

    QString contacts(const QString& column)
    {
        return value(m_data, QStringLiteral("select %1 as v from mn_contacto").arg(column));
    }

    // Goes through the record shared with the writer, so a value set here is what emptyMandatory
    // and the inserts see.
    MemField campo(const char* name) { return m_record->record().fieldByName(QString::fromLatin1(name)); }

    // Made once the definitions' database is registered.
    std::unique_ptr<FormRecord> m_record;
    std::unique_ptr<FormContext> m_context;
    std::unique_ptr<FormRecordWriter> m_writer;
};

TEST_F(FormRecordWriterTest, MandatoryFieldsAreMissingByTheirKind)
{
    open(1);
    for (const char* name : { "Nombre", "Codigo", "Activo", "Alta", "Limite" })
        m_writer->addMandatory(QString::fromLatin1(name));
    // A new record: a flag always has a value; empty text, zero numbers and no date do not.
    EXPECT_EQ(m_writer->emptyMandatory(),
        (QStringList { QStringLiteral("Nombre"), QStringLiteral("Codigo"), QStringLiteral("Alta"),
            QStringLiteral("Limite") }));
    campo("Nombre").setAsString(QStringLiteral("Eva"));
    campo("Codigo").setAsInteger(3);
    campo("Alta").setAsDateTime(QDateTime(QDate(2024, 5, 1), QTime()));
    campo("Limite").setAsFloat(0.5);
    EXPECT_TRUE(m_writer->emptyMandatory().isEmpty());
    // Setting the code back to zero makes it missing again: for an integer field a zero counts as
    // empty, not only a never-set value.
    campo("Codigo").setAsInteger(0);
    EXPECT_EQ(m_writer->emptyMandatory(), QStringList { QStringLiteral("Codigo") });
}

TEST_F(FormRecordWriterTest, TheScriptDeclaresMandatoryFieldsAndCancelsThroughItsNames)
{
    script::ScriptEngine engine;
    // Binding exposes the writer's mandatory list and cancel flag to the script as
    // vxAgregarCampoObligatorio and vxCancelarGrabacion.
    m_writer->bindScript(engine);
    engine.setSource(QStringLiteral("begin\n  vxAgregarCampoObligatorio('Nombre');\n"
                                    "  vxAgregarCampoObligatorio('Nombre');\n  vxCancelarGrabacion := "
                                    "not vxCancelarGrabacion;\nend."));
    // The flag starts false, so the script's negation sets it. After setCancelled(true), a second
    // run negates it back to false, which shows the script reads the writer's current value.
    engine.run();
    EXPECT_TRUE(m_writer->cancelled());
    // Every declaration is kept, as often as made.
    EXPECT_EQ(m_writer->mandatory(), (QStringList { QStringLiteral("Nombre"), QStringLiteral("Nombre") }));
    m_writer->setCancelled(true);
    engine.run();
    EXPECT_FALSE(m_writer->cancelled());
}

TEST_F(FormRecordWriterTest, AnInsertKeepsTheNewKeySoTheNextWriteUpdatesThatRow)
{
    open(2);
    campo("Nombre").setAsString(QStringLiteral("Eva"));
    // On a new record, AgregarRegistro inserts the row and the record adopts the generated key:
    // recordId, the Id field and max(Id) agree, and the state turns to Edit so the next save is an
    // update.
    ASSERT_TRUE(m_writer->AgregarRegistro());
    const qint64 id = m_record->recordId();
    EXPECT_EQ(contacts(QStringLiteral("max(Id)")), QString::number(id));
    EXPECT_EQ(campo("Id").asInteger(), id);
    EXPECT_EQ(m_record->record().state(), TableState::Edit);
    // The create statement gives vx_Estado no default, so the 1 is written by the insert itself.
    EXPECT_EQ(contacts(QStringLiteral("vx_Estado")), QStringLiteral("1"));
    campo("Nombre").setAsString(QStringLiteral("Eva Luna"));
    ASSERT_TRUE(m_writer->ModificarRegistro());
    EXPECT_EQ(contacts(QStringLiteral("count(*)")), QStringLiteral("1"));
    EXPECT_EQ(contacts(QStringLiteral("Nombre")), QStringLiteral("Eva Luna"));
    // Once the row is gone an update says so and writes nothing.
    execute(m_data, QStringLiteral("delete from mn_contacto"));
    // With no row matching the key, ModificarRegistro returns false and the count stays 0, so it
    // does not fall back to inserting.
    EXPECT_FALSE(m_writer->ModificarRegistro());
    EXPECT_EQ(contacts(QStringLiteral("count(*)")), QStringLiteral("0"));
}

} // namespace
} // namespace corvel::test
