/*
 * Customer-specific rules for the employee and date filter panel: whether it shows for a data set
 * in the current workspace, whether the employee lists load, and the variables it contributes when
 * a data set runs.
 */
#include "documents/dataset/CustomerFilterPanel.h"

#include "runtime/PControl.h"

namespace corvel {

namespace {

// Zero-padded year (four digits), month and day (two digits each), with no separators.
QString date(const QDate& d)
{
    return QStringLiteral("%1%2%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

} // namespace

CustomerFilterPanel CustomerFilterPanel::forDataSet(qint64 dataSetId)
{
    const QString workspace = PControl.NombreEspacioTrabajo.toUpper();
    // Outside these two workspaces no data set shows the panel.
    if (workspace != QLatin1String("QUENDA-CHILE") && workspace != QLatin1String("QUENDA-DESARROLLO"))
        return {};
    // Data set 2131 shows the panel with the activity type, and 2134 shows the panel without it;
    // every other id shows nothing.
    if (dataSetId == 2131)
        return { true, true };
    if (dataSetId == 2134)
        return { true, false };
    return {};
}

bool CustomerFilterPanel::loadsEmployees()
{
    // Checks one workspace only, a narrower set than forDataSet accepts.
    return PControl.NombreEspacioTrabajo.toUpper() == QLatin1String("QUENDA-CHILE");
}

QList<QPair<QString, QString>> CustomerFilterPanel::variables(
    qint64 employeeId, const QDate& start, const QDate& finish, const QString& activityType)
{
    // Four name/value pairs in a fixed order; the dates use the compact form from date().
    return { { QStringLiteral("Id_empleado"), QString::number(employeeId) },
        { QStringLiteral("Fecha_inicio"), date(start) }, { QStringLiteral("Fecha_termino"), date(finish) },
        { QStringLiteral("Tipo_actividad"), activityType } };
}

} // namespace corvel
