#pragma once

#include <QString>
#include <QVector>

namespace corvel {

// The status section of a result header: "error;affected;key;fields;rows;message".
struct ResultStatus {
    qint64 errorNumber = 0;
    qint64 affectedRows = 0;
    qint64 insertedKey = 0;
    qint64 fieldCount = 0;
    qint64 recordCount = 0;
    QString message;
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
