#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace corvel {

// The pieces both dashboards write: escaping for each place a text lands in, the head, chart
// scripts and the month and colour tables. QtCore only.
class DashboardPage {
public:
    using Options = QList<QPair<QString, QString>>; // chart option name and value

    static const QStringList& shortMonths();
    static const QStringList& longMonths();
    static const QStringList& colours();
    static QString monthName(int month); // long name, empty outside 1..12

    // Text inside HTML elements or attribute values.
    static QString html(const QString& text);
    // A JSON string literal that is safe inside a script element.
    static QString json(const QString& text);
    // A whole number written the way chart lists take it: "{\"value\": \"12\"}".
    static QString integer(double value);
    // An amount of a detail table: thousands separators of the user's locale, no decimals.
    static QString amount(double value);

    // A list item: "{" key/value pairs "}", every value a JSON string.
    static QString item(const Options& pairs);

    // The head up to the inline style sheet (the page adds its own sheets, title and scripts).
    static QString header(const QString& templates, const QString& extraSheet, const QString& title);

    struct Chart {
        QString variable; // JavaScript name of the chart object
        QString type;
        QString renderAt;
        int width = 0;
        int height = 0;
        Options chart; // the "chart" object's options
        QString data; // the rest of the data source, e.g. "\"data\": [...]"
        QString modal; // when set, the chart renders once this modal has been shown
    };
    static QString script(const Chart& chart);
};

} // namespace corvel
