#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Words a Spanish user should not meet in a message of ours. Names of the system and of the
// libraries it names ("TIdMessage", "UseTLS", "libcurl") are not in the list.
const QSet<QString>& englishWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const QString& w : QStringLiteral(
                 "the is are not cannot could found invalid field table open closed empty out range value "
                 "has been freed needs given available here duplicate name item record row index read "
                 "write writing reading failed connection driver unknown file and or with without for to "
                 "from takes bound values current mode edit usable parameters data set source of in at "
                 "line column document larger than deeper levels nests statement already handler "
                 "attached controller window exist exists does missing must should only be can an this "
                 "that its initialised message recipient server key section span lines stored temporary "
                 "created moved removed into itself root group kind linked twice defined element search "
                 "locate one per memory such")
                                    .split(QLatin1Char(' ')))
            set.insert(w);
        return set;
    }();
    return words;
}

// The script dialect's own run-time texts, which stored scripts may compare against, and the
// keys of connect strings that messages name.
bool allowedText(const QString& text)
{
    return text.contains(QLatin1String("is not a valid"))
        || text.startsWith(QLatin1String("List index out of bounds"))
        || text == QLatin1String("Division by zero") || text == QLatin1String("Provider Name");
}

// The end of the statement or call that starts at `from`: a ";" or an unmatched ")" outside
// string literals.
qsizetype statementEnd(const QString& source, qsizetype from)
{
    int depth = 0;
    for (qsizetype i = from; i < source.size(); ++i) {
        const QChar c = source.at(i);
        if (c == QLatin1Char('"')) {
            for (++i; i < source.size() && source.at(i) != QLatin1Char('"'); ++i)
                if (source.at(i) == QLatin1Char('\\'))
                    ++i;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('{')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char('}')) {
            if (--depth < 0)
                return i;
        } else if (c == QLatin1Char(';') && depth <= 0) {
            return i;
        }
    }
    return source.size();
}

// Walks the texts the program raises or shows (the literals of every throw, of every call that
// shows a message, of every error text set aside and of the message functions) and names those
// that hold English words.
TEST(MessageLanguage, TheTextsAUserMeetsAreSpanish)
{
    const QString root = qEnvironmentVariable("CORVEL_SOURCE_DIR") + QStringLiteral("/src");
    ASSERT_TRUE(QFile::exists(root)) << "CORVEL_SOURCE_DIR names the checkout";
    static const QRegularExpression roads(QStringLiteral(
        "\\bthrow\\s|\\b(CorvelError|HttpError|DriverError|showMessage|showError|mostrarMensaje|"
        "setError|exceptionText|raise|fail|fallo)\\(|\\berror\\s*=[^=]|\\bmensaje\\w*\\(\\)\\s*\\{"));
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    static const QRegularExpression placeholders(QStringLiteral("%\\d|\\[[^\\]]*\\]|\\\\[nt]"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    QStringList english;
    int texts = 0;
    QDirIterator files(
        root, { QStringLiteral("*.cpp"), QStringLiteral("*.h") }, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains(QLatin1String("/src/platform/script/")))
            continue; // the dialect's own messages
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString source = QString::fromUtf8(file.readAll());
        for (auto road = roads.globalMatch(source); road.hasNext();) {
            const auto at = road.next();
            const qsizetype end = statementEnd(source, at.capturedEnd());
            const QString statement = source.mid(at.capturedStart(), end - at.capturedStart());
            for (auto lit = literal.globalMatch(statement); lit.hasNext();) {
                const QString text = lit.next().captured(1);
                if (allowedText(text))
                    continue;
                ++texts;
                QStringList found;
                for (auto w = word.globalMatch(QString(text).remove(placeholders)); w.hasNext();) {
                    const QString candidate = w.next().captured().toLower();
                    if (englishWords().contains(candidate))
                        found << candidate;
                }
                if (!found.isEmpty())
                    english << QStringLiteral("%1:%2: \"%3\" (%4)")
                                   .arg(path.mid(root.size() + 1))
                                   .arg(source.left(at.capturedStart()).count(QLatin1Char('\n')) + 1)
                                   .arg(text, found.join(QLatin1Char(' ')));
            }
        }
    }
    EXPECT_GT(texts, 200) << "the walk reached the messages";
    english.removeDuplicates();
    EXPECT_TRUE(english.isEmpty()) << english.join(QLatin1Char('\n')).toStdString();
}

} // namespace
