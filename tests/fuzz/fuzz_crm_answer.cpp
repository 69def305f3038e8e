// The CRM service's answer: an Id read from it is positive, and the Id written as the service
// writes it reads back the same.
#include "FuzzCheck.h"

#include "documents/customer/CrmService.h"
#include "platform/core/CorvelError.h"

using namespace corvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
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
