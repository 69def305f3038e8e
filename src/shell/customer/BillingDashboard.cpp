/*
 * Builds one HTML page of billing charts from queries run through CustomerData. page clears
 * m_states and calls statesChart first, because that call adds one entry per state row. Each
 * stateChart then queries that state's web states and appends the contractor tables to the entry,
 * and body reads the filled entries to write one modal per state. The chart scripts go into the
 * head and body follows it, so the 1-based k used in element ids across scripts, links and modals
 * must stay in step.
 */
#include "shell/customer/BillingDashboard.h"

#include "shell/customer/CustomerData.h"
#include "shell/customer/CustomerStatements.h"
#include "shell/customer/DashboardPage.h"

namespace corvel {

namespace {

using P = DashboardPage;

// Trims the value and puts notFound in place of an empty one, so every label and follow-up query
// gets a non-empty name.
QString name(const QVariant& value)
{
    const QString text = value.toString().trimmed();
    return text.isEmpty() ? BillingDashboard::notFound() : text;
}

// Pie options common to the state charts: amounts of money, or counts of machines (no "$").
P::Options pieOptions(const QString& caption, bool border, qint64 total, bool amounts)
{
    // The amounts flag picks both the "$" prefix and the wording of the center label. The total is
    // printed as given, so callers pass a sum already truncated to whole units.
    return {
        { QStringLiteral("caption"), caption },
        { QStringLiteral("subcaption"), QStringLiteral("Estado Actual") },
        { QStringLiteral("captionFontColor"), QStringLiteral("#009987") },
        { QStringLiteral("legendItemFontColor"), QStringLiteral("#009987") },
        { QStringLiteral("baseFont"), QStringLiteral("Tahoma") },
        { QStringLiteral("numberPrefix"), amounts ? QStringLiteral("$") : QString() },
        { QStringLiteral("showBorder"), border ? QStringLiteral("1") : QStringLiteral("0") },
        { QStringLiteral("use3DLighting"), QStringLiteral("0") },
        { QStringLiteral("enableSmartLabels"), QStringLiteral("1") },
        { QStringLiteral("startingAngle"), QStringLiteral("310") },
        { QStringLiteral("showLabels"), QStringLiteral("1") },
        { QStringLiteral("showPercentValues"), QStringLiteral("1") },
        { QStringLiteral("showLegend"), QStringLiteral("1") },
        { QStringLiteral("defaultCenterLabel"),
            amounts ? QStringLiteral("Ingresos Total: $%1").arg(total)
                    : QStringLiteral("Total de M\u00e1quinas: %1").arg(total) },
        { QStringLiteral("centerLabel"), QStringLiteral("Ventas de $label: $value") },
        { QStringLiteral("centerLabelBold"), QStringLiteral("1") },
        { QStringLiteral("showTooltip"), QStringLiteral("0") },
        { QStringLiteral("decimals"), QStringLiteral("0") },
        { QStringLiteral("useDataPlotColorForLabels"), QStringLiteral("1") },
        { QStringLiteral("theme"), QStringLiteral("fint") },
    };
}

QString list(const QStringList& items)
{
    // Joins the items with a comma and newline inside a "data" array; an empty list gives an empty
    // array.
    return QStringLiteral("\"data\": [") + items.join(QStringLiteral(",\n")) + QLatin1Char(']');
}

} // namespace

BillingDashboard::BillingDashboard(CustomerData& data, QString templates)
    : m_data(data)
    , m_templates(std::move(templates))
{
}

QString BillingDashboard::page()
{
    // Cleared because statesChart appends to it; without this, a second call would double the
    // states and their modals.
    m_states.clear();
    QStringList l;
    // The template path serves both as the base and as the prefix of the stylesheet path.
    l << P::header(m_templates, m_templates + QStringLiteral("/plantilla/css/custom.css"), QString());
    l << statesChart();
    // k is passed 1-based so that it matches the FormModalA number the states chart links to.
    for (int k = 0; k < m_states.size(); ++k)
        l << stateChart(k + 1, m_states[k]);
    l << agencyChart();
    l << QStringLiteral("</head>") << body() << QStringLiteral("</html>");
    return l.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString BillingDashboard::statesChart()
{
    QStringList items;
    qint64 total = 0;
    const QVector<ResultRow> rows = m_data.rows(CustomerStatements::kBilling, CustomerStatements::states());
    for (const ResultRow& row : rows) {
        const QString state = name(row.value(QStringLiteral("Nombre")));
        // Detail starts empty; stateChart fills it later through the reference.
        m_states.append({ state, QString() });
        const double value = row.value(QStringLiteral("Valor")).toDouble();
        // Each value is truncated toward zero before it is added, so 10.7 and 5.6 give a total of
        // 15, not 16.
        total += qint64(value);
        items << P::item({ { QStringLiteral("label"), state }, { QStringLiteral("value"), P::integer(value) },
            { QStringLiteral("link"),
                QStringLiteral("JavaScript:$('#FormModalA%1').modal('show')").arg(m_states.size()) } });
    }
    // The chart id and zone match the ZonaGrafico01 div that body writes; only the total and the
    // items vary.
    return P::script({ QStringLiteral("grafico01"), QStringLiteral("pie3D"), QStringLiteral("ZonaGrafico01"),
        900, 400, pieOptions(QStringLiteral("Informacion segun IDS"), false, total, true), list(items),
        QString() });
}

QString BillingDashboard::stateChart(int k, Estado& state)
{
    // Queries with the name as shown, so a state with a missing name is queried with the notFound
    // text.
    const QVector<ResultRow> rows
        = m_data.rows(CustomerStatements::kBilling, CustomerStatements::webStates(state.name));
    const int n = int(rows.size());
    QStringList items;
    qint64 total = 0;
    for (int j = 1; j <= n; ++j) {
        const ResultRow& row = rows.at(j - 1);
        const QString web = name(row.value(QStringLiteral("Estado")));
        QString link = QStringLiteral("JavaScript:");
        // Each slice link shows its own table and hides the other tables of this state. For n=3
        // and j=2 the link hides GrillaA{k}B1, shows B2 and hides B3.
        for (int i = 1; i <= n; ++i)
            link += i == j
                ? QStringLiteral("$('#GrillaA%1B%2').removeAttr('style');").arg(k).arg(i)
                : QStringLiteral("$('#GrillaA%1B%2').attr('style', 'display:none;');").arg(k).arg(i);
        const double count = row.value(QStringLiteral("Cantidad")).toDouble();
        total += qint64(count);
        items << P::item({ { QStringLiteral("label"), web }, { QStringLiteral("value"), P::integer(count) },
            { QStringLiteral("link"), link } });
        // Tables are appended in slice order with ids GrillaA{k}B{j}, so they match the links
        // built above.
        state.detail += contractorTable(k, j, state.name, web);
    }
    // The chart ids carry k so that they land in the ZonaGraficoModalA{k} div inside modal k.
    return P::script({ QStringLiteral("graficoModalA%1").arg(k), QStringLiteral("pie3D"),
        QStringLiteral("ZonaGraficoModalA%1").arg(k), 430, 430,
        pieOptions(QStringLiteral("Informacion segun Web"), true, total, false), list(items), QString() });
}

QString BillingDashboard::contractorTable(int k, int j, const QString& state, const QString& webState)
{
    const QVector<ResultRow> rows
        = m_data.rows(CustomerStatements::kBilling, CustomerStatements::contractors(state, webState));
    QStringList l;
    // Every table starts hidden; only a slice link reveals it.
    l << QStringLiteral("<div id=\"GrillaA%1B%2\" style=\"display:none;\">").arg(k).arg(j)
      << QStringLiteral("<h4 class=\"tituloDetalle2\">Detalle Estado [%1]</h4>").arg(P::html(webState))
      << QStringLiteral("<table class=\"table table-hover\">")
      << QStringLiteral("<thead><tr><th>Contratista</th><th>M&aacute;quinas</th></tr></thead>")
      << QStringLiteral("<tbody>");
    // Summed as double without truncation, unlike the chart totals, so fractional counts add up as
    // given.
    double sum = 0;
    for (const ResultRow& row : rows) {
        const double count = row.value(QStringLiteral("Cantidad")).toDouble();
        sum += count;
        l << QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td></tr>")
                 .arg(P::html(row.value(QStringLiteral("Contratista")).toString()), P::amount(count));
    }
    // With no contractor rows the table holds only this total row, with a sum of 0.
    l << QStringLiteral("<tr><td>Total de M&aacute;quinas:</td><td align=\"right\">%1</td></tr>")
             .arg(P::amount(sum))
      << QStringLiteral("</tbody>") << QStringLiteral("</table>") << QStringLiteral("</div>");
    return l.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString BillingDashboard::agencyChart()
{
    const QVector<ResultRow> rows = m_data.rows(CustomerStatements::kBilling, CustomerStatements::agencies());
    QStringList agencies;
    QStringList states;
    for (const ResultRow& row : rows) {
        const QString agency = row.value(QStringLiteral("Pila")).toString().trimmed();
        const QString state = row.value(QStringLiteral("Seccion_pila")).toString().trimmed();
        // Agencies and states are kept in first-seen order without duplicates; they become the
        // columns and the series of the chart.
        if (!agencies.contains(agency))
            agencies << agency;
        if (!states.contains(state))
            states << state;
    }
    QStringList categories;
    for (const QString& agency : agencies)
        categories << P::item({ { QStringLiteral("label"), agency } });
    QStringList series;
    for (const QString& state : states) {
        QStringList data;
        for (const QString& agency : agencies) {
            double count = 0;
            // Takes the first row for this agency and state, so later duplicates are ignored and a
            // missing pair gives 0. The scan runs once per cell, so the cost grows as agencies ×
            // states × rows.
            for (const ResultRow& row : rows) {
                if (row.value(QStringLiteral("Pila")).toString().trimmed() == agency
                    && row.value(QStringLiteral("Seccion_pila")).toString().trimmed() == state) {
                    count = row.value(QStringLiteral("Cantidad")).toDouble();
                    break;
                }
            }
            // One value per agency, in the same order as the categories, so each series lines up
            // with its columns.
            data << P::item({ { QStringLiteral("value"), P::integer(count) } });
        }
        series << QStringLiteral("{\"seriesname\": %1, \"data\": [%2]}")
                      .arg(P::json(state), data.join(QStringLiteral(", ")));
    }
    // The multi-series chart gets categories and dataset members as its data text instead of a
    // single data list.
    const QString data
        = QStringLiteral("\"categories\": [{\"category\": [%1]}],\n        \"dataset\": [\n%2]")
              .arg(categories.join(QStringLiteral(", ")), series.join(QStringLiteral(",\n")));
    return P::script({ QStringLiteral("grafico02"), QStringLiteral("stackedcolumn2dline"),
        QStringLiteral("ZonaGrafico02"), 800, 350,
        { { QStringLiteral("showValues"), QStringLiteral("0") },
            { QStringLiteral("caption"), QStringLiteral("Detalle por Agencia") },
            { QStringLiteral("subcaption"), QStringLiteral("Estado Actual") },
            { QStringLiteral("yAxisName"), QStringLiteral("Cantidad") },
            { QStringLiteral("useRoundEdges"), QStringLiteral("1") },
            { QStringLiteral("bgColor"), QStringLiteral("FFFFFF,FFFFFF") },
            { QStringLiteral("showBorder"), QStringLiteral("0") },
            { QStringLiteral("baseFont"), QStringLiteral("Tahoma") },
            { QStringLiteral("baseFontColor"), QStringLiteral("#009987") } },
        data, QString() });
}

QString BillingDashboard::body() const
{
    QStringList l;
    // The template path goes through P::html before it is placed in the logo's src attribute.
    l << QStringLiteral("<body>") << QStringLiteral("<nav class=\"navbar navbar-default\">")
      << QStringLiteral("<div class=\"container-fluid\"><div class=\"navbar-header\">")
      << QStringLiteral(
             "<a class=\"navbar-brand\" href=\"#\"><img src=\"%1/plantilla/images/logo_quenda.png\" "
             "alt=\"Logo Quenda\"></a>")
             .arg(P::html(m_templates))
      << QStringLiteral("</div></div>") << QStringLiteral("</nav>")
      << QStringLiteral("<ul id=\"ultab\" class=\"nav nav-tabs\">")
      << QStringLiteral(
             "<li class=\"active\"><a id=\"pestaña1\" href=\"#p1\" data-toggle=\"tab\">Informacion "
             "Consolidada</a></li>")
      << QStringLiteral(
             "<li><a id=\"pestaña2\" href=\"#p2\" data-toggle=\"tab\">Detalle por Agencia</a></li>")
      << QStringLiteral("</ul>") << QStringLiteral("<div class=\"tab-content\">")
      << QStringLiteral("<div class=\"tab-pane active\" id=\"p1\"><div class=\"container-fluid col-sm-12\">"
                        "<div id=\"ZonaGrafico01\" class=\"col-sm-6 graf1\"></div></div></div>")
      << QStringLiteral("<div class=\"tab-pane\" id=\"p2\"><div class=\"container-fluid col-sm-12\">"
                        "<div id=\"ZonaGrafico02\" class=\"col-sm-6 graf1\"></div></div></div>")
      << QStringLiteral("</div>");
    // One modal per state, numbered from 1 in the order statesChart found the states, so
    // FormModalA{k} and ZonaGraficoModalA{k} match the links and scripts. The "</div>" appended to
    // state.detail closes the modal body after the detail tables.
    for (int k = 1; k <= m_states.size(); ++k) {
        const Estado& state = m_states.at(k - 1);
        l << QStringLiteral("<div class=\"modal fade\" id=\"FormModalA%1\" role=\"dialog\">").arg(k)
          << QStringLiteral("<div class=\"modal-dialog modal-lg\"><div class=\"modal-content\">")
          << QStringLiteral("<div class=\"modal-header\"><button type=\"button\" class=\"close\" "
                            "data-dismiss=\"modal\">&times;</button>")
          << QStringLiteral(
                 "<h4 class=\"modal-title\" style=\"color: #009987;\">Detalle Estado IDS [%1]</h4></div>")
                 .arg(P::html(state.name))
          << QStringLiteral(
                 "<div class=\"modal-body\"><div id=\"ZonaGraficoModalA%1\" class=\"modalChartDiv\"></div>")
                 .arg(k)
          << state.detail + QStringLiteral("</div>")
          << QStringLiteral("<div class=\"modal-footer\"><button type=\"button\" class=\"btn btn-default\" "
                            "data-dismiss=\"modal\">Cerrar</button></div>")
          << QStringLiteral("</div></div></div>");
    }
    l << QStringLiteral("</body>");
    // No trailing newline here; page adds one after the closing tag.
    return l.join(QLatin1Char('\n'));
}

} // namespace corvel
