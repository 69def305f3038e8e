/*
 * Works out which forms may open a record of a table. It reads the table's forms from data source
 * 1, drops deleted ones, keeps only those in the data set's list and those the user may see, and
 * sorts the rest by name.
 */
#include "documents/common/FormPickerList.h"

#include "documents/common/ObjectTypeTable.h"
#include "platform/data/MemTable.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"

#include <algorithm>

namespace corvel {

QList<qint64> FormPickerList::listIds(const QString& formList)
{
    QList<qint64> ids;
    const QString list = formList.trimmed();
    // An empty list, or "*", means no restriction, so it answers no Ids.
    if (list.isEmpty() || list == QLatin1String("*"))
        return ids;
    // Example: " 12, x ,7" gives 12, 0 and 7.
    for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids.append(item.trimmed().toLongLong()); // not a number: 0, which names no form
    return ids;
}

QList<FormPickerList::Formulario> FormPickerList::read(const QString& formList, qint64 tableId)
{
    const QList<qint64> list = listIds(formList);
    TvxQuery q;
    q.EstablecerConexion(1);
    q.Close();
    q.setTableName(QStringLiteral("formulario"));
    q.AddField(QStringLiteral("Id"));
    q.AddField(QStringLiteral("Nombre"));
    q.AddField(QStringLiteral("vx_Estado"));
    q.AddFilter(QStringLiteral("Id_tabla"), tableId);
    q.Open();
    QList<Formulario> forms;
    for (q.First(); !q.Eof(); q.Next()) {
        const qint64 id = q.FieldByName(QStringLiteral("Id")).asInteger();
        const MemField state = q.FieldByName(QStringLiteral("vx_Estado"));
        // A null vx_Estado counts as a live form; only an explicit 0 drops it.
        if (!state.isNull() && state.asInteger() == 0)
            continue;
        if (!list.isEmpty() && !list.contains(id))
            continue;
        // The user needs permission 1 on the form as an object of type Form.
        if (!PControl.allowed(typeCode(ObjectType::Form), id, 1))
            continue;
        forms.append({ q.FieldByName(QStringLiteral("Nombre")).asString(), id });
    }
    // The sort is stable and locale-aware, so two forms with the same name keep the order the
    // query returned them in.
    std::stable_sort(forms.begin(), forms.end(),
        [](const Formulario& a, const Formulario& b) { return a.name.localeAwareCompare(b.name) < 0; });
    return forms;
}

} // namespace corvel
