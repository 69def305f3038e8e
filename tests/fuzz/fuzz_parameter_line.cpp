// Parameter line: items cut and joined again read back as the same items, unless an item ends
// in "\" (the format cannot carry that one).
#include "FuzzCheck.h"

#include "runtime/TOParser.h"

using namespace corvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString line = fuzz::textOf(data, size);
    const QStringList items = TOParser::Split(line);
    bool continued = true;
    for (const QString& item : items)
        continued = continued && !item.endsWith(QLatin1Char('\\'));
    if (continued)
        fuzz::check(TOParser::Split(TOParser::Join(items)) == items, "parameter line items", line);

    TOParser parser(line, true);
    for (const QString& item : items) {
        const QString name = item.section(QLatin1Char('='), 0, 0);
        parser.Value(name);
        parser.FieldByName(name);
    }
    parser.ReplaceFieldByName(QStringLiteral("Clave"), QStringLiteral("valor;con\\;separador"));
    parser.Text();
    return 0;
}
