#pragma once

namespace corvel {

// The kind of a MemTable field. Text has a size (0 = unlimited) and is cut to it;
// Memo is long text; Blob is bytes.
enum class FieldKind {
    Int32,
    Int64,
    Double,
    Text,
    Memo,
    Bool,
    Date,
    Time,
    DateTime,
    Blob,
};

} // namespace corvel
