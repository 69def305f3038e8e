#pragma once

#include <QStringList>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace corvel {

class MemTable;
class TvxQuery;

// Copies tables from the central databases into the cache with the two halves overlapped: the
// calling thread reads table N+1 while a second thread writes table N into the cache.
//
// Threads: the central side (queries, their connections, the log, the program state) stays on the
// calling thread; the second thread only writes through the cache connection, which nothing else
// uses while the copy lasts, and drops the rows it wrote. The query objects are made and freed on
// the calling thread. The writer is always joined before `copiar` returns or raises.
//
// Tables may be read in another order than the copy order (the largest first, so that its write
// overlaps the reading of the others instead of being left for the end), but the outcome is the
// sequential one: a failure, reading or writing, stops the copy of every table after it in the
// copy order, and the failure of the earliest table is the one raised, as it would be one table
// after the other.
class CacheCopyPipeline {
public:
    // Reads the rows of a table; nullptr when there is nothing to write.
    using Lector = std::function<std::unique_ptr<TvxQuery>(const QString& tabla)>;
    using Escritor = std::function<void(const QString& tabla, const MemTable& filas)>;

    CacheCopyPipeline(Lector leer, Escritor escribir);

    // `ordenCopia`: the tables in the order failures count; `ordenLectura`: the same tables in
    // the order they are read (and written).
    void copiar(const QStringList& ordenCopia, const QStringList& ordenLectura);

private:
    struct Leida {
        int posicion = 0; // in the copy order
        QString tabla;
        std::unique_ptr<TvxQuery> filas;
        qint64 bytes = 0; // of the rows, while they wait for the writer
    };

    void leerTodas(const QStringList& ordenCopia, const QStringList& ordenLectura);
    bool esperarTurno(int posicion);
    void entregar(Leida leida);
    void escribirTodas();
    bool tomar(Leida& leida);
    void devolver(Leida leida);
    bool cancelada(int posicion);
    void fallo(int posicion, std::exception_ptr error);
    void terminarLectura();
    void liberarEscritas();

    Lector m_leer;
    Escritor m_escribir;

    // Shared by the two threads, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_cambio;
    std::deque<Leida> m_listas; // read, waiting to be written
    qint64 m_bytesEnEspera = 0; // their rows' size
    std::vector<std::unique_ptr<TvxQuery>> m_escritas; // written and emptied, to be freed
    bool m_lecturaTerminada = false;
    int m_detenerDespues = 0; // copy position of the earliest failure: later tables are skipped
    std::exception_ptr m_error;
};

} // namespace corvel
