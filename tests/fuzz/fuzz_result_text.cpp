// Result text of the HTTP query service: what the reader reports, the writer writes; that text
// read and written again is the same text.
#include "FuzzCheck.h"

#include "platform/core/CorvelError.h"
#include "runtime/webquery/ResultTextReader.h"
#include "runtime/webquery/ResultTextWriter.h"

using namespace corvel;

namespace {

// Writes every event the reader reports.
struct RewritingSink : ResultTextSink {
    ResultTextWriter writer;
    ResultStatus last;

    void status(const ResultStatus& s) override { last = s; }
    void columns(const ResultColumns& c) override { writer.header(last, c); }
    void beginRow() override { writer.beginRow(); }
    void setNull(int) override { writer.null(); }
    void setInt(int, qint64 v) override { writer.integer(v); }
    void setReal(int, double v) override { writer.real(v); }
    void setText(int, QByteArrayView utf8) override { writer.text(QString::fromUtf8(utf8)); }
    void setDate(int, QDate v) override { writer.date(v); }
    void setDateTime(int, QDate d, QTime t) override { writer.dateTime(QDateTime(d, t)); }
    void setBytes(int, QByteArray&& v) override { writer.blob(v); }
    void endRow() override { writer.endRow(); }
};

// The text written for what `text` holds; nullopt when it is refused or cannot travel.
std::optional<QByteArray> rewritten(QByteArrayView text)
{
    RewritingSink sink;
    ResultTextReader reader(sink);
    try {
        reader.read(text);
    } catch (const CorvelError&) {
        return std::nullopt;
    }
    return sink.writer.take();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<QByteArray> first
        = rewritten(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!first)
        return 0;
    const std::optional<QByteArray> second = rewritten(*first);
    fuzz::check(second.has_value(), "written result text is refused", QString::fromUtf8(*first));
    fuzz::check(*second == *first, "result text written twice", QString::fromUtf8(*first));
    return 0;
}
