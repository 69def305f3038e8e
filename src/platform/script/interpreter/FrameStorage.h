/*
 * Holds the value cells of one routine call: up to eight inside the object, more on the heap. The
 * constructor copies the routine's slot defaults into every cell, then gives built slots (records
 * and static arrays) their values. The destructor runs each cell's destructor and frees heap
 * cells. cells() is the frame the interpreter indexes by slot.
 */
#pragma once

#include "platform/script/interpreter/Routine.h"

#include <new>

namespace corvel::script {

// The cells of one call, on the native stack when they are few.
class FrameStorage {
public:
    explicit FrameStorage(const Routine& r)
        : m_count(size_t(r.frameSize))
    {
        // Raw storage only: the cells are constructed in place by the loops below.
        m_slots = m_count <= kInline ? reinterpret_cast<Value*>(m_buffer)
                                     : static_cast<Value*>(::operator new(m_count * sizeof(Value)));
        const Value* defaults = r.slotDefaults.data();
        if (r.plainDefaults) {
            for (size_t i = 0; i < m_count; ++i)
                Value::constructPlain(&m_slots[i], defaults[i]);
        } else {
            for (size_t i = 0; i < m_count; ++i)
                new (&m_slots[i]) Value(defaults[i]);
        }
        if (!r.builtSlots.empty()) [[unlikely]]
            build(r);
    }
    ~FrameStorage() { destroy(); }
    FrameStorage(const FrameStorage&) = delete;
    FrameStorage& operator=(const FrameStorage&) = delete;

    Value* cells() { return m_slots; }

private:
    void build(const Routine& r)
    {
        try {
            for (const Routine::BuiltSlot& b : r.builtSlots) {
                // A default larger than kSharedCells is built afresh for each call. Smaller ones
                // are built once into b.value and then copied into every call's slot.
                if (b.type->cells > kSharedCells) {
                    m_slots[b.slot] = b.type->defaultValue(); // gone with the call
                    continue;
                }
                if (b.value.isEmpty())
                    b.value = b.type->defaultValue();
                m_slots[b.slot] = b.value;
            }
        } catch (...) {
            destroy();
            throw;
        }
    }
    void destroy() noexcept
    {
        for (size_t i = 0; i < m_count; ++i)
            m_slots[i].~Value();
        if (m_count > kInline)
            ::operator delete(m_slots);
    }

    static constexpr size_t kInline = 8;
    // Defaults up to this size are kept with the routine and shared by its calls until written.
    static constexpr qint64 kSharedCells = 4096;
    size_t m_count;
    Value* m_slots;
    alignas(Value) unsigned char m_buffer[kInline * sizeof(Value)];
};

} // namespace corvel::script
