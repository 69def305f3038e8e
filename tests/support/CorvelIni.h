#pragma once

// Header only: the tests that use it link the runtime.

#include "runtime/CorvelConfig.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace corvel::test {

// Writes `text` as corvel.ini in `folder` and makes it the only configuration file.
inline void writeCorvelIni(const QString& folder, const QString& text)
{
    QFile ini(QDir(folder).filePath(QStringLiteral("corvel.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(text.toUtf8());
    ini.close();
    CorvelConfig::setFiles({ ini.fileName() });
}

// Configures the external editor as a shell script in `folder` with the given body ("$1" is the
// file).
inline void configureExternalEditor(const QString& folder, const QString& body)
{
    QFile script(QDir(folder).filePath(QStringLiteral("editor.sh")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(body.toUtf8());
    script.close();
    writeCorvelIni(folder, QStringLiteral("[editor]\nprogram=sh \"%1\"\n").arg(script.fileName()));
}

} // namespace corvel::test
