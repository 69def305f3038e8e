#include "shell/cache/CacheCopyPipeline.h"

#include "platform/data/MemTable.h"
#include "runtime/TvxQuery.h"

#include <climits>
#include <thread>

namespace corvel {

namespace {

// Rows read and not yet taken by the writer (MemTable::bytesUsed): about two large tables.
constexpr qint64 MaximoEnEspera = qint64(32) << 20;

} // namespace

CacheCopyPipeline::CacheCopyPipeline(Lector leer, Escritor escribir)
    : m_leer(std::move(leer))
    , m_escribir(std::move(escribir))
{
}

void CacheCopyPipeline::copiar(const QStringList& ordenCopia, const QStringList& ordenLectura)
{
    m_listas.clear();
    m_escritas.clear();
    m_lecturaTerminada = false;
    m_bytesEnEspera = 0;
    m_detenerDespues = INT_MAX;
    m_error = nullptr;

    std::thread escritor([this] {
        try {
            escribirTodas();
        } catch (...) {
            // A failure outside the write of a table (out of memory): it stops everything.
            fallo(-1, std::current_exception());
        }
    });
    try {
        leerTodas(ordenCopia, ordenLectura);
    } catch (...) {
        fallo(-1, std::current_exception());
    }
    terminarLectura();
    escritor.join();
    m_listas.clear();
    m_escritas.clear();
    if (m_error)
        std::rethrow_exception(m_error);
}

void CacheCopyPipeline::leerTodas(const QStringList& ordenCopia, const QStringList& ordenLectura)
{
    for (const QString& tabla : ordenLectura) {
        const int posicion = int(ordenCopia.indexOf(tabla));
        if (!esperarTurno(posicion))
            continue;
        Leida leida { posicion, tabla, nullptr };
        try {
            leida.filas = m_leer(tabla);
        } catch (...) {
            fallo(posicion, std::current_exception());
            continue;
        }
        if (leida.filas)
            entregar(std::move(leida));
    }
}

bool CacheCopyPipeline::esperarTurno(int posicion)
{
    liberarEscritas();
    // The reader runs ahead while the rows waiting for the writer stay under a budget: a long
    // write does not stall the reading, and the whole database is never held at once.
    std::unique_lock lock(m_mutex);
    m_cambio.wait(lock, [&] { return m_bytesEnEspera < MaximoEnEspera || posicion > m_detenerDespues; });
    return posicion <= m_detenerDespues;
}

void CacheCopyPipeline::entregar(Leida leida)
{
    leida.bytes = leida.filas->DataSet()->bytesUsed();
    std::lock_guard lock(m_mutex);
    m_bytesEnEspera += leida.bytes;
    m_listas.push_back(std::move(leida));
    m_cambio.notify_all();
}

void CacheCopyPipeline::escribirTodas()
{
    Leida leida;
    while (tomar(leida)) {
        MemTable& filas = *leida.filas->DataSet();
        if (!cancelada(leida.posicion)) {
            try {
                m_escribir(leida.tabla, filas);
            } catch (...) {
                fallo(leida.posicion, std::current_exception());
            }
        }
        // The rows go now, on this thread; the query itself goes back to the reading thread.
        filas.close();
        devolver(std::move(leida));
    }
}

bool CacheCopyPipeline::tomar(Leida& leida)
{
    std::unique_lock lock(m_mutex);
    m_cambio.wait(lock, [&] { return !m_listas.empty() || m_lecturaTerminada; });
    if (m_listas.empty())
        return false;
    leida = std::move(m_listas.front());
    m_listas.pop_front();
    m_bytesEnEspera -= leida.bytes;
    m_cambio.notify_all();
    return true;
}

void CacheCopyPipeline::devolver(Leida leida)
{
    std::lock_guard lock(m_mutex);
    m_escritas.push_back(std::move(leida.filas));
}

void CacheCopyPipeline::liberarEscritas()
{
    std::vector<std::unique_ptr<TvxQuery>> escritas;
    {
        std::lock_guard lock(m_mutex);
        escritas.swap(m_escritas);
    }
}

bool CacheCopyPipeline::cancelada(int posicion)
{
    std::lock_guard lock(m_mutex);
    return posicion > m_detenerDespues;
}

void CacheCopyPipeline::fallo(int posicion, std::exception_ptr error)
{
    std::lock_guard lock(m_mutex);
    if (posicion < m_detenerDespues) {
        m_detenerDespues = posicion;
        if (error)
            m_error = error;
    }
    m_cambio.notify_all();
}

void CacheCopyPipeline::terminarLectura()
{
    std::lock_guard lock(m_mutex);
    m_lecturaTerminada = true;
    m_cambio.notify_all();
}

} // namespace corvel
