#pragma once

#include "platform/data/MemTable.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace corvel::test {

// 9007199254740993: the first integer no double holds.
constexpr qint64 kPastDouble = (qint64(1) << 53) + 1;

// Groups ("Grupo", a text) and quantities ("Cantidad", 64-bit integers), one row per pair.
inline std::unique_ptr<MemTable> integerGroups(std::initializer_list<std::pair<const char*, qint64>> rows)
{
    auto table = std::make_unique<MemTable>();
    table->addField(QStringLiteral("Grupo"), FieldKind::Text);
    table->addField(QStringLiteral("Cantidad"), FieldKind::Int64);
    for (const auto& [group, value] : rows) {
        const int r = table->appendRow();
        table->setText(r, 1, QString::fromLatin1(group));
        table->setInt64(r, 2, value);
    }
    return table;
}

} // namespace corvel::test
