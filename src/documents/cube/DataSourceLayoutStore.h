#pragma once

#include "documents/common/UserLayoutStore.h"

namespace corvel {

// User layouts in table configuracion_usuario of a data source (2: the application database),
// through TvxQuery, the text in Datos as the bytes of the encoding its XML declaration names
// (ISO-8859-1 unless it says UTF-8).
class DataSourceLayoutStore : public UserLayoutStore {
public:
    explicit DataSourceLayoutStore(int dataSource = 2)
        : m_dataSource(dataSource)
    {
    }

    std::optional<QString> read(const Clave& key) override;
    // Counts the key's rows, inserts the key when there is none, then writes Datos.
    void save(const Clave& key, const QString& data) override;

    static QByteArray encode(const QString& text);
    static QString decode(const QByteArray& bytes);

private:
    int m_dataSource;
};

} // namespace corvel
