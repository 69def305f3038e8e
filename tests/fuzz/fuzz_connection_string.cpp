// Connection strings (generic, OLE DB, UniDAC). A value written for ODBC reads back whole
// (unless it starts with a quote: ODBC keeps those as they stand, this reader takes them as
// OLE DB quotes).
#include "FuzzCheck.h"

#include "platform/core/CorvelError.h"
#include "platform/data/ConnectString.h"
#include "platform/data/OleDbConnectString.h"
#include "platform/data/UniDacConnectString.h"

using namespace corvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzz::textOf(data, size);
    const ConnectString parsed = ConnectString::parse(text);
    for (const auto& item : parsed.items()) {
        parsed.value(item.first);
        parsed.isTrue(item.first);
    }
    try {
        OleDbConnectString::read(text);
    } catch (const CorvelError&) {
    }
    try {
        UniDacConnectString::read(text);
    } catch (const CorvelError&) {
    }
    if (text.startsWith(QLatin1Char('\'')) || text.startsWith(QLatin1Char('"')))
        return 0;
    const QString written
        = QStringLiteral("Clave=") + ConnectString::odbcValue(text) + QStringLiteral(";Otra=1");
    const ConnectString back = ConnectString::parse(written);
    fuzz::check(back.value(QStringLiteral("Clave")) == text && back.value(QStringLiteral("Otra")) == "1",
        "ODBC value written and read", written);
    return 0;
}
