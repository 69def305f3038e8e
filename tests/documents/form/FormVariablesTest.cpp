/*
 * Tests FormVariables::publish, which writes a record's id and its field values into
 * PControl.Variables as name=value pairs each ended by a semicolon, read back here through
 * TOParser. PControl is reset before and after each test, so Variables carries nothing between
 * tests. The fixture's in-memory table has an Int64 Id and a Text Nombre field.
 */
#include "documents/form/FormVariables.h"
#include "platform/data/MemTable.h"
#include "runtime/PControl.h"
#include "runtime/TOParser.h"

#include <gtest/gtest.h>

namespace corvel::test {
namespace {

// A record with an Id and a name, its name typed and not yet posted.
class FormVariablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetPControl();
        m_record.addField(QStringLiteral("Id"), FieldKind::Int64);
        m_record.addField(QStringLiteral("Nombre"), FieldKind::Text);
        m_record.open();
    }
    void TearDown() override { resetPControl(); }

    MemTable m_record;
};

TEST_F(FormVariablesTest, ARecordBeingEditedIsPublishedAndLeftInEdit)
{
    m_record.append();
    // The value holds a semicolon, the character that ends each pair, so the parser check below
    // shows it comes back whole.
    m_record.fieldByName(QStringLiteral("Nombre")).setAsString(QStringLiteral("Ana; y Bea"));
    FormVariables::publish(m_record, 5, QStringLiteral("SQLITE"));
    const TOParser variables(PControl.Variables);
    EXPECT_EQ(variables.Value(QStringLiteral("IdRegistro")), QStringLiteral("5"));
    EXPECT_EQ(variables.Value(QStringLiteral("Nombre")), QStringLiteral("Ana; y Bea"));
    EXPECT_EQ(m_record.state(), TableState::Edit);
    m_record.post();
    // One not being edited is left as it was.
    FormVariables::publish(m_record, 5, QStringLiteral("SQLITE"));
    EXPECT_EQ(m_record.state(), TableState::Browse);
}

TEST_F(FormVariablesTest, ARecordWithoutARowPublishesOnlyItsId)
{
    // No row was appended, so only the id passed in is written: 7 becomes the single pair
    // IdRegistro=7;.
    FormVariables::publish(m_record, 7, QStringLiteral("SQLITE"));
    EXPECT_EQ(PControl.Variables, QStringLiteral("IdRegistro=7;"));
}

} // namespace
} // namespace corvel::test
