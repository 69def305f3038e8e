/*
 * Reads the settings files lazily into one process-wide table and answers lookups from it, after
 * first checking an environment variable for the key; setFiles and reload drop the table, so the
 * next value call reads the files again. readIni merges every file into the same hash, so a key in
 * a later file replaces the earlier one.
 */
#include "runtime/CorvelConfig.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <optional>

namespace corvel {

namespace {

struct ConfigState {
    std::optional<QStringList> files; // unset: the default files
    // Unset means the files are not read yet; an empty hash means they were read and nothing was
    // found.
    std::optional<QHash<QString, QString>> values;
};

ConfigState& state()
{
    static ConfigState s;
    return s;
}

const QHash<QString, QString>& loaded()
{
    ConfigState& s = state();
    if (!s.values) {
        QHash<QString, QString> values;
        for (const QString& name : s.files ? *s.files : CorvelConfig::defaultFiles()) {
            QFile file(name);
            // A missing or unreadable file is skipped without error.
            if (file.open(QIODevice::ReadOnly))
                CorvelConfig::readIni(QString::fromUtf8(file.readAll()), values);
        }
        s.values = std::move(values);
    }
    return *s.values;
}

} // namespace

QStringList CorvelConfig::defaultFiles()
{
    QStringList files { QStringLiteral("/etc/corvel/corvel.ini") };
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!config.isEmpty())
        files << config + QStringLiteral("/Corvel/corvel.ini");
    const QString extra = qEnvironmentVariable("CORVEL_CONFIG");
    if (!extra.isEmpty())
        files << extra;
    return files;
}

QString CorvelConfig::environmentName(const QString& key)
{
    QString name = QStringLiteral("CORVEL_");
    // Example: "db/host" gives CORVEL_DB_HOST; a non-ASCII letter such as "ñ" also turns into "_".
    for (QChar c : key.toUpper())
        name += (c.isLetterOrNumber() && c.unicode() < 128) ? c : QLatin1Char('_');
    return name;
}

void CorvelConfig::readIni(const QString& text, QHash<QString, QString>& values)
{
    QString section;
    for (QStringView raw : QStringView(text).split(QLatin1Char('\n'))) {
        const QStringView line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed().toString().toLower();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines with no "=" and lines starting with it, which would give an empty name; only
        // the first "=" splits, so "a=b=c" stores "b=c".
        if (eq <= 0)
            continue;
        const QString name = line.left(eq).trimmed().toString().toLower();
        values.insert(section.isEmpty() ? name : section + QLatin1Char('/') + name,
            line.mid(eq + 1).trimmed().toString());
    }
}

QString CorvelConfig::value(const QString& key, const QString& fallback)
{
    const QByteArray env = qgetenv(environmentName(key).toLatin1().constData());
    // An empty variable counts as unset and does not override the files.
    if (!env.isEmpty())
        return QString::fromUtf8(env);
    const auto& values = loaded();
    const auto it = values.constFind(key.toLower());
    return it == values.constEnd() ? fallback : it.value();
}

void CorvelConfig::setFiles(const QStringList& files)
{
    state().files = files;
    state().values.reset();
}

void CorvelConfig::reload()
{
    state().files.reset();
    state().values.reset();
}

} // namespace corvel
