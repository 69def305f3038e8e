#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace corvel {

// A data source's connection string as the builder shows it: one back end and its fields.
// Keys the builder does not show stay in the string while the back end is the one read.
class ConnectionSettings {
public:
    enum class Kind { Sqlite, MySql, SqlServer, Access, Odbc, Http };
    struct Field {
        QString label;
        QString key;
        bool secret = false;
    };

    static QList<Kind> kinds();
    static QString kindName(Kind kind);
    static QList<Field> fields(Kind kind);
    // The back end and engine a data source of this kind names; an empty engine keeps the
    // data source's own (ODBC and HTTP reach any engine).
    static QString connectionType(Kind kind);
    static QString databaseType(Kind kind);

    // Reads a stored string of a data source with that back end and engine.
    static ConnectionSettings parse(
        const QString& connectionType, const QString& databaseType, const QString& connectString);

    Kind kind() const { return m_kind; }
    // Another back end starts from its own fields only.
    void setKind(Kind kind);
    QString value(const QString& key) const;
    void setValue(const QString& key, const QString& value);
    QString connectString() const;

    // Opens the data source through the program's own drivers and closes it again; raises
    // CorvelError with the driver's message when it cannot.
    static void testConnection(
        const QString& connectionType, const QString& databaseType, const QString& connectString);

private:
    Kind m_kind = Kind::SqlServer;
    QList<QPair<QString, QString>> m_items; // in order, the provider key first
};

} // namespace corvel
