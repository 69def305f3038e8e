/*
 * Holds the process-wide count of charged cells and its ceiling in two relaxed atomics shared by
 * all threads. charge and release move the count, while checkText only compares a string's size
 * against what is left.
 */
#include "platform/script/value/CellBudget.h"

#include "platform/script/value/ValueError.h"

#include <atomic>

namespace corvel::script {

namespace {

std::atomic<qint64> g_live { 0 };
std::atomic<qint64> g_limit { CellBudget::kDefaultLimit };

} // namespace

void CellBudget::charge(qint64 cells)
{
    const qint64 limit = g_limit.load(std::memory_order_relaxed);
    // Adding before comparing claims the cells in one step, and testing cells > limit - before
    // avoids forming before + cells. With limit 100, 90 live and 20 asked, 20 > 10, so the 20 are
    // taken back before the error.
    const qint64 before = g_live.fetch_add(cells, std::memory_order_relaxed);
    if (cells > limit - before) {
        g_live.fetch_sub(cells, std::memory_order_relaxed);
        throwValueError(ValueError::Kind::Memory, QStringLiteral("Out of memory"));
    }
}

void CellBudget::checkText(qint64 chars)
{
    // Short strings are let through unmeasured: only long ones can take the budget.
    if (chars <= kShortText)
        return;
    // For example, 5,000 characters take (10,000 + 31) / 32 = 313 cells.
    if (chars > kMaxTextChars
        || textCells(chars)
            > g_limit.load(std::memory_order_relaxed) - g_live.load(std::memory_order_relaxed))
        throwValueError(ValueError::Kind::Memory, QStringLiteral("Out of memory"));
}

void CellBudget::release(qint64 cells) noexcept
{
    g_live.fetch_sub(cells, std::memory_order_relaxed);
}

qint64 CellBudget::live() noexcept
{
    return g_live.load(std::memory_order_relaxed);
}

qint64 CellBudget::limit() noexcept
{
    return g_limit.load(std::memory_order_relaxed);
}

void CellBudget::setLimit(qint64 cells) noexcept
{
    g_limit.store(cells, std::memory_order_relaxed);
}

} // namespace corvel::script
