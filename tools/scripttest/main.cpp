// Runs script test cases: each .pas file's main block runs; the lines it writes through
// WriteLn must equal its "// expect: " lines in order, and an "// expect error: TEXT" line
// passes when the error (message, routine and position) contains TEXT, ignoring case.
#include "platform/script/api/ScriptEngine.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>

using corvel::script::ScriptEngine;
using corvel::script::ScriptError;

namespace {

// What one case file demands: its output lines in order, and the text an error must contain (empty
// when no error is expected).
struct Expectations {
    QStringList lines;
    QString error;
};

Expectations readExpectations(const QString& source)
{
    // Only one optional space after "expect:" is dropped, so "// expect:  x" expects " x"; an
    // expected error, by contrast, is trimmed on both sides.
    static const QRegularExpression expect(QStringLiteral("//\\s*expect:\\s?(.*)$"));
    static const QRegularExpression expectError(QStringLiteral("//\\s*expect error:\\s*(.*)$"));
    Expectations e;
    // A trailing '\r' is removed from each line, so files with CRLF endings give the same
    // expectations.
    for (const QString& raw : source.split(QLatin1Char('\n'))) {
        QString line = raw;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // When several "expect error" lines appear, the last one wins.
        if (auto m = expectError.match(line); m.hasMatch())
            e.error = m.captured(1).trimmed();
        else if (auto m2 = expect.match(line); m2.hasMatch())
            e.lines << m2.captured(1);
    }
    return e;
}

// Returns an empty text when the case passes, else why it failed.
QString runCase(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read the file");
    QString source = QString::fromUtf8(file.readAll());
    Expectations expected = readExpectations(source);
    QStringList output;
    QString error;
    ScriptEngine engine;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    // Each written text is split on any kind of line break, so a text holding "a\nb" counts as two
    // output lines.
    engine.setOutput([&output](const QString& text) { output << text.split(lineBreak); });
    engine.setSource(source);
    // A ScriptError ends the run, but the output written before it is still compared.
    try {
        engine.run();
    } catch (const ScriptError& e) {
        error = e.fullText();
    }
    for (int i = 0; i < std::max(output.size(), expected.lines.size()); ++i) {
        QString got = i < output.size() ? output[i] : QStringLiteral("<nothing>");
        QString want = i < expected.lines.size() ? expected.lines[i] : QStringLiteral("<nothing>");
        if (got != want)
            return QStringLiteral("line %1 of output: expected [%2], got [%3]%4")
                .arg(i + 1)
                .arg(want, got, error.isEmpty() ? QString() : QStringLiteral(" (error: %1)").arg(error));
    }
    // Output is checked first, so an output mismatch is what gets reported even when an error
    // explains it.
    if (expected.error.isEmpty() && !error.isEmpty())
        return QStringLiteral("unexpected error: %1").arg(error);
    if (!expected.error.isEmpty() && error.isEmpty())
        return QStringLiteral("expected the error [%1], none came").arg(expected.error);
    if (!expected.error.isEmpty() && !error.contains(expected.error, Qt::CaseInsensitive))
        return QStringLiteral("expected the error [%1], got [%2]").arg(expected.error, error);
    return {};
}

// Folders are searched recursively for .pas files and sorted within each folder for a stable
// order; any other argument is taken as a file as given and, if unreadable, fails in runCase.
QStringList collect(const QStringList& args)
{
    QStringList files;
    for (const QString& a : args) {
        if (QFileInfo(a).isDir()) {
            QDirIterator it(a, { QStringLiteral("*.pas") }, QDir::Files, QDirIterator::Subdirectories);
            QStringList found;
            while (it.hasNext())
                found << it.next();
            found.sort();
            files << found;
        } else {
            files << a;
        }
    }
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // takes the process locale from the environment
    QTextStream out(stdout);
    QStringList files = collect(app.arguments().mid(1));
    if (files.isEmpty()) {
        out << "usage: scripttest FILE.pas|FOLDER...\n";
        return 2;
    }
    int passed = 0, failed = 0;
    for (const QString& f : files) {
        QString why = runCase(f);
        if (why.isEmpty()) {
            ++passed;
            out << "PASS " << f << "\n";
        } else {
            ++failed;
            out << "FAIL " << f << ": " << why << "\n";
        }
    }
    out << passed << " passed, " << failed << " failed\n";
    // Exit code 1 when any case failed; 2 is reserved for a call with no files.
    return failed == 0 ? 0 : 1;
}
