// The workspace service's answer, and the connection parameters it carries as the client
// reads them.
#include "FuzzCheck.h"

#include "platform/text/XmlHelpers.h"
#include "runtime/TvxQuery.h"
#include "shell/WorkspaceAnswer.h"

using namespace corvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const WorkspaceAnswer answer = WorkspaceAnswer::read(body);
    XmlHelpers::tryParse(answer.connectionParameters);
    TvxQuery query;
    query.setParametrosConexion(answer.connectionParameters);
    // The encoding the service writes reads back as the same text.
    const QByteArray written = "Sesion=" + answer.sesion.toUtf8().toPercentEncoding()
        + ";ParametrosConexionMN=" + answer.connectionParameters.toUtf8().toPercentEncoding() + ';';
    const WorkspaceAnswer again = WorkspaceAnswer::read(written);
    fuzz::check(again.connectionParameters == answer.connectionParameters, "connection parameters re-encoded",
        QString::fromUtf8(written));
    return 0;
}
