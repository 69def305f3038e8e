#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace corvel {

// Display masks for numbers in the "#,0.00" style of business grids:
//   "0"  a digit, always written;  "#"  a digit, written only when significant;
//   "."  where the decimal point goes (the first one counts);
//   ","  anywhere before the point turns on thousands grouping;
//   ';'  separates the sections for positive;negative;zero values (the negative section gets no sign);
//   '...' or "..."  literal text; any other character is copied as it stands.
// An empty mask gives the shortest general form (with the decimal separator given). Halves round away from
// zero. The output uses the separators given, never the process locale.
class NumberMask {
public:
    struct Separators {
        QChar group = u',';
        QChar decimal = u'.';
        bool operator==(const Separators&) const = default;
    };

    static QString format(double value, const QString& mask);
    static QString format(double value, const QString& mask, Separators separators);
    // An integer with every digit (a double loses them past 2^53); the mask's decimals are zeros.
    static QString formatInteger(qint64 value, const QString& mask);
    static QString formatInteger(qint64 value, const QString& mask, Separators separators);
    // The mask's sections, cut at the ';' that stand outside quoted literals.
    static QStringList sections(const QString& mask);
};

} // namespace corvel
