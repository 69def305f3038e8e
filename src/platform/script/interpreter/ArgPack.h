#pragma once

#include "platform/script/api/CallArgs.h"
#include "platform/script/ast/Ast.h"

#include <vector>

namespace corvel::script {

// The evaluated arguments of a call into host code. A `var` argument points at the caller's
// storage when it has one; otherwise it is a copy written back after the call.
class ArgPack {
public:
    explicit ArgPack(size_t count)
        : m_count(count)
    {
        if (count > kInline) {
            m_moreValues.resize(count);
            m_morePtrs.resize(count);
        }
    }
    ArgPack(const ArgPack&) = delete;
    ArgPack& operator=(const ArgPack&) = delete;

    Value& value(size_t i) { return m_count > kInline ? m_moreValues[i] : m_values[i]; }
    Value** pointers() { return m_count > kInline ? m_morePtrs.data() : m_ptrs; }
    void point(size_t i, Value* p) { pointers()[i] = p; }
    void markWriteBack(size_t i) { m_writeBack.push_back(i); }
    Ptr<RefCounted>& keep(size_t i)
    {
        if (m_keep.size() <= i)
            m_keep.resize(m_count);
        return m_keep[i];
    }
    const std::vector<size_t>& writeBacks() const { return m_writeBack; }
    CallArgs arguments() { return CallArgs(pointers(), int(m_count)); }

private:
    static constexpr size_t kInline = 6;
    size_t m_count;
    Value m_values[kInline];
    Value* m_ptrs[kInline] = {};
    std::vector<Value> m_moreValues;
    std::vector<Value*> m_morePtrs;
    std::vector<size_t> m_writeBack;
    std::vector<Ptr<RefCounted>> m_keep; // containers of elements passed by reference
};

} // namespace corvel::script
