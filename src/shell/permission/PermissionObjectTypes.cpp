#include "shell/permission/PermissionObjectTypes.h"

#include "runtime/TOParser.h"
#include "shell/controller/DocumentKindTable.h"

namespace corvel {

namespace {

struct TypeRow {
    const char* texto;
    int code;
    const char* tabla;
    // The functionality line of a type that no document kind opens.
    const char* functionalities = nullptr;
};

constexpr TypeRow kTypes[] = {
    { "Conjunto de Datos", 6, "conjunto_dato" },
    { "Cubo", 1, "cubo" },
    { "Reporte", 2, "reporte",
        "Codigo1=1;Nombre1=001;Codigo2=2;Nombre2=002;Codigo3=3;Nombre3=003;Codigo4=4;Nombre4=004;Items=4;" },
    { "Formulario", 11, "formulario" },
    { "Pagina Web", 12, "pagina_web" },
    { "Grafico", 7, "grafico" },
};

const TypeRow* typeRow(int tipo)
{
    for (const TypeRow& row : kTypes)
        if (row.code == tipo)
            return &row;
    return nullptr;
}

} // namespace

PermissionList PermissionObjectTypes::types()
{
    PermissionList list;
    for (const TypeRow& row : kTypes)
        list.append({ QString::fromUtf8(row.texto), row.code });
    return list;
}

std::optional<QString> PermissionObjectTypes::tabla(int tipo)
{
    const TypeRow* row = typeRow(tipo);
    return row ? std::optional<QString>(QString::fromLatin1(row->tabla)) : std::nullopt;
}

QString PermissionObjectTypes::functionalityLine(int tipo)
{
    if (const DocumentKindRow* kind = documentKindOfType(tipo))
        return kind->functionalities ? kind->functionalities() : QString();
    const TypeRow* row = typeRow(tipo);
    return row && row->functionalities ? QString::fromLatin1(row->functionalities) : QString();
}

QString PermissionObjectTypes::emptyListReason()
{
    return QStringLiteral(
        "El programa no controla funcionalidades de este tipo de objeto; no hay nada que otorgar.");
}

PermissionList PermissionObjectTypes::readFunctionalities(const QString& line)
{
    TOParser parser(line);
    PermissionList list;
    const int items = parser.Value(QStringLiteral("Items")).toInt();
    for (int i = 1; i <= items; ++i)
        list.append({ parser.Value(QStringLiteral("Nombre%1").arg(i)),
            parser.Value(QStringLiteral("Codigo%1").arg(i)).toInt() });
    return list;
}

} // namespace corvel
