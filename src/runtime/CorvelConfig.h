#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace corvel {

// The installation's settings (hosts of the services the program talks to), from corvel.ini:
// /etc/corvel/corvel.ini, then ~/.config/Corvel/corvel.ini, then the file named by the
// environment variable CORVEL_CONFIG, each later file overriding the earlier; last of all an
// environment variable per key: "section/name" is overridden by CORVEL_SECTION_NAME (upper
// case, every character other than a letter or digit turned into "_").
//
// Keys are "section/name", compared ignoring case. Files are read once, on first use.
class CorvelConfig {
public:
    static QString value(const QString& key, const QString& fallback = QString());

    // Replaces the files searched (tests), and forgets what was read.
    static void setFiles(const QStringList& files);
    // Forgets what was read; the default files are searched again at the next use.
    static void reload();

    static QStringList defaultFiles();
    static QString environmentName(const QString& key);

    // Reads "name=value" lines under "[section]" headers into `values` (keys lower case,
    // later lines overriding earlier ones).
    static void readIni(const QString& text, QHash<QString, QString>& values);
};

} // namespace corvel
