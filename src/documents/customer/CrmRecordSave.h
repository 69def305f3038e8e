#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace corvel {

class CrmService;
class TvxQuery;

// Saves a form's record into a table of the customer's CRM database the way the CRM expects:
// its own audit columns (Rn_Create_Date, Rn_Edit_Date, Rn_Create_User, Rn_Edit_User) and a
// key column named after the table ("Company" -> "Company_Id").
class CrmRecordSave {
public:
    using Values = std::function<void(TvxQuery&)>; // adds the record's values

    CrmRecordSave(QString tabla, QString connectionParameters, QString keyField);

    // Creates the row and returns its key, 0 when none could be created. With the service
    // the CRM creates the row and the values are written into it; otherwise the key is the
    // largest one plus one, taken again when another client inserted that key first.
    // Data errors raise CorvelError.
    qint64 insert(bool withService, CrmService& service, const Values& values);
    // The CRM's edit columns of an update, with the database server's time.
    void addEditColumns(TvxQuery& query);
    // The database server's clock; the local one when the server gives no row.
    QDateTime serverDate();

    static constexpr int MaxAttempts = 5;

private:
    qint64 nextKey();
    bool hasKey(qint64 key);
    QString keyColumn() const { return m_table + QLatin1String("_Id"); }
    void connectQuery(TvxQuery& q) const;

    QString m_table;
    QString m_parameters;
    QString m_keyField;
};

} // namespace corvel
