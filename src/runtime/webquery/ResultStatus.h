#pragma once

#include <QString>
#include <QVector>

namespace corvel {

// The status section of a result header: "error;affected;key;fields;rows;message".
struct ResultStatus {
    qint64 numeroError = 0;
    qint64 filasAfectadas = 0;
    qint64 llaveInsertada = 0;
    qint64 numeroCampos = 0;
    qint64 numeroRegistros = 0;
    QString mensaje;
};

enum class ResultType { Int, Real, String, Date, DateTime, Blob, Other };

struct ResultColumn {
    QString name;
    QString typeName; // as the header wrote it
    ResultType type = ResultType::Other;

    // The type named by a header's type item, letter case ignored.
    static ResultType typeFromName(QStringView name);
    static QString nameOfType(ResultType type); // "int", "real", ...; "string" for Other
};

using ResultColumns = QVector<ResultColumn>;

} // namespace corvel
