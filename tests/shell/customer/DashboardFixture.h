/*
 * Answers the dashboards' statements with small fixed result sets. billing and sales match an
 * incoming BoundStatement by comparing its SQL with the text CustomerStatements builds, then on
 * parameter values read with text and number. They return rows built by row. Any statement they do
 * not match gets no rows.
 */
#pragma once

// A small billing and sales workspace answering the dashboards' statements.

#include "CustomerFakes.h"
#include "shell/customer/CustomerStatements.h"

namespace corvel::test {

// Builds one result row from column name and value pairs; for example, row({{"Mes", 3}}) is a row
// with Mes equal to 3.
inline ResultRow row(std::initializer_list<std::pair<const char*, QVariant>> values)
{
    ResultRow r;
    for (const auto& [name, value] : values)
        r.insert(QString::fromUtf8(name), value);
    return r;
}

// Text of parameter i, for answering by the bound value.
inline QString text(const BoundStatement& s, int i)
{
    return s.params.value(i).textValue();
}

inline qint64 number(const BoundStatement& s, int i)
{
    return s.params.value(i).intValue();
}

// States "Facturado", an empty one and one with markup and an apostrophe in its name.
inline QVector<ResultRow> billing(const BoundStatement& s)
{
    using S = CustomerStatements;
    // Statements are matched on SQL only. webStates and contractors are built with empty arguments
    // just to obtain their SQL, because the real values arrive in params.
    if (s.sql == S::states().sql)
        return { row({ { "Nombre", "Facturado" }, { "Valor", 3 } }),
            row({ { "Nombre", "  " }, { "Valor", 1 } }),
            row({ { "Nombre", "O'Higgins & <Sur>" }, { "Valor", 2 } }) };
    if (s.sql == S::webStates({}).sql) {
        // Only Facturado and the name with markup have web states. Facturado's include one with an
        // empty Estado, and any other state, such as the blank one, gets none.
        if (text(s, 0) == QLatin1String("Facturado"))
            return { row({ { "Estado", "Enviado" }, { "Cantidad", 2 } }),
                row({ { "Estado", "" }, { "Cantidad", 1 } }) };
        if (text(s, 0) == QLatin1String("O'Higgins & <Sur>"))
            return { row({ { "Estado", QString::fromUtf8("Peñalolén") }, { "Cantidad", 2 } }) };
        return {};
    }
    if (s.sql == S::contractors({}, {}).sql) {
        // Contractors are answered only for the Facturado and Enviado pair.
        if (text(s, 0) == QLatin1String("Facturado") && text(s, 1) == QLatin1String("Enviado"))
            return { row({ { "Contratista", QString::fromUtf8("Núñez y Cía.") }, { "Cantidad", 1500 } }),
                row({ { "Contratista", QString::fromUtf8("\"Ábaco\"") }, { "Cantidad", 2 } }) };
        return {};
    }
    // Centro has rows for two states, and "Norte " carries a trailing space.
    if (s.sql == S::agencies().sql)
        return { row({ { "Pila", "Centro" }, { "Seccion_pila", "Facturado" }, { "Cantidad", 2 } }),
            row({ { "Pila", "Centro" }, { "Seccion_pila", "O'Higgins & <Sur>" }, { "Cantidad", 1 } }),
            row({ { "Pila", "Norte " }, { "Seccion_pila", "Facturado" }, { "Cantidad", 1 } }) };
    return {};
}

// The server says it is March 2031; the goal is 200 a month unless `goal` says otherwise.
inline QVector<ResultRow> sales(const BoundStatement& s, double goal = 200)
{
    using S = CustomerStatements;
    // Month 1 has two closed states and month 2 has one.
    if (s.sql == S::closedByMonth().sql)
        return { row({ { "Mes", 1 }, { "Estado", "Ganada" }, { "Total_estimado", 1000.4 } }),
            row({ { "Mes", 1 }, { "Estado", "Perdida" }, { "Total_estimado", 200 } }),
            row({ { "Mes", 2 }, { "Estado", "No seguida" }, { "Total_estimado", 50 } }) };
    if (s.sql == S::ongoingByMonth().sql)
        return { row({ { "Mes", 2 }, { "Total_estimado", 700 } }) };
    // The current month is 3 of 2031, and its target is goal.
    if (s.sql == S::monthTarget().sql)
        return { row({ { "Mes", 3 }, { "Ano", 2031 }, { "Meta", goal } }) };
    // Only month 2 has executives. Their totals, 600 and 100, add up to the 700 ongoing for month
    // 2. The second row has no executive id or name.
    if (s.sql == S::monthExecutives(0).sql && number(s, 0) == 2)
        return { row({ { "Id_ejecutivo", 4 }, { "Ejecutivo", QString::fromUtf8("Ana Muñoz") },
                     { "Total_estimado", 600 } }),
            row({ { "Id_ejecutivo", QVariant() }, { "Ejecutivo", QVariant() }, { "Total_estimado", 100 } }) };
    // Executive 4 in month 2 is matched first. The next branch answers the remaining month-2
    // opportunity requests whose SQL it matches.
    if (s.sql == S::opportunities(0, 4).sql && number(s, 0) == 2 && number(s, 1) == 4)
        return { row({ { "Nombre_compania", QString::fromUtf8("Compañía N°1 <SA>") },
            { "Valor_oportunidad", 600 } }) };
    if (s.sql == S::opportunities(0, 0).sql && number(s, 0) == 2)
        return { row({ { "Nombre_compania", "Sin ejecutivo" }, { "Valor_oportunidad", 100 } }) };
    if (s.sql == S::closedThisYear().sql)
        return { row({ { "Estado", "Ganada" }, { "Total_estimado", 1000 } }),
            row({ { "Estado", "Perdida" }, { "Total_estimado", 200 } }) };
    if (s.sql == S::wonByExecutive().sql)
        return { row({ { "Ejecutivo", QString::fromUtf8("Ana Muñoz") }, { "Total_estimado", 1000 } }) };
    if (s.sql == S::currentMonth().sql)
        return { row({ { "Mes", 3 } }) };
    // The funnel stages come largest first, 400 down to 50.
    if (s.sql == S::funnel().sql)
        return { row({ { "Face", "Propuesta" }, { "Total_estimado", 400 } }),
            row({ { "Face", QString::fromUtf8("Negociación") }, { "Total_estimado", 300 } }),
            row({ { "Face", "Cierre" }, { "Total_estimado", 200 } }),
            row({ { "Face", "Contacto" }, { "Total_estimado", 100 } }),
            row({ { "Face", "Prospecto" }, { "Total_estimado", 50 } }) };
    // goal feeds both this answer and the month target, so a test passing another goal changes
    // both.
    if (s.sql == S::goal().sql)
        return { row({ { "Meta", goal } }) };
    // 150 won in the current month, below the default goal of 200.
    if (s.sql == S::wonThisMonth().sql)
        return { row({ { "Total_estimado", 150 } }) };
    return {};
}

} // namespace corvel::test
