/*
 * Static helpers that the dashboards combine into a page: month and colour tables built once,
 * escaping for HTML text and for JSON literals, number formatting, and writers for the page head
 * and for each chart's script block. header stops after the inline style element, so the caller
 * appends its own sheets, body and scripts. script emits one FusionCharts object inside a ready
 * callback; its option names and values go through json, while the data text is inserted as given.
 */
#include "shell/customer/DashboardPage.h"

#include <QLocale>
#include <cmath>

namespace corvel {

const QStringList& DashboardPage::shortMonths()
{
    // A function-local static: built on the first call, then returned by reference on every call.
    static const QStringList all
        = { QStringLiteral("Ene"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Abr"),
              QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Ago"),
              QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dic") };
    return all;
}

const QStringList& DashboardPage::longMonths()
{
    static const QStringList all = { QStringLiteral("Enero"), QStringLiteral("Febrero"),
        QStringLiteral("Marzo"), QStringLiteral("Abril"), QStringLiteral("Mayo"), QStringLiteral("Junio"),
        QStringLiteral("Julio"), QStringLiteral("Agosto"), QStringLiteral("Septiembre"),
        QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre") };
    return all;
}

const QStringList& DashboardPage::colours()
{
    // Hex colours without '#'.
    static const QStringList all = { QStringLiteral("008ee4"), QStringLiteral("f8bd19"),
        QStringLiteral("6baa01"), QStringLiteral("e44a00") };
    return all;
}

QString DashboardPage::monthName(int month)
{
    // One-based: 3 gives "Marzo"; 0 or 13 give an empty string.
    return month >= 1 && month <= 12 ? longMonths().at(month - 1) : QString();
}

QString DashboardPage::html(const QString& text)
{
    // toHtmlEscaped covers <, >, & and the double quote; the single quote is added so text also
    // stays inside single-quoted attribute values.
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return out;
}

QString DashboardPage::json(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        // Never close the script element or start markup inside it.
        case '<':
        case '>':
        case '&':
        case '\'':
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

QString DashboardPage::integer(double value)
{
    // llround rounds halves away from zero: 2.5 gives "3", -2.5 gives "-3"; no separators.
    return QString::number(qint64(std::llround(value)));
}

QString DashboardPage::amount(double value)
{
    // Rounded before formatting, so 1234.6 gives "1,235" in an English locale and "1.235" in a
    // Spanish one.
    return QLocale().toString(double(std::llround(value)), 'f', 0);
}

QString DashboardPage::item(const Options& pairs)
{
    QStringList parts;
    // Keys are escaped like values, and the pairs keep their order.
    for (const auto& [key, value] : pairs)
        parts << json(key) + QStringLiteral(": ") + json(value);
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString DashboardPage::header(const QString& templates, const QString& extraSheet, const QString& title)
{
    // Escaped once and used as the prefix of every asset path, so it must not end in a slash.
    const QString base = html(templates);
    QStringList l;
    l << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html>") << QStringLiteral("<head>")
      << QStringLiteral("<meta charset=\"UTF-8\">")
      << QStringLiteral("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\">")
      << QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">")
      << QStringLiteral("<title>%1</title>").arg(html(title))
      << QStringLiteral("<link rel=\"stylesheet\" href=\"%1/plantilla/css/bootstrap.css\">").arg(base)
      << QStringLiteral("<link rel=\"stylesheet\" href=\"%1\">").arg(html(extraSheet))
      << QStringLiteral("<script type=\"text/javascript\" src=\"%1/plantilla/js/fusioncharts.js\"></script>")
             .arg(base)
      << QStringLiteral(
             "<script type=\"text/javascript\" src=\"%1/plantilla/js/themes/fusioncharts.theme.fint.js\">"
             "</script>")
             .arg(base)
      << QStringLiteral("<script type=\"text/javascript\" src=\"%1/plantilla/js/jquery.min.js\"></script>")
             .arg(base)
      << QStringLiteral("<script type=\"text/javascript\" src=\"%1/plantilla/js/bootstrap.min.js\"></script>")
             .arg(base)
      << QStringLiteral("<style>")
      << QStringLiteral("td { color: #a0c734; font-family: Tahoma; font-weight: bold; }")
      << QStringLiteral("th { font-family: Tahoma; font-weight: bold; }")
      << QStringLiteral(".tituloDetalle2 { color: #009987; }")
      << QStringLiteral(".tituloDetalle1 { color: #a0c734; }") << QStringLiteral("</style>");
    return l.join(QLatin1Char('\n'));
}

QString DashboardPage::script(const Chart& c)
{
    QStringList options;
    // One option per line, indented, joined by a comma and a newline so the last has no trailing
    // comma.
    for (const auto& [key, value] : c.chart)
        options << QStringLiteral("            ") + json(key) + QStringLiteral(": ") + json(value);
    QStringList l;
    l << QStringLiteral("<script type=\"text/javascript\">")
      << QStringLiteral("FusionCharts.ready(function () {")
      << QStringLiteral("    var %1 = new FusionCharts({").arg(c.variable)
      << QStringLiteral("        type: '%1',").arg(c.type)
      << QStringLiteral("        renderAt: '%1',").arg(c.renderAt)
      << QStringLiteral("        width: '%1',").arg(c.width)
      << QStringLiteral("        height: '%1',").arg(c.height)
      << QStringLiteral("        dataFormat: 'json',") << QStringLiteral("        dataSource: {")
      << QStringLiteral("        \"chart\": {") << options.join(QStringLiteral(",\n"))
      << QStringLiteral("        },") << QStringLiteral("        ") + c.data << QStringLiteral("        }")
      << QStringLiteral("    });");
    // Without a modal the chart renders at once; otherwise render runs each time the Bootstrap
    // modal finishes showing, when its container is visible and has a size.
    if (c.modal.isEmpty())
        l << QStringLiteral("    %1.render();").arg(c.variable);
    else
        l << QStringLiteral("    $('#%1').on('shown.bs.modal', function () { %2.render(); });")
                 .arg(c.modal, c.variable);
    l << QStringLiteral("});") << QStringLiteral("</script>");
    return l.join(QLatin1Char('\n'));
}

} // namespace corvel
