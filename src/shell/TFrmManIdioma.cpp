/*
 * Loads a translation file of pipe-separated lines into an in-memory table with three text fields
 * and answers single-key lookups from it. The constructor defines the fields, installs a row
 * filter that compares each row with the current language and component id, and then reads the
 * file. ObtenerTexto changes the component id between switching the filter off and on again, so
 * the table applies the new key. Open failures go to a replaceable process-wide notice that fires
 * only once until it is reset.
 */
#include "shell/TFrmManIdioma.h"

#include "runtime/EventLog.h"
#include "runtime/PControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>

namespace corvel {

namespace {

// Shared by every instance. exchange tests and sets the flag in one step, so only the first
// failure is passed on.
std::atomic_bool g_warned { false };

// A function-local static is built on first use and by default writes to the log; setFileNotice
// replaces it for all instances.
std::function<void(const QString&)>& notice()
{
    static std::function<void(const QString&)> f = [](const QString& message) { EscribirLog(message, true); };
    return f;
}

void warnOnce(const QString& message)
{
    if (g_warned.exchange(true))
        return;
    // An empty function silences the report, but the flag is still set, so later failures stay
    // silent too.
    if (notice())
        notice()(message);
}

} // namespace

TFrmManIdioma::TFrmManIdioma(const QString& file)
    : m_file(file)
{
    m_languageField = m_table.addField(QStringLiteral("Idioma"), FieldKind::Text, LanguageWidth);
    m_idField = m_table.addField(QStringLiteral("Id_componente"), FieldKind::Text, ComponentIdWidth);
    m_textField = m_table.addField(QStringLiteral("Texto"), FieldKind::Text, TextWidth);
    // The lambda reads FIdioma and FIdComponente each time it runs, so a change to either field
    // counts only when filtering is applied again.
    m_table.setFilter([this](const MemTable& t, int row) {
        return t.textAt(row, m_languageField) == FIdioma && t.textAt(row, m_idField) == FIdComponente;
    });
    CargarIdiomas();
}

QStringList TFrmManIdioma::lines(const QByteArray& content)
{
    QString text = QString::fromUtf8(content);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // CR LF is replaced first so it becomes one line end. Replacing lone CR first would turn
    // "a\r\nb" into "a\n\nb", which adds an empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList out = text.split(QLatin1Char('\n'));
    // A final line end closes the last line; it does not open an empty one.
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

TFrmManIdioma::Row TFrmManIdioma::splitLine(const QString& line)
{
    Row entry;
    QString rest = line;
    // With no "|" found, corte is -1, that field becomes empty and remove(0, 0) leaves the rest as
    // it is. For example, "es|btnOk|Aceptar" gives "es", "btnOk", "Aceptar", while "es|Hola" gives
    // "es", "", "Hola". Any further "|" stays in the text.
    qsizetype corte = rest.indexOf(QLatin1Char('|'));
    entry.language = corte < 0 ? QString() : rest.left(corte);
    rest.remove(0, corte + 1);
    corte = rest.indexOf(QLatin1Char('|'));
    entry.componentId = corte < 0 ? QString() : rest.left(corte);
    rest.remove(0, corte + 1);
    entry.text = rest;
    return entry;
}

void TFrmManIdioma::CargarIdiomas()
{
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("No se puede abrir el archivo \"%1\": %2").arg(m_file, file.errorString());
        warnOnce(m_error);
        return; // the table stays closed: every lookup answers ""
    }
    const QStringList all = lines(file.readAll());
    m_error.clear();
    // The table is opened only when it is not yet active, so a second load appends to the rows
    // already there.
    if (!m_table.isActive())
        m_table.open();
    // Filtering is off during the append and stays off after loading.
    m_table.setFiltered(false);
    m_table.reserveRows(m_table.rowCount() + int(all.size()));
    // Starts at 1 to skip the heading. Empty content yields no lines, so nothing is added; a blank
    // line in the middle still becomes a row of empty fields.
    for (qsizetype i = 1; i < all.size(); ++i) {
        const Row entry = splitLine(all.at(i));
        const int row = m_table.appendRow();
        m_table.setText(row, m_languageField, entry.language);
        m_table.setText(row, m_idField, entry.componentId);
        m_table.setText(row, m_textField, entry.text);
    }
}

QString TFrmManIdioma::ObtenerTexto(const QString& Valor)
{
    if (!m_table.isActive())
        return {};
    // Switching the filter off, changing the key and switching it on again makes the table
    // re-evaluate the lambda with the new FIdComponente.
    m_table.setFiltered(false);
    FIdComponente = Valor;
    m_table.setFiltered(true);
    // No match and duplicate matches both return "". For example, two rows "es|btnOk|..." give an
    // empty result.
    if (m_table.recordCount() != 1)
        return {};
    m_table.first();
    return m_table.textAt(m_table.currentRow(), m_textField);
}

QString TFrmManIdioma::defaultPath()
{
    const QString name = QStringLiteral("idiomas.csv");
    const QStringList folders = {
        QCoreApplication::applicationDirPath(),
        userDataFolder(),
        QStringLiteral("/usr/share/corvel"),
    };
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path))
            return path;
    }
    // If no file exists, the first folder's path is still returned, so the constructor's open
    // fails and the failure is reported.
    return QDir(folders.first()).filePath(name);
}

void TFrmManIdioma::setFileNotice(std::function<void(const QString&)> f)
{
    notice() = std::move(f);
}

void TFrmManIdioma::resetFileNotice()
{
    // Clears only the once-flag; a notice installed by setFileNotice stays in place.
    g_warned = false;
}

} // namespace corvel
