#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

namespace corvel {

// The employee and date filter panel some customer workspaces show over certain data sets.
struct CustomerFilterPanel {
    bool visible = false;
    bool activityTypeVisible = false; // "Tipo Actividad" and its list

    // Which parts show for the data set in the current workspace.
    static CustomerFilterPanel forDataSet(qint64 dataSetId);
    // Whether the employee lists are filled at creation.
    static bool loadsEmployees();
    // The items the panel adds to the variables when the data set runs.
    static QList<QPair<QString, QString>> variables(
        qint64 employeeId, const QDate& start, const QDate& finish, const QString& activityType);
};

} // namespace corvel
