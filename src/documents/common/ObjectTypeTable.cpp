/*
 * Holds the fixed table of definition kinds, built once on first use, and looks up rows by kind or
 * by stored code.
 */
#include "documents/common/ObjectTypeTable.h"

namespace corvel {

const std::vector<ObjectTypeRow>& objectTypes()
{
    // The order of these rows is the order the permission editor offers. Only the Report row
    // carries a functionality line.
    static const std::vector<ObjectTypeRow> table = {
        { ObjectType::DataSet, QStringLiteral("Conjunto de Datos"), QStringLiteral("conjunto_dato") },
        { ObjectType::Cube, QStringLiteral("Cubo"), QStringLiteral("cubo") },
        { ObjectType::Report, QStringLiteral("Reporte"), QStringLiteral("reporte"),
            QStringLiteral("Codigo1=1;Nombre1=001;Codigo2=2;Nombre2=002;Codigo3=3;Nombre3=003;"
                           "Codigo4=4;Nombre4=004;Items=4;") },
        { ObjectType::Form, QStringLiteral("Formulario"), QStringLiteral("formulario") },
        { ObjectType::WebPage, QStringLiteral("Pagina Web"), QStringLiteral("pagina_web") },
        { ObjectType::Chart, QStringLiteral("Grafico"), QStringLiteral("grafico") },
    };
    return table;
}

// Each of the six ObjectType values has a row, so for any declared value the lookup finds one and
// the dereference is not null.
const ObjectTypeRow& objectTypeRow(ObjectType type)
{
    return *objectTypeOfCode(typeCode(type));
}

const ObjectTypeRow* objectTypeOfCode(int code)
{
    // A linear scan over the six rows; the first row with a matching code wins.
    for (const ObjectTypeRow& row : objectTypes())
        if (typeCode(row.type) == code)
            return &row;
    return nullptr;
}

} // namespace corvel
