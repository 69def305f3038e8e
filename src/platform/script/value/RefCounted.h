#pragma once

#include <utility>

namespace corvel::script {

// Intrusive count for values shared inside one engine; an engine is used from one thread,
// so the count is plain.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) { }
    RefCounted& operator=(const RefCounted&) { return *this; }
    virtual ~RefCounted() = default;

    void retain() noexcept { ++m_refs; }
    void release() noexcept
    {
        if (--m_refs == 0)
            delete this;
    }
    int refCount() const noexcept { return m_refs; }
    // A `with` holding a container while it runs pins it: the container stays alive, and writes
    // through other names still change it in place instead of copying it away from the with.
    void pin() noexcept { ++m_pins; }
    void unpin() noexcept { --m_pins; }
    int unpinnedCount() const noexcept { return m_refs - m_pins; }

private:
    int m_refs = 0;
    int m_pins = 0;
};

template <class T> class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) { }
    explicit Ptr(T* p)
        : m_p(p)
    {
        if (m_p)
            m_p->retain();
    }
    Ptr(const Ptr& o)
        : m_p(o.m_p)
    {
        if (m_p)
            m_p->retain();
    }
    template <class U>
    Ptr(const Ptr<U>& o)
        : m_p(o.get())
    {
        if (m_p)
            m_p->retain();
    }
    Ptr(Ptr&& o) noexcept
        : m_p(std::exchange(o.m_p, nullptr))
    {
    }
    ~Ptr()
    {
        if (m_p)
            m_p->release();
    }
    Ptr& operator=(Ptr o) noexcept
    {
        std::swap(m_p, o.m_p);
        return *this;
    }
    T* get() const noexcept { return m_p; }
    T* operator->() const noexcept { return m_p; }
    T& operator*() const noexcept { return *m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

template <class T, class... A> Ptr<T> makePtr(A&&... args)
{
    return Ptr<T>(new T(std::forward<A>(args)...));
}

} // namespace corvel::script
