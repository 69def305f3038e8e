#pragma once

#include "platform/data/ExactSum.h"
#include "platform/pivot/PivotField.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace corvel {

// Running figures of one cell and one data field, enough for every summary type and
// mergeable, so totals are built from leaf cells without reading the rows again.
struct PivotAccumulator {
    double count = 0; // values (NULLs are never added)
    double sum = 0;
    double sumSquares = 0;
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    ExactSum exactSum; // integer values: their sum is exact (see `integral`)
    bool numeric = false; // at least one value with a number (texts only count)
    bool integral = false; // the values are integers: the sum is `exactSum`

    void add(double v)
    {
        count += 1;
        sum += v;
        sumSquares += v * v;
        min = std::min(min, v);
        max = std::max(max, v);
        numeric = true;
    }
    void addInteger(qint64 v)
    {
        add(double(v));
        exactSum.add(v);
        integral = true;
    }
    void addCountOnly() { count += 1; }
    void merge(const PivotAccumulator& o)
    {
        count += o.count;
        sum += o.sum;
        sumSquares += o.sumSquares;
        min = std::min(min, o.min);
        max = std::max(max, o.max);
        exactSum.merge(o.exactSum);
        numeric = numeric || o.numeric;
        integral = integral || o.integral;
    }

    // The summary, or nothing when it has no value (no values; spread of fewer than two).
    std::optional<double> result(PivotSummaryType type) const
    {
        if (type == PivotSummaryType::Count)
            return count;
        if (!numeric || count == 0)
            return std::nullopt;
        switch (type) {
        case PivotSummaryType::Sum:
            if (integral) {
                const std::optional<qint64> exact = exactSum.value();
                return exact ? std::optional<double>(double(*exact)) : std::nullopt;
            }
            return sum;
        case PivotSummaryType::Min:
            return min;
        case PivotSummaryType::Max:
            return max;
        case PivotSummaryType::Average:
            return (integral ? exactSum.approximate() : sum) / count;
        case PivotSummaryType::Var:
        case PivotSummaryType::StdDev:
        case PivotSummaryType::VarP:
        case PivotSummaryType::StdDevP: {
            const bool sample = type == PivotSummaryType::Var || type == PivotSummaryType::StdDev;
            const double n = sample ? count - 1 : count;
            if (n <= 0)
                return std::nullopt;
            const double var = std::max(0.0, (sumSquares - sum * sum / count) / n);
            return (type == PivotSummaryType::Var || type == PivotSummaryType::VarP) ? var : std::sqrt(var);
        }
        default:
            return std::nullopt;
        }
    }
};

} // namespace corvel
