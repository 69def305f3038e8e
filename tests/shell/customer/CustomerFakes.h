/*
 * Recording implementations of the customer's data access and shell interfaces. Each call appends
 * a text line to a log, so tests compare what ran as plain string lists. FakeCustomerData answers
 * queries through the optional answer function and throws when failWith is set, always after
 * logging. RecordingShell answers ask with answerYes and consumes the page files it is handed.
 */
#pragma once

// Recording stand-ins for the customer's databases and for the main window as the customer's
// hooks and buttons see it.

#include "platform/core/CorvelError.h"
#include "shell/customer/CustomerData.h"
#include "shell/customer/CustomerShell.h"

#include <QFile>
#include <QStringList>
#include <functional>

namespace corvel::test {

// Formats a statement as "source: sql [values]" with the values joined by '|' in parameter order.
// For example, source 3 with the one parameter 42 gives "3: ... [42]", and no parameters give
// "[]".
inline QString describe(int source, const BoundStatement& s)
{
    QStringList values;
    for (const SqlValue& v : s.params)
        values << v.debugText();
    return QStringLiteral("%1: %2 [%3]").arg(source).arg(s.sql, values.join(QLatin1Char('|')));
}

struct FakeCustomerData : CustomerData {
    std::function<QVector<ResultRow>(const BoundStatement&)> answer;
    QStringList log; // "source: sql [values]"
    // When non-empty, both calls throw a CorvelError with this message after logging.
    QString failWith;

    QVector<ResultRow> rows(int source, const BoundStatement& s) override
    {
        // The statement is logged before the failure check, so failed statements still appear in
        // log.
        log << describe(source, s);
        if (!failWith.isEmpty())
            throw CorvelError(failWith);
        // Without an answer function every query returns no rows.
        return answer ? answer(s) : QVector<ResultRow> {};
    }
    void execute(int source, const BoundStatement& s) override
    {
        // The "exec " prefix tells executed statements apart from queries in the same log.
        log << QStringLiteral("exec ") + describe(source, s);
        if (!failWith.isEmpty())
            throw CorvelError(failWith);
    }
};

struct RecordingShell : CustomerShell {
    QStringList log;
    bool answerYes = true;
    QString lastPage; // text of the last generated page, read when it was shown

    void MostrarConjuntoDeDatos(qint64 id) override
    {
        log << QStringLiteral("MostrarConjuntoDeDatos %1").arg(id);
    }
    void MostrarObjeto(int type, qint64 id) override
    {
        log << QStringLiteral("MostrarObjeto %1 %2").arg(type).arg(id);
    }
    void MostrarPaginaWebURL(const QString& url, const QString& caption) override
    {
        log << QStringLiteral("MostrarPaginaWebURL %1 %2").arg(url, caption);
    }
    // Reads the page into lastPage and then removes the file, so tests can check the page's text
    // and that no file is left. An unreadable file leaves lastPage as it was.
    void showGeneratedPage(const QString& file, const QString& caption) override
    {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            lastPage = QString::fromUtf8(f.readAll());
        f.close();
        QFile::remove(file);
        log << QStringLiteral("pagina %1").arg(caption);
    }
    void openExternal(const QString& target) override { log << QStringLiteral("abrir %1").arg(target); }
    // Returns the preset answer, so a test chooses which branch a confirmation takes.
    bool ask(const QString& question) override
    {
        log << QStringLiteral("pregunta %1").arg(question);
        return answerYes;
    }
    void inform(const QString& text) override { log << QStringLiteral("mensaje %1").arg(text); }
    void showAlert(const QString& note) override { log << QStringLiteral("alerta %1").arg(note); }
    void setActiveRibbonTab(const QString& tab) override { log << QStringLiteral("pestana %1").arg(tab); }
};

} // namespace corvel::test
