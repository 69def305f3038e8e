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

std::atomic_bool g_avisado { false };

std::function<void(const QString&)>& aviso()
{
    static std::function<void(const QString&)> f = [](const QString& mensaje) { EscribirLog(mensaje, true); };
    return f;
}

void avisarUnaVez(const QString& mensaje)
{
    if (g_avisado.exchange(true))
        return;
    if (aviso())
        aviso()(mensaje);
}

} // namespace

TFrmManIdioma::TFrmManIdioma(const QString& archivo)
    : m_archivo(archivo)
{
    m_campoIdioma = m_tabla.addField(QStringLiteral("Idioma"), FieldKind::Text, AnchoIdioma);
    m_campoId = m_tabla.addField(QStringLiteral("Id_componente"), FieldKind::Text, AnchoIdComponente);
    m_campoTexto = m_tabla.addField(QStringLiteral("Texto"), FieldKind::Text, AnchoTexto);
    m_tabla.setFilter([this](const MemTable& t, int row) {
        return t.textAt(row, m_campoIdioma) == FIdioma && t.textAt(row, m_campoId) == FIdComponente;
    });
    CargarIdiomas();
}

QStringList TFrmManIdioma::lineas(const QByteArray& contenido)
{
    QString texto = QString::fromUtf8(contenido);
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList out = texto.split(QLatin1Char('\n'));
    // A final line end closes the last line; it does not open an empty one.
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

TFrmManIdioma::Row TFrmManIdioma::partirLinea(const QString& linea)
{
    Row fila;
    QString resto = linea;
    qsizetype corte = resto.indexOf(QLatin1Char('|'));
    fila.idioma = corte < 0 ? QString() : resto.left(corte);
    resto.remove(0, corte + 1);
    corte = resto.indexOf(QLatin1Char('|'));
    fila.idComponente = corte < 0 ? QString() : resto.left(corte);
    resto.remove(0, corte + 1);
    fila.texto = resto;
    return fila;
}

void TFrmManIdioma::CargarIdiomas()
{
    QFile file(m_archivo);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error
            = QStringLiteral("No se puede abrir el archivo \"%1\": %2").arg(m_archivo, file.errorString());
        avisarUnaVez(m_error);
        return; // the table stays closed: every lookup answers ""
    }
    const QStringList todas = lineas(file.readAll());
    m_error.clear();
    if (!m_tabla.isActive())
        m_tabla.open();
    m_tabla.setFiltered(false);
    m_tabla.reserveRows(m_tabla.rowCount() + int(todas.size()));
    for (qsizetype i = 1; i < todas.size(); ++i) {
        const Row fila = partirLinea(todas.at(i));
        const int row = m_tabla.appendRow();
        m_tabla.setText(row, m_campoIdioma, fila.idioma);
        m_tabla.setText(row, m_campoId, fila.idComponente);
        m_tabla.setText(row, m_campoTexto, fila.texto);
    }
}

QString TFrmManIdioma::ObtenerTexto(const QString& Valor)
{
    if (!m_tabla.isActive())
        return {};
    m_tabla.setFiltered(false);
    FIdComponente = Valor;
    m_tabla.setFiltered(true);
    if (m_tabla.recordCount() != 1)
        return {};
    m_tabla.first();
    return m_tabla.textAt(m_tabla.currentRow(), m_campoTexto);
}

QString TFrmManIdioma::rutaPredeterminada()
{
    const QString nombre = QStringLiteral("idiomas.csv");
    const QStringList carpetas = {
        QCoreApplication::applicationDirPath(),
        carpetaDatosUsuario(),
        QStringLiteral("/usr/share/corvel"),
    };
    for (const QString& carpeta : carpetas) {
        const QString ruta = QDir(carpeta).filePath(nombre);
        if (QFileInfo::exists(ruta))
            return ruta;
    }
    return QDir(carpetas.first()).filePath(nombre);
}

void TFrmManIdioma::setAvisoArchivo(std::function<void(const QString&)> f)
{
    aviso() = std::move(f);
}

void TFrmManIdioma::reiniciarAvisoArchivo()
{
    g_avisado = false;
}

} // namespace corvel
