#pragma once

#include <QString>

namespace corvel {

// One control of the older layout form, placed by position inside a named container.
struct LegacyLayoutEntry {
    QString type; // "paginas", "etiqueta", "boton", "campo", "conjunto-datos"
    QString name;
    QString parentName;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    qint64 color = 0; // labels; 0 means the button-face colour
    QString tabNameList; // "paginas": page names separated by ","
    QString tabTitleList; // "paginas": page captions separated by ","
    QString label; // "etiqueta": caption
    QString fieldName; // "etiqueta": linked field; "campo": bound field
    QString text; // "boton": caption
    bool readOnly = false; // "campo"
    bool required = false; // "campo"
    int dataSetId = 0; // "conjunto-datos"

    bool operator==(const LegacyLayoutEntry&) const = default;
};

} // namespace corvel
