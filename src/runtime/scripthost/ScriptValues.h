#pragma once

#include "platform/script/value/Value.h"

#include <QVariant>

namespace corvel {

// Field values between the memory table (QVariant) and scripts (script::Value): NULL <-> Null,
// dates and times <-> date-times as day counts.
script::Value scriptValue(const QVariant& value);
// Empty and Null give a null QVariant; objects, arrays and records raise CorvelError.
QVariant fieldValue(const script::Value& value);

} // namespace corvel
