#pragma once

#include "platform/script/ast/Ast.h"

namespace corvel::script::Operators {

// Operators on variants; integer pairs take the caller's fast path before reaching here.
Value binary(BinOp op, const Value& a, const Value& b);
Value negate(const Value& v);
Value logicalNot(const Value& v);
bool equal(const Value& a, const Value& b);
// -1, 0 or 1; 2 when the pair has no order (a Null on either side)
int compare(const Value& a, const Value& b);

} // namespace corvel::script::Operators
