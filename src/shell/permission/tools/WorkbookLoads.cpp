/*
 * Turns sheet rows into update statements for the budget tables. integer() reads one cell as a
 * whole number, months() reads twelve of them from consecutive columns, and assignments() numbers
 * them as "prefix01=..,prefix02=..". payroll() and income() walk rows from 2 down until a key cell
 * is empty, build one line per filled row and report progress after each row read.
 */
#include "shell/permission/tools/WorkbookLoads.h"

#include "platform/core/CorvelError.h"
#include "platform/text/WorkbookSheet.h"
#include "runtime/SqlDialect.h"

#include <cmath>

namespace corvel {

namespace {

QString literal(const QString& text)
{
    // Texts are always quoted in the MSSQL dialect's literal form, whatever engine later runs the
    // lines.
    return SqlDialect::forEngine(QStringLiteral("MSSQL")).textLiteral(text);
}

QString assignments(const QString& prefix, const QList<qint64>& values)
{
    QStringList parts;
    // Field width 2 padded with '0': prefix "Costo_" and values {5, 7} give
    // "Costo_01=5,Costo_02=7".
    for (int i = 0; i < values.size(); ++i)
        parts << QStringLiteral("%1%2=%3").arg(prefix).arg(i + 1, 2, 10, QLatin1Char('0')).arg(values[i]);
    return parts.join(QLatin1Char(','));
}

QList<qint64> months(const WorkbookSheet& workbook, int row, int firstColumn)
{
    QList<qint64> values;
    for (int i = 0; i < 12; ++i)
        values << WorkbookLoads::integer(workbook, row, firstColumn + i);
    return values;
}

} // namespace

QString WorkbookLoads::progressText(int readCount, int writtenCount)
{
    return QStringLiteral("Leyendo registro %1 desde planilla, %2 registros con cambios")
        .arg(readCount)
        .arg(writtenCount);
}

qint64 WorkbookLoads::integer(const WorkbookSheet& workbook, int row, int column)
{
    const QVariant v = workbook.value(row, column);
    if (v.isNull())
        return 0;
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (v.typeId() == QMetaType::Double)
        return std::llround(v.toDouble());
    if (v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    bool ok = false;
    const QString text = v.toString().trimmed();
    const qint64 n = text.toLongLong(&ok);
    if (ok)
        return n;
    // A text of only spaces reads as 0; any other text that is not a whole number raises with its
    // row and column.
    if (text.isEmpty())
        return 0;
    throw CorvelError(QStringLiteral("La celda de la fila %1, columna %2 no es un número: '%3'")
                          .arg(row)
                          .arg(column)
                          .arg(text));
}

QStringList WorkbookLoads::payroll(const WorkbookSheet& workbook, int revision, const Progress& progress)
{
    QStringList lines;
    for (int row = 2;; ++row) {
        QString division = workbook.text(row, 7).trimmed();
        const QString subdivision = workbook.text(row, 8).trimmed();
        const QString location = workbook.text(row, 10).trimmed();
        if (division == QLatin1String("DT") && subdivision == QLatin1String("Regiones"))
            division = QStringLiteral("RG");
        if (!location.isEmpty()) {
            const qint64 grupo = integer(workbook, row, 9);
            const qint64 place = integer(workbook, row, 10);
            // Months come from columns 12 to 23; division and subdivision go in as quoted
            // literals, and all six values are put in place in a single arg() pass.
            lines << QStringLiteral("update pre_presupuesto_gasto set %1 where Id_revision=%2 and "
                                    "Division_antigua=%3 and SubDivision_antigua=%4 and Grupo=%5 and "
                                    "Ubicacion=%6")
                         .arg(assignments(QStringLiteral("Presupuesto_"), months(workbook, row, 12)),
                             QString::number(revision), literal(division), literal(subdivision),
                             QString::number(grupo), QString::number(place));
        }
        // Also called on the final empty row: with locations in rows 2 to 4, the calls report (1,
        // 1), (2, 2), (3, 3) and then (4, 3) before the three lines return.
        if (progress)
            progress(progressText(row - 1, int(lines.size())));
        if (location.isEmpty())
            return lines;
    }
}

QStringList WorkbookLoads::income(
    const WorkbookSheet& workbook, const QString& tabla, const Progress& progress)
{
    QStringList lines;
    for (int row = 2;; ++row) {
        const QString key = workbook.text(row, 1).trimmed();
        if (!key.isEmpty()) {
            bool ok = false;
            qint64 id = key.toLongLong(&ok);
            if (!ok)
                id = 0;
            // Costs come from columns 5 to 16 and values from columns 18 to 29; the table name
            // goes in as given.
            lines << QStringLiteral("update %1 set %2,%3 where Id=%4")
                         .arg(tabla, assignments(QStringLiteral("Costo_"), months(workbook, row, 5)),
                             assignments(QStringLiteral("Valor_"), months(workbook, row, 18)),
                             QString::number(id));
        }
        if (progress)
            progress(progressText(row - 1, int(lines.size())));
        if (key.isEmpty())
            return lines;
    }
}

} // namespace corvel
