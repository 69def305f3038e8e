/*
 * Builds the opportunity-analysis HTML page: a header, one chart script per chart, then a body
 * holding the chart containers and their modal dialogs. Every figure comes from CustomerStatements
 * run on the kCrm data source through CustomerData. page() fixes the order: each monthChart call
 * fills m_details, which body() later places in the month modals. The element ids written into the
 * scripts (graf1 to graf4, modalChart, modalChartM1 to M12, myModal, myModalM1 to M12) must match
 * the ids body() emits.
 */
#include "shell/customer/SalesDashboard.h"

#include "shell/customer/CustomerData.h"
#include "shell/customer/CustomerStatements.h"
#include "shell/customer/DashboardPage.h"

#include <array>

namespace corvel {

namespace {

using P = DashboardPage;
using S = CustomerStatements;

double number(const ResultRow& row, const char* column)
{
    return row.value(QLatin1String(column)).toDouble();
}

QString text(const ResultRow& row, const char* column)
{
    return row.value(QLatin1String(column)).toString();
}

// Style options for the target, month and closed charts; merged() appends them after each chart's
// own options.
P::Options baseOptions()
{
    return { { QStringLiteral("bgColor"), QStringLiteral("FFFFFF,FFFFFF") },
        { QStringLiteral("baseFont"), QStringLiteral("Tahoma") },
        { QStringLiteral("baseFontColor"), QStringLiteral("#009987") } };
}

// Returns a with b's entries appended after its own, so a chart's specific options come before the
// base ones.
P::Options merged(P::Options a, const P::Options& b)
{
    a.append(b);
    return a;
}

// Wraps items in a JSON "data" array, one item per line; an empty list gives "data": [].
QString list(const QStringList& items)
{
    return QStringLiteral("\"data\": [") + items.join(QStringLiteral(",\n")) + QLatin1Char(']');
}

// One dataset entry: the JSON-encoded name, then extra (which must begin with a comma, as the Meta
// series' renderas does), then the items joined by commas.
QString serie(const QString& name, const QStringList& items, const QString& extra = QString())
{
    return QStringLiteral("{\"seriesname\": %1%2, \"data\": [%3]}")
        .arg(P::json(name), extra, items.join(QStringLiteral(", ")));
}

} // namespace

SalesDashboard::SalesDashboard(CustomerData& data, QString templates)
    : m_data(data)
    , m_templates(std::move(templates))
{
}

QString SalesDashboard::page()
{
    // Reset to twelve empty strings on every call, so monthChart's appends do not pile onto a
    // previous page's tables; body() reads them by month index.
    m_details = QStringList(12, QString());
    QStringList l;
    l << P::header(
        m_templates, QStringLiteral("css/estructura.css"), QStringLiteral("Analisis de Oportunidades"));
    l << targetChart();
    // Each month's chart also appends that month's executive detail tables to m_details, so these
    // calls must come before body().
    for (int month = 1; month <= 12; ++month)
        l << monthChart(month);
    l << closedCharts() << funnel() << indicator();
    l << QStringLiteral("</head>") << body() << QStringLiteral("</html>");
    return l.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString SalesDashboard::targetChart()
{
    // Totals per month, with index 0 for January; months with no row stay 0.
    std::array<double, 12> won {}, lost {}, notFollowed {}, underway {};
    for (const ResultRow& row : m_data.rows(S::kCrm, S::closedByMonth())) {
        const int month = row.value(QStringLiteral("Mes")).toInt();
        // Rows outside 1 to 12 would index past the arrays, so they are dropped.
        if (month < 1 || month > 12)
            continue;
        const QString state = text(row, "Estado");
        const double total = number(row, "Total_estimado");
        // Other states are ignored; a second row for the same month and state overwrites the
        // first.
        if (state == QLatin1String("Ganada"))
            won[month - 1] = total;
        else if (state == QLatin1String("Perdida"))
            lost[month - 1] = total;
        else if (state == QLatin1String("No seguida"))
            notFollowed[month - 1] = total;
    }
    for (const ResultRow& row : m_data.rows(S::kCrm, S::ongoingByMonth())) {
        const int month = row.value(QStringLiteral("Mes")).toInt();
        if (month >= 1 && month <= 12)
            underway[month - 1] = number(row, "Total_estimado");
    }
    // Only the first row is read; QVector::value(0) gives a default row when the query returns
    // none.
    const QVector<ResultRow> goals = m_data.rows(S::kCrm, S::monthTarget());
    const ResultRow goal = goals.value(0);
    m_currentMonth = goal.value(QStringLiteral("Mes")).toInt();
    m_year = goal.value(QStringLiteral("Ano")).toString();
    const double g = number(goal, "Meta");

    QStringList categories, sWon, sLost, sNotFollowed, sUnderway, sGoal;
    for (int m = 1; m <= 12; ++m) {
        categories << P::item({ { QStringLiteral("label"), P::shortMonths().at(m - 1) } });
        sWon << P::item({ { QStringLiteral("value"), P::integer(won[m - 1]) } });
        sLost << P::item({ { QStringLiteral("value"), P::integer(lost[m - 1]) } });
        sNotFollowed << P::item({ { QStringLiteral("value"), P::integer(notFollowed[m - 1]) } });
        // Months whose total formats as "0" get an empty value and no link. The others link to the
        // modal myModalM<m> that body() builds; for example, month 3 opens myModalM3.
        if (P::integer(underway[m - 1]) != QLatin1String("0"))
            sUnderway << P::item({ { QStringLiteral("value"), P::integer(underway[m - 1]) },
                { QStringLiteral("link"),
                    QStringLiteral("JavaScript:$('#myModalM%1').modal('show')").arg(m) } });
        else
            sUnderway << P::item({ { QStringLiteral("value"), QString() } });
        // The goal line is drawn only up to the current month: with m_currentMonth 4, January to
        // April show the goal and May to December stay blank.
        sGoal << P::item({ { QStringLiteral("value"), m <= m_currentMonth ? P::integer(g) : QString() } });
    }
    // Five series over the twelve month categories; the last one is drawn as a line over the
    // stacked columns.
    const QString data
        = QStringLiteral("\"categories\": [{\"category\": [%1]}],\n        \"dataset\": [\n%2]")
              .arg(categories.join(QStringLiteral(", ")),
                  QStringList { serie(QStringLiteral("Ganadas"), sWon),
                      serie(QStringLiteral("Perdidas"), sLost),
                      serie(QStringLiteral("No seguidas"), sNotFollowed),
                      serie(QStringLiteral("En Marcha"), sUnderway),
                      serie(QStringLiteral("Meta"), sGoal, QStringLiteral(", \"renderas\": \"Line\"")) }
                      .join(QStringLiteral(",\n")));
    // Renders into the graf1 container that body() emits.
    return P::script({ QStringLiteral("grafico01"), QStringLiteral("stackedcolumn2dline"),
        QStringLiteral("graf1"), 800, 300,
        merged({ { QStringLiteral("showValues"), QStringLiteral("0") },
                   { QStringLiteral("caption"), QStringLiteral("Cumplimiento de Meta") },
                   { QStringLiteral("subcaption"), m_year },
                   { QStringLiteral("numberPrefix"), QStringLiteral("US$") },
                   { QStringLiteral("xAxisName"), m_year },
                   { QStringLiteral("yAxisName"), QStringLiteral("Monto") },
                   { QStringLiteral("useRoundEdges"), QStringLiteral("1") },
                   { QStringLiteral("showBorder"), QStringLiteral("0") } },
            baseOptions()),
        data, QString() });
}

QString SalesDashboard::monthChart(int month)
{
    // One pie slice per row of monthExecutives(month). month must be 1 to 12 because it indexes
    // m_details.
    const QVector<ResultRow> executives = m_data.rows(S::kCrm, S::monthExecutives(month));
    const int n = int(executives.size());
    QStringList items;
    QString& detail = m_details[month - 1];
    for (int e = 1; e <= n; ++e) {
        const ResultRow& row = executives.at(e - 1);
        const QString name = text(row, "Ejecutivo");
        QString link = QStringLiteral("JavaScript:");
        // Clicking a slice shows that executive's detail div and hides the month's others. With n
        // 3 and e 2, the link clears the style of detalleM<month>E2 and sets display:none on E1
        // and E3.
        for (int i = 1; i <= n; ++i)
            link += i == e
                ? QStringLiteral("$('#detalleM%1E%2').removeAttr('style');").arg(month).arg(i)
                : QStringLiteral("$('#detalleM%1E%2').attr('style', 'display:none;');").arg(month).arg(i);
        items << P::item({ { QStringLiteral("label"), name },
            { QStringLiteral("value"), P::integer(number(row, "Total_estimado")) },
            { QStringLiteral("link"), link } });

        QStringList t;
        // The div starts hidden; only a slice click reveals it.
        t << QStringLiteral("<div id=\"detalleM%1E%2\" style=\"display:none;\">").arg(month).arg(e)
          << QStringLiteral("<h4 class=\"tituloDetalle2\">%1</h4>").arg(P::html(name))
          << QStringLiteral("<table class=\"table table-hover\">")
          << QStringLiteral("<thead><tr><th>Compa&ntilde;&iacute;a</th><th>Monto</th></tr></thead>")
          << QStringLiteral("<tbody>");
        double sum = 0;
        const qint64 id = row.value(QStringLiteral("Id_ejecutivo")).toLongLong();
        // The table lists that executive's opportunities for the month and ends with a Total row,
        // the sum of their Valor_oportunidad.
        for (const ResultRow& o : m_data.rows(S::kCrm, S::opportunities(month, id))) {
            const double value = number(o, "Valor_oportunidad");
            sum += value;
            t << QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td></tr>")
                     .arg(P::html(text(o, "Nombre_compania")), P::amount(value));
        }
        t << QStringLiteral("<tr><td>Total</td><td align=\"right\">%1</td></tr>").arg(P::amount(sum))
          << QStringLiteral("</tbody>") << QStringLiteral("</table>") << QStringLiteral("</div>");
        // Appended to the month's entry, which body() places below modalChartM<month>.
        detail += t.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    // Drawn into modalChartM<month> inside the modal myModalM<month>, the same modal that month's
    // En Marcha column opens.
    return P::script({ QStringLiteral("graficoM%1").arg(month), QStringLiteral("pie2d"),
        QStringLiteral("modalChartM%1").arg(month), 430, 430,
        merged({ { QStringLiteral("caption"), QStringLiteral("Oportunidades en Marcha por Ejecutivo") },
                   { QStringLiteral("subcaption"), QString() },
                   { QStringLiteral("xAxisName"), QStringLiteral("Estado") },
                   { QStringLiteral("yAxisName"), QStringLiteral("Ingresos Estimados (en US$)") },
                   { QStringLiteral("showBorder"), QStringLiteral("1") },
                   { QStringLiteral("slicingDistance"), QStringLiteral("0") },
                   { QStringLiteral("enableSmartLabels"), QStringLiteral("1") } },
            baseOptions()),
        list(items), QStringLiteral("myModalM%1").arg(month) });
}

QString SalesDashboard::closedCharts()
{
    double won = 0, lost = 0, notFollowed = 0;
    // Per state only the last matching row counts; a state with no row stays at 0.
    for (const ResultRow& row : m_data.rows(S::kCrm, S::closedThisYear())) {
        const QString state = text(row, "Estado");
        if (state == QLatin1String("Ganada"))
            won = number(row, "Total_estimado");
        else if (state == QLatin1String("Perdida"))
            lost = number(row, "Total_estimado");
        else if (state == QLatin1String("No seguida"))
            notFollowed = number(row, "Total_estimado");
    }
    // Shared by both charts; each one puts its own caption in front.
    const P::Options options
        = merged({ { QStringLiteral("subcaption"), QStringLiteral("Year to Day") },
                     { QStringLiteral("xAxisName"), QStringLiteral("Estado") },
                     { QStringLiteral("yAxisName"), QStringLiteral("Ingresos Estimados (en US$)") },
                     { QStringLiteral("showBorder"), QStringLiteral("0") } },
            baseOptions());
    // Only the Ganadas slice links, and it opens myModal, where the per-executive doughnut below
    // is drawn.
    const QString closed = P::script({ QStringLiteral("grafico02"), QStringLiteral("pie3d"),
        QStringLiteral("graf2"), 400, 300,
        merged({ { QStringLiteral("caption"), QStringLiteral("Ganadas, Perdidas y No Seguidas") } }, options),
        list({ P::item({ { QStringLiteral("label"), QStringLiteral("Ganadas") },
                   { QStringLiteral("value"), P::integer(won) },
                   { QStringLiteral("link"), QStringLiteral("JavaScript:$('#myModal').modal('show')") } }),
            P::item({ { QStringLiteral("label"), QStringLiteral("Perdidas") },
                { QStringLiteral("value"), P::integer(lost) } }),
            P::item({ { QStringLiteral("label"), QStringLiteral("No seguidas") },
                { QStringLiteral("value"), P::integer(notFollowed) } }) }),
        QString() });
    QStringList items;
    for (const ResultRow& row : m_data.rows(S::kCrm, S::wonByExecutive()))
        items << P::item({ { QStringLiteral("label"), text(row, "Ejecutivo") },
            { QStringLiteral("value"), P::integer(number(row, "Total_estimado")) } });
    // Drawn into modalChart inside myModal.
    const QString byExecutive = P::script(
        { QStringLiteral("grafico2"), QStringLiteral("doughnut2d"), QStringLiteral("modalChart"), 550, 450,
            merged({ { QStringLiteral("caption"), QStringLiteral("Ganadas por Ejecutivo") } }, options),
            list(items), QStringLiteral("myModal") });
    return closed + QLatin1Char('\n') + byExecutive;
}

QString SalesDashboard::funnel()
{
    // The caption's month comes from its own query, not from m_currentMonth.
    const int month = m_data.rows(S::kCrm, S::currentMonth()).value(0).value(QStringLiteral("Mes")).toInt();
    const QVector<ResultRow> stages = m_data.rows(S::kCrm, S::funnel());
    double total = 0;
    for (const ResultRow& row : stages)
        total += number(row, "Total_estimado");
    // A Total item comes first with the sum of every stage, followed by one item per stage.
    QStringList items { P::item({ { QStringLiteral("label"), QStringLiteral("Total") },
        { QStringLiteral("value"), P::integer(total) } }) };
    // Stage colours cycle through P::colours(): with n colours, stage n+1 takes the first colour
    // again.
    for (int i = 0; i < stages.size(); ++i)
        items << P::item({ { QStringLiteral("label"), text(stages.at(i), "Face") },
            { QStringLiteral("value"), P::integer(number(stages.at(i), "Total_estimado")) },
            { QStringLiteral("color"), P::colours().at(i % P::colours().size()) } });
    // The options are given in full here rather than through baseOptions, with bgColor as a single
    // value.
    return P::script({ QStringLiteral("embudo"), QStringLiteral("funnel"), QStringLiteral("graf3"), 400, 400,
        { { QStringLiteral("bgColor"), QStringLiteral("FFFFFF") },
            { QStringLiteral("caption"),
                QStringLiteral("Oportunidades en Marcha de %1").arg(P::monthName(month)) },
            { QStringLiteral("subcaption"), QStringLiteral("Segun etapa de venta") },
            { QStringLiteral("numberPrefix"), QStringLiteral("US$") },
            { QStringLiteral("decimals"), QStringLiteral("2") },
            { QStringLiteral("baseFontSize"), QStringLiteral("11") },
            { QStringLiteral("isSliced"), QStringLiteral("0") },
            { QStringLiteral("isHollow"), QStringLiteral("1") },
            { QStringLiteral("labelDistance"), QStringLiteral("8") },
            { QStringLiteral("showBorder"), QStringLiteral("0") },
            { QStringLiteral("paletteColors"), QStringLiteral("#8080, #a0c734, #004987, #a0c704") },
            { QStringLiteral("baseFont"), QStringLiteral("Tahoma") },
            { QStringLiteral("baseFontColor"), QStringLiteral("#009987") } },
        list(items), QString() });
}

QString SalesDashboard::indicator()
{
    // The month again comes from its own query, independently of the other charts.
    const int month = m_data.rows(S::kCrm, S::currentMonth()).value(0).value(QStringLiteral("Mes")).toInt();
    const double goal = number(m_data.rows(S::kCrm, S::goal()).value(0), "Meta");
    const double won = number(m_data.rows(S::kCrm, S::wonThisMonth()).value(0), "Total_estimado");
    // Without a goal there is nothing to measure against: the dial stays empty and says so.
    const bool noTarget = goal <= 0;
    const QString subtitle
        = noTarget ? QStringLiteral("%1: sin meta definida").arg(P::monthName(month)) : P::monthName(month);
    // The dial reads won as a whole percentage of goal, truncated: won 45000 and goal 60000 give
    // 75, which lies in the second colour range, 70 to 90.
    const QString dial = noTarget
        ? QStringLiteral("\"dials\": {\"dial\": []}")
        : QStringLiteral("\"dials\": {\"dial\": [%1]}")
              .arg(P::item({ { QStringLiteral("value"), QString::number(qint64(won * 100 / goal)) } }));
    // Three colour bands cover 0 to 70, 70 to 90 and 90 to 100 of the gauge's 0 to 100 scale.
    const QString data = QStringLiteral("\"colorRange\": {\"color\": [%1, %2, %3]},\n        %4")
                             .arg(P::item({ { QStringLiteral("minValue"), QStringLiteral("0") },
                                      { QStringLiteral("maxValue"), QStringLiteral("70") },
                                      { QStringLiteral("code"), QStringLiteral("#e44a00") } }),
                                 P::item({ { QStringLiteral("minValue"), QStringLiteral("70") },
                                     { QStringLiteral("maxValue"), QStringLiteral("90") },
                                     { QStringLiteral("code"), QStringLiteral("#f8bd19") } }),
                                 P::item({ { QStringLiteral("minValue"), QStringLiteral("90") },
                                     { QStringLiteral("maxValue"), QStringLiteral("100") },
                                     { QStringLiteral("code"), QStringLiteral("#6baa01") } }),
                                 dial);
    // Renders into the graf4 container of body().
    return P::script({ QStringLiteral("indicador"), QStringLiteral("angulargauge"), QStringLiteral("graf4"),
        480, 400,
        { { QStringLiteral("caption"), QStringLiteral("Cumplimiento de Meta") },
            { QStringLiteral("subcaption"), subtitle }, { QStringLiteral("lowerLimit"), QStringLiteral("0") },
            { QStringLiteral("upperLimit"), QStringLiteral("100") },
            { QStringLiteral("theme"), QStringLiteral("fint") },
            { QStringLiteral("paletteColors"), QStringLiteral("#009987, #a0c734") },
            { QStringLiteral("baseFont"), QStringLiteral("Tahoma") },
            { QStringLiteral("baseFontColor"), QStringLiteral("#009987") },
            { QStringLiteral("showBorder"), QStringLiteral("0") } },
        data, QString() });
}

QString SalesDashboard::body() const
{
    QStringList l;
    // Two rows of two quadrants; their inner divs graf1 to graf4 are the targets of the page's
    // chart scripts.
    l << QStringLiteral("<body>") << QStringLiteral("<div class=\"container-fluid col-sm-12\">")
      << QStringLiteral("<div class=\"row\">")
      << QStringLiteral(
             "<div id=\"cuadrante2\" class=\"col-sm-8\"><div id=\"graf1\">Cumplimiento de Meta</div></div>")
      << QStringLiteral("<div id=\"cuadrante1\" class=\"col-sm-4\"><div id=\"graf2\">Ganadas versus "
                        "Perdidas</div></div>")
      << QStringLiteral("</div>") << QStringLiteral("<div class=\"row\">")
      << QStringLiteral("<div id=\"cuadrante3\" class=\"col-sm-6\"><div id=\"graf3\">Oportunidades en "
                        "Marcha</div></div>")
      << QStringLiteral(
             "<div id=\"cuadrante4\" class=\"col-sm-6\"><div id=\"graf4\">Cumplimiento de Meta</div></div>")
      << QStringLiteral("</div>") << QStringLiteral("</div>") << QString();
    // Appends one Bootstrap modal with the given id, a chart div with id grafico and the detail
    // below it; large adds modal-lg.
    const auto modal = [&l](const QString& id, const QString& title, const QString& grafico,
                           const QString& detail, bool large) {
        l << QStringLiteral("<div class=\"modal fade\" id=\"%1\" role=\"dialog\">").arg(id)
          << QStringLiteral("<div class=\"modal-dialog%1\"><div class=\"modal-content\">")
                 .arg(large ? QStringLiteral(" modal-lg") : QString())
          << QStringLiteral("<div class=\"modal-header\"><button type=\"button\" class=\"close\" "
                            "data-dismiss=\"modal\">&times;</button>")
          << QStringLiteral("<h4 class=\"modal-title\">%1</h4></div>").arg(DashboardPage::html(title))
          << QStringLiteral("<div class=\"modal-body\"><div id=\"%1\" class=\"modalChartDiv\"></div>")
                 .arg(grafico)
          << detail + QStringLiteral("</div>")
          << QStringLiteral("<div class=\"modal-footer\"><button type=\"button\" class=\"btn btn-default\" "
                            "data-dismiss=\"modal\">Cerrar</button></div>")
          << QStringLiteral("</div></div></div>");
    };
    // Holds the won-by-executive doughnut and has no detail.
    modal(
        QStringLiteral("myModal"), QStringLiteral("Titulo"), QStringLiteral("modalChart"), QString(), false);
    // One large modal per month, each carrying the detail tables that monthChart stored for it.
    for (int m = 1; m <= 12; ++m)
        modal(QStringLiteral("myModalM%1").arg(m),
            QStringLiteral("Detalle %1").arg(DashboardPage::monthName(m)),
            QStringLiteral("modalChartM%1").arg(m), m_details.at(m - 1), true);
    l << QStringLiteral("</body>");
    return l.join(QLatin1Char('\n'));
}

} // namespace corvel
