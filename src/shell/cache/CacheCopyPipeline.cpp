#include "shell/cache/CacheCopyPipeline.h"

#include "platform/data/MemTable.h"
#include "runtime/TvxQuery.h"

#include <climits>
#include <thread>

namespace corvel {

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
    // One table read ahead at most: two tables in memory, not the whole database.
    std::unique_lock lock(m_mutex);
    m_cambio.wait(lock, [&] { return m_listas.empty() || posicion > m_detenerDespues; });
    return posicion <= m_detenerDespues;
}

void CacheCopyPipeline::entregar(Leida leida)
{
    std::lock_guard lock(m_mutex);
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
