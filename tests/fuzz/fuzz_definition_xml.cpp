// Table definition and field reference detail XML: what the readers make of a document, the
// writers write and the readers read back unchanged.
#include "FuzzCheck.h"

#include "documents/definitions/FieldReferenceDetail.h"
#include "documents/definitions/TableDefinitionReader.h"
#include "documents/definitions/TableDefinitionWriter.h"
#include "platform/core/CorvelError.h"

using namespace corvel;

namespace {

// Reads the parameter form of a table definition, writes it, then reads the written text back with
// the general reader. Input the parameter reader refuses ends the check, but a refusal of the
// written text is reported as a failure.
void tableDefinition(const QString& text)
{
    TableDefinition read;
    try {
        read = TableDefinitionReader::readParameters(text);
    } catch (const CorvelError&) {
        return;
    }
    const QString written = TableDefinitionWriter::write(read);
    TableDefinition again;
    try {
        again = TableDefinitionReader::read(written);
    } catch (const CorvelError& e) {
        fuzz::fail("a written table definition is refused", e.message() + QLatin1Char('\n') + written);
    }
    fuzz::check(TableDefinitionWriter::write(again) == written, "table definition written twice", written);
}

// Reads the detail as a reference of type 1 and also converts it with type 2; either one throwing
// ends the check. The written XML is read back with the type the first read produced, and it must
// write the same XML again.
void referenceDetail(const QString& text)
{
    FieldReference read;
    try {
        read = FieldReferenceDetail::read(text, 1);
        FieldReferenceDetail::toReference(text, 2);
    } catch (const CorvelError&) {
        return;
    }
    const QString xml = FieldReferenceDetail::writeXml(read);
    FieldReference again;
    try {
        again = FieldReferenceDetail::read(xml, read.type);
    } catch (const CorvelError& e) {
        fuzz::fail("a written reference detail is refused", e.message() + QLatin1Char('\n') + xml);
    }
    fuzz::check(FieldReferenceDetail::writeXml(again) == xml, "reference detail written twice", xml);
    // Called only to exercise the writer on fuzzed input; its result is not compared.
    FieldReferenceDetail::write(read, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzz::textOf(data, size);
    tableDefinition(text);
    referenceDetail(text);
    return 0;
}
