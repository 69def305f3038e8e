#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

namespace corvel {

// The statement a cube runs, prepared from the data set's stored text at each run (the stored
// text is never changed): the customer rules and the variables in one left-to-right pass where
// the longest name wins, then "<Prefijo_tablas>" (any case) becomes the data source's prefix.
class CubeStatement {
public:
    // The customer workspaces whose cubes get the rules ("QUENDA-CHILE", "QUENDA-DESARROLLO").
    static bool customerWorkspace(const QString& workspace);
    // Cube 19 of those workspaces shows the date panel and takes its dates.
    static bool showsDatePanel(const QString& workspace, qint64 cubeId);
    // "Jerarquia" (the person's hierarchy) and, with the date panel, "Fecha_inicial" and
    // "Fecha_final" as 8 digits (year, month, day).
    static QList<QPair<QString, QString>> customerRules(const QString& workspace, qint64 cubeId,
        const QString& hierarchy, const QDate& from, const QDate& to);
    static QString prepare(
        const QString& statement, const QList<QPair<QString, QString>>& rules, const QString& tablePrefix);
    // yyyyMMdd, whatever the locale.
    static QString dateDigits(const QDate& date);
};

} // namespace corvel
