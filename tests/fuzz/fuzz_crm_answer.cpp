// The CRM service's answer: an Id read from it is positive, and the Id written as the service
// writes it reads back the same. The input as the system name of a command document: the
// document is well-formed and names the system as given, less what XML cannot hold.
#include "FuzzCheck.h"

#include "documents/customer/CrmCommands.h"
#include "documents/customer/CrmService.h"
#include "platform/core/CorvelError.h"
#include "platform/text/XmlHelpers.h"

using namespace corvel;

namespace {

// The characters of XML 1.0, counted here apart from the writer's escaping.
QString xmlCharacters(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += text.mid(i++, 2);
        } else if (u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u < 0xD800)
            || (u >= 0xE000 && u <= 0xFFFD)) {
            out += text.at(i);
        }
    }
    return out;
}

void commandDocument(const QString& name)
{
    const QString document = CrmCommands::document(QStringLiteral("Company"), name);
    QDomDocument read;
    try {
        read = XmlHelpers::parse(document, XmlHelpers::Blanks::Keep);
    } catch (const CorvelError& e) {
        fuzz::fail("a command document is not well-formed", e.message() + QLatin1Char('\n') + document);
    }
    fuzz::check(
        read.documentElement().firstChildElement(QStringLiteral("systemName")).text() == xmlCharacters(name),
        "system name written and read", document);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    commandDocument(fuzz::textOf(data, size));
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    qint64 id = 0;
    try {
        id = CrmService::readReply(body);
    } catch (const CorvelError&) {
        return 0;
    }
    fuzz::check(id >= 0, "a negative Id", QString::number(id));
    if (id == 0)
        return 0;
    const QByteArray written = "<?xml version=\"1.0\"?><commandResult><data><newRecordId>"
        + QByteArray::number(id, 16).toUpper() + "</newRecordId></data></commandResult>";
    fuzz::check(CrmService::readReply(written) == id, "Id written and read", QString::fromUtf8(written));
    return 0;
}
