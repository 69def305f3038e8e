#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace corvel {

enum class SqlValueKind { Null, Text, Int64, Double, Date, DateTime, Blob };

// One value bound to a "?" placeholder of a statement. Values never become SQL text on the
// drivers: they travel to the server beside the statement.
class SqlValue {
public:
    SqlValue() = default;

    static SqlValue null() { return {}; }
    static SqlValue text(const QString& v);
    static SqlValue int64(qint64 v);
    static SqlValue real(double v);
    static SqlValue date(const QDate& v); // invalid date -> NULL
    static SqlValue dateTime(const QDateTime& v); // invalid date-time -> NULL
    static SqlValue blob(const QByteArray& v); // empty stays empty, never NULL

    SqlValueKind kind() const { return m_kind; }
    bool isNull() const { return m_kind == SqlValueKind::Null; }
    const QString& textValue() const { return m_text; }
    qint64 intValue() const { return m_int; }
    double realValue() const { return m_real; }
    const QDateTime& dateTimeValue() const { return m_dateTime; }
    QDate dateValue() const { return m_dateTime.date(); }
    const QByteArray& blobValue() const { return m_blob; }

    // For log lines and test messages, never for SQL.
    QString debugText() const;

    bool operator==(const SqlValue& o) const;

private:
    SqlValueKind m_kind = SqlValueKind::Null;
    QString m_text;
    qint64 m_int = 0;
    double m_real = 0.0;
    QDateTime m_dateTime;
    QByteArray m_blob;
};

using SqlParams = QList<SqlValue>;

} // namespace corvel
