/*
 * Sends a text through a configured external editor and returns what the editor left. The
 * configured command is split into a program and its arguments. The text goes to a temporary file,
 * whose name is added as the last argument. The file is read back only after the editor exits with
 * code 0. Every failure comes out as a CorvelError.
 */
#include "documents/editors/ExternalEditor.h"

#include "documents/editors/EjecutarYEsperar.h"
#include "platform/core/CorvelError.h"
#include "runtime/CorvelConfig.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

namespace corvel {

QString ExternalEditor::command()
{
    return CorvelConfig::value(QStringLiteral("editor/program")).trimmed();
}

QString ExternalEditor::setupHint()
{
    return QStringLiteral("Sin editor externo: indique uno en corvel.ini, seccion [editor], clave program= "
                          "(un editor que espere hasta cerrar el archivo)");
}

QString ExternalEditor::edit(const QString& text, const QString& suffix)
{
    // splitCommand honours quotes, so a quoted program path followed by "-w" yields that path as
    // the program and "-w" as an argument. A blank setting gives an empty list.
    QStringList parts = QProcess::splitCommand(command());
    if (parts.isEmpty())
        throw CorvelError(setupHint());
    const QString program = parts.takeFirst();

    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/XXXXXX") + suffix);
    if (!file.open())
        throw CorvelError(QStringLiteral("No se pudo crear el archivo temporal: %1").arg(file.errorString()));
    file.write(text.toUtf8());
    // Closing flushes the text to disk before the editor opens it. The QTemporaryFile object keeps
    // the file until the object goes out of scope at the end of this method.
    file.close();

    parts << file.fileName();
    const int code = EjecutarYEsperar(program, parts);
    if (code != 0)
        throw CorvelError(
            QStringLiteral("El editor \"%1\" termino con el codigo %2: no se grabaron los cambios")
                .arg(program)
                .arg(code));

    QFile readBack(file.fileName());
    if (!readBack.open(QIODevice::ReadOnly))
        throw CorvelError(
            QStringLiteral("No se pudo leer el archivo editado: %1").arg(readBack.errorString()));
    QByteArray bytes = readBack.readAll();
    // A UTF-8 byte order mark written by the editor is dropped so it does not become the first
    // character of the returned text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

} // namespace corvel
