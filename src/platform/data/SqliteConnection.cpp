#include "platform/data/SqliteConnection.h"

#include "platform/core/CorvelError.h"
#include "platform/data/DriverError.h"
#include "platform/data/FieldValueCodec.h"
#include "platform/data/MemTable.h"
#include "platform/data/MemTableColumn.h"
#include "platform/data/SqliteColumnReader.h"
#include "platform/data/SqliteKeyCache.h"
#include "platform/data/SqliteRowPipeline.h"

#include <QDateTime>
#include <QFileInfo>
#include <mutex>
#include <sqlite3.h>

namespace corvel {

namespace {

struct StmtGuard {
    sqlite3_stmt* stmt;
    ~StmtGuard() { sqlite3_finalize(stmt); }
};

// Before the library's first use. Its allocation counters take one process-wide lock per
// allocation: connections used on different threads would queue on it, and nothing reads them.
void configureLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

int progressHandler(void* self)
{
    const qint64 deadline = *static_cast<qint64*>(self);
    return deadline > 0 && QDateTime::currentMSecsSinceEpoch() > deadline ? 1 : 0;
}

// The forms SQLite's own date() and datetime() write, so that comparisons with them and with
// literals hold; milliseconds only when there are some.
QByteArray isoText(const SqlValue& v)
{
    if (v.kind() == SqlValueKind::Date)
        return v.dateValue().toString(Qt::ISODate).toUtf8();
    const QDateTime& dt = v.dateTimeValue();
    return dt
        .toString(dt.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                   : QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toUtf8();
}

// UTF-8 of a text cell into `buffer`, which the statement reads until the row has been stepped.
QByteArrayView utf8Of(QStringView text, QByteArray& buffer)
{
    buffer.resize(text.size());
    char* out = buffer.data();
    qsizetype k = 0;
    while (k < text.size() && text[k].unicode() < 0x80) {
        out[k] = char(text[k].unicode());
        ++k;
    }
    if (k < text.size())
        buffer = text.toUtf8();
    return buffer;
}

// A value bound as a copy (dates as ISO text).
int bindValue(sqlite3_stmt* stmt, int slot, const SqlValue& v)
{
    switch (v.kind()) {
    case SqlValueKind::Null:
        return sqlite3_bind_null(stmt, slot);
    case SqlValueKind::Int64:
        return sqlite3_bind_int64(stmt, slot, v.intValue());
    case SqlValueKind::Double:
        return sqlite3_bind_double(stmt, slot, v.realValue());
    case SqlValueKind::Blob:
        // zeroblob keeps an empty value a zero-length blob rather than NULL
        return v.blobValue().isEmpty() ? sqlite3_bind_zeroblob(stmt, slot, 0)
                                       : sqlite3_bind_blob(stmt, slot, v.blobValue().constData(),
                                           int(v.blobValue().size()), SQLITE_TRANSIENT);
    case SqlValueKind::Text:
    case SqlValueKind::Date:
    case SqlValueKind::DateTime:
        break;
    }
    const QByteArray text = v.kind() == SqlValueKind::Text ? v.textValue().toUtf8() : isoText(v);
    return sqlite3_bind_text(stmt, slot, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// One cell bound straight from its column: numbers by value, texts through `utf8`, blobs in place.
int bindCell(sqlite3_stmt* stmt, int slot, const MemTableColumn& col, int row, const BatchColumn& batch,
    const MemTable& table, QByteArray& utf8)
{
    if (col.isNull(row))
        return sqlite3_bind_null(stmt, slot);
    switch (col.kind()) {
    case FieldKind::Int32:
    case FieldKind::Int64:
    case FieldKind::Bool:
        return sqlite3_bind_int64(stmt, slot, col.intAt(row));
    case FieldKind::Double:
        return sqlite3_bind_double(stmt, slot, col.doubleAt(row));
    case FieldKind::Text:
    case FieldKind::Memo: {
        const QByteArrayView text = utf8Of(col.textAt(row), utf8);
        return sqlite3_bind_text(stmt, slot, text.data(), int(text.size()), SQLITE_STATIC);
    }
    case FieldKind::Blob: {
        const QByteArrayView bytes = col.bytesViewAt(row);
        // zeroblob keeps an empty value a zero-length blob rather than NULL
        return bytes.isEmpty()
            ? sqlite3_bind_zeroblob(stmt, slot, 0)
            : sqlite3_bind_blob(stmt, slot, bytes.data(), int(bytes.size()), SQLITE_STATIC);
    }
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
        if (batch.dayNumber)
            return sqlite3_bind_double(stmt, slot, FieldValueCodec::toFloat(col, row));
        return bindValue(stmt, slot, batch.valueAt(table, row));
    }
    return sqlite3_bind_null(stmt, slot);
}

} // namespace

SqliteConnection::SqliteConnection(const QString& connectString, const SqliteOptions& options)
    : Connection(connectString, ConnectionBehaviour::sqlite())
    , m_options(options)
{
}

SqliteConnection::~SqliteConnection()
{
    if (m_db)
        sqlite3_close_v2(m_db);
}

void SqliteConnection::fail(const QString& what) const
{
    const QString msg
        = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("Memoria insuficiente");
    throw DriverError(what.isEmpty() ? msg : QStringLiteral("%1: %2").arg(what, msg));
}

void SqliteConnection::openHandle()
{
    configureLibrary();
    // One thread per connection: the library's per-call locking only costs time.
    const int flags
        = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (m_options.create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(m_options.path.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        const QString msg
            = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("Memoria insuficiente");
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw DriverError::unreachable(QStringLiteral("%1: %2").arg(m_options.path, msg));
    }
    sqlite3_busy_timeout(m_db, 5000);
    sqlite3_progress_handler(m_db, 10000, &progressHandler, &m_deadlineMs);
}

void SqliteConnection::unlock(int cipherPageSize, bool rawKey)
{
    try {
        if (!m_options.key.isEmpty()) {
            // The key must be the first statement on the handle.
            const QByteArray rawKeyText
                = rawKey ? SqliteKeyCache::rawKeyText(m_options.path, m_options.key) : QByteArray();
            QString key = m_options.key;
            key.replace(QLatin1Char('\''), QLatin1String("''"));
            doExec(rawKeyText.isEmpty()
                    ? QStringLiteral("PRAGMA key = '%1'").arg(key)
                    : QStringLiteral("PRAGMA key = \"%1\"").arg(QString::fromLatin1(rawKeyText)),
                {});
            if (cipherPageSize > 0)
                doExec(QStringLiteral("PRAGMA cipher_page_size = %1").arg(cipherPageSize), {});
        }
        // Reading the schema proves the key (or the lack of one) fits the file.
        doExec(QStringLiteral("select count(*) from sqlite_master"), {});
    } catch (...) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw;
    }
}

void SqliteConnection::doOpen()
{
    if (!m_options.create && !QFileInfo::exists(m_options.path))
        throw CorvelError(QStringLiteral("No existe el archivo de base de datos %1").arg(m_options.path));
    openHandle();
    if (m_options.key.isEmpty()) {
        unlock(0, false);
        return;
    }
    // Encrypted files this program creates use 4 KB cipher pages (64 KB when asked): the
    // library's 1 KB default costs four times the cipher work per byte. Files written with the
    // default still open. The key derived once per process comes first; the passphrase itself is
    // the last resort (a file another tool wrote, whose key was derived otherwise), and each such
    // attempt derives the key again, so only the page sizes other tools use are tried with it.
    struct Attempt {
        int pageSize;
        bool rawKey;
    };
    std::vector<Attempt> attempts;
    if (m_options.cipherPageSize > 0)
        attempts.push_back({ m_options.cipherPageSize, true });
    for (const Attempt a : { Attempt { CipherPageSize, true }, Attempt { LargeCipherPageSize, true },
             Attempt { 0, true }, Attempt { CipherPageSize, false }, Attempt { 0, false } }) {
        if (!(a.rawKey && a.pageSize == m_options.cipherPageSize))
            attempts.push_back(a);
    }
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        if (i > 0)
            openHandle();
        try {
            unlock(attempts[i].pageSize, attempts[i].rawKey);
            return;
        } catch (const CorvelError&) {
            if (i + 1 == attempts.size())
                throw;
        }
    }
}

void SqliteConnection::doClose()
{
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void SqliteConnection::doApplyTimeout()
{
    // A deadline set per statement; the progress handler interrupts past it.
}

void SqliteConnection::startDeadline()
{
    m_deadlineMs = commandTimeout() > 0 ? QDateTime::currentMSecsSinceEpoch() + commandTimeout() * 1000LL : 0;
}

sqlite3_stmt* SqliteConnection::compile(const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        fail(QString());
    return stmt;
}

sqlite3_stmt* SqliteConnection::prepare(const QString& sql, const SqlParams& params)
{
    sqlite3_stmt* stmt = compile(sql);
    try {
        bind(stmt, params);
    } catch (...) {
        sqlite3_finalize(stmt);
        throw;
    }
    return stmt;
}

void SqliteConnection::bind(sqlite3_stmt* stmt, const SqlParams& params, bool paramsOutliveStep)
{
    // Blobs are bound in place when the values live until the statement has run.
    const sqlite3_destructor_type blobCopy = paramsOutliveStep ? SQLITE_STATIC : SQLITE_TRANSIENT;
    if (sqlite3_bind_parameter_count(stmt) != params.size()) {
        throw CorvelError(QStringLiteral("La sentencia tiene %1 parámetros y se dieron %2 valores")
                              .arg(sqlite3_bind_parameter_count(stmt))
                              .arg(params.size()));
    }
    for (int i = 0; i < params.size(); ++i) {
        const SqlValue& v = params[i];
        int rc = SQLITE_OK;
        switch (v.kind()) {
        case SqlValueKind::Null:
            rc = sqlite3_bind_null(stmt, i + 1);
            break;
        case SqlValueKind::Text: {
            const QByteArray t = v.textValue().toUtf8();
            rc = sqlite3_bind_text(stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case SqlValueKind::Int64:
            rc = sqlite3_bind_int64(stmt, i + 1, v.intValue());
            break;
        case SqlValueKind::Double:
            rc = sqlite3_bind_double(stmt, i + 1, v.realValue());
            break;
        case SqlValueKind::Date:
        case SqlValueKind::DateTime: {
            const QByteArray t = isoText(v);
            rc = sqlite3_bind_text(stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case SqlValueKind::Blob:
            // zeroblob keeps an empty value a zero-length blob rather than NULL
            rc = v.blobValue().isEmpty() ? sqlite3_bind_zeroblob(stmt, i + 1, 0)
                                         : sqlite3_bind_blob(stmt, i + 1, v.blobValue().constData(),
                                             int(v.blobValue().size()), blobCopy);
            break;
        }
        if (rc != SQLITE_OK)
            fail(QString());
    }
}

qint64 SqliteConnection::doExec(const QString& sql, const SqlParams& params)
{
    startDeadline();
    if (params.isEmpty()) {
        // Without values the text may hold several statements (scripts).
        char* err = nullptr;
        const int before = sqlite3_total_changes(m_db);
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_free(err);
            throw DriverError(msg);
        }
        return sqlite3_total_changes(m_db) - before;
    }
    StmtGuard g { prepare(sql, params) };
    int rc;
    while ((rc = sqlite3_step(g.stmt)) == SQLITE_ROW) { }
    if (rc != SQLITE_DONE)
        fail(QString());
    return sqlite3_changes(m_db);
}

qint64 SqliteConnection::doExecBatch(const QString& sql, qint64 rows, const BatchFill& fill)
{
    startDeadline();
    StmtGuard g { compile(sql) };
    qint64 matched = 0;
    SqlParams params;
    for (qint64 row = 0; row < rows; ++row) {
        // Unbind before the previous row's values go.
        sqlite3_reset(g.stmt);
        sqlite3_clear_bindings(g.stmt);
        params.clear();
        fill(row, params);
        bind(g.stmt, params, true);
        if (sqlite3_step(g.stmt) != SQLITE_DONE)
            fail(QString());
        matched += sqlite3_changes(m_db);
    }
    sqlite3_clear_bindings(g.stmt);
    return matched;
}

qint64 SqliteConnection::doExecBatchColumns(
    const QString& sql, const MemTable& rows, const std::vector<BatchColumn>& columns)
{
    startDeadline();
    StmtGuard g { compile(sql) };
    const int count = int(columns.size());
    if (sqlite3_bind_parameter_count(g.stmt) != count) {
        throw CorvelError(QStringLiteral("La sentencia tiene %1 parámetros y se dieron %2 valores")
                              .arg(sqlite3_bind_parameter_count(g.stmt))
                              .arg(count));
    }
    // The columns are read directly: the table's checked accessors cost more than the binding.
    std::vector<const MemTableColumn*> cells;
    for (const BatchColumn& c : columns) {
        rows.fieldDef(c.field); // raises for a field the table lacks
        cells.push_back(c.field > MemTable::RecIdField ? &rows.column(c.field) : nullptr);
    }
    // Texts go through one buffer per column, which lives until the row has been stepped.
    std::vector<QByteArray> utf8(static_cast<std::size_t>(count));
    qint64 matched = 0;
    const int total = rows.rowCount();
    for (int row = 0; row < total; ++row) {
        sqlite3_reset(g.stmt);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int slot = int(i) + 1;
            const int rc = cells[i] ? bindCell(g.stmt, slot, *cells[i], row, columns[i], rows, utf8[i])
                                    : bindValue(g.stmt, slot, columns[i].valueAt(rows, row));
            if (rc != SQLITE_OK)
                fail(QString());
        }
        if (sqlite3_step(g.stmt) != SQLITE_DONE)
            fail(QString());
        matched += sqlite3_changes(m_db);
    }
    sqlite3_clear_bindings(g.stmt);
    return matched;
}

void SqliteConnection::doQuery(const QString& sql, const SqlParams& params, MemTable& into)
{
    startDeadline();
    StmtGuard g { prepare(sql, params) };
    int rc = sqlite3_step(g.stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(QString());
    SqliteColumnReader reader(g.stmt, into, rc == SQLITE_ROW);
    into.open();
    rc = SqliteRowPipeline::run(g.stmt, rc, reader);
    reader.finish();
    if (rc != SQLITE_DONE)
        fail(QString());
}

qint64 SqliteConnection::doDriverInsertId()
{
    return sqlite3_last_insert_rowid(m_db);
}

} // namespace corvel
