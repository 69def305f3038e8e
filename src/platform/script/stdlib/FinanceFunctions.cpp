/*
 * Registers the standard financial routines: annuity functions over rate, periods, payment,
 * present value and future value, then cash-flow discounting, then three depreciation methods.
 * Money paid and money received carry opposite signs, which is why futureValue negates the grown
 * balance. InterestRate and InternalRateOfReturn find their rate with a Newton iteration that uses
 * a finite-difference slope. Out-of-range inputs are reported through check.invalidArgument, and
 * many results also pass through check.checked.
 */
#include "platform/script/stdlib/FloatChecks.h"
#include "platform/script/stdlib/StandardLibrary.h"

#include <cmath>

namespace corvel::script::stdlib {

namespace {

// Payments fall at the end of each period (ptEndOfPeriod, 0) or at its start (ptStartOfPeriod, 1).
double futureValue(double rate, double periods, double payment, double present, double when)
{
    // With no interest, payments simply add up.
    if (rate == 0)
        return -present - payment * periods;
    double c = std::pow(1 + rate, periods);
    // With rate 0.1, 2 periods, payment -100 and present 0 at period end, c = 1.21 and the result
    // is 210: 100 grows to 110, plus the second 100.
    return -(present * c + payment * (1 + rate * when) * (c - 1) / rate);
}

double payment(double rate, double periods, double present, double future, double when)
{
    // Periods must be nonzero here; Payment rejects zero before calling.
    if (rate == 0)
        return -(future + present) / periods;
    double c = std::pow(1 + rate, periods);
    // Solves futureValue's formula for the payment that reaches `future`.
    return -(future + present * c) * rate / ((1 + rate * when) * (c - 1));
}

double interestPayment(double rate, double period, double periods, double present, double future, double when)
{
    double pmt = payment(rate, periods, present, future, when);
    // A payment at the start of the first period leaves no time for interest; at the end, interest
    // accrues on the present value.
    if (period == 1)
        return when == 1 ? 0 : -present * rate;
    // futureValue over the earlier periods gives the outstanding balance in futureValue's sign;
    // multiplying it by rate gives this period's interest.
    double balance = when == 1 ? futureValue(rate, period - 2, pmt, present, 1) - pmt
                               : futureValue(rate, period - 1, pmt, present, 0);
    return balance * rate;
}

// Newton's method on f from a first guess; none when it does not settle.
template <class F> std::optional<double> solve(double guess, F f)
{
    // Gives up after 200 steps; the slope step is relative to x but at least 1e-10.
    double x = guess;
    for (int i = 0; i < 200; ++i) {
        double y = f(x), h = std::max(std::fabs(x) * 1e-7, 1e-10);
        double slope = (f(x + h) - y) / h;
        // A non-finite value or a flat slope would make the next step meaningless, so the search
        // stops there.
        if (!std::isfinite(y) || !std::isfinite(slope) || slope == 0)
            return std::nullopt;
        double next = x - y / slope;
        // Converged once a step is below 1e-12, relative to the new value when that exceeds 1.
        if (std::fabs(next - x) < 1e-12 * std::max(1.0, std::fabs(next)))
            return next;
        x = next;
    }
    return std::nullopt;
}

// With firstPower 1, every flow is discounted one more period: rate 0.1 and flows [110] give 100;
// with 0, the first flow is taken undiscounted.
double presentOfFlows(double rate, const std::vector<Value>& flows, double firstPower)
{
    double sum = 0;
    for (size_t i = 0; i < flows.size(); ++i)
        sum += flows[i].toDouble() / std::pow(1 + rate, double(i) + firstPower);
    return sum;
}

void installAnnuities(HostRegistry& h, FloatChecks check)
{
    // A rate of -1 or below makes 1 + rate non-positive, which the growth factors cannot use.
    auto rateOk = [check](double rate, const char* routine) {
        if (rate <= -1)
            check.invalidArgument(QLatin1String(routine));
    };
    define(h, QStringLiteral("FutureValue"), 5, 5, true, [check, rateOk](CallArgs& a) {
        rateOk(a.number(0), "FutureValue");
        return Value(
            check.checked(futureValue(a.number(0), a.number(1), a.number(2), a.number(3), a.number(4))));
    });
    define(h, QStringLiteral("PresentValue"), 5, 5, true, [check, rateOk](CallArgs& a) {
        double rate = a.number(0), periods = a.number(1);
        rateOk(rate, "PresentValue");
        // Solves futureValue's formula for the present value: the future value of the payments
        // alone, minus `future`, divided by the growth factor.
        double c = rate == 0 ? 1 : std::pow(1 + rate, periods);
        return Value(
            check.checked((futureValue(rate, periods, a.number(2), 0, a.number(4)) - a.number(3)) / c));
    });
    define(h, QStringLiteral("Payment"), 5, 5, true, [check, rateOk](CallArgs& a) {
        rateOk(a.number(0), "Payment");
        if (a.number(1) == 0)
            check.invalidArgument(QStringLiteral("Payment"));
        return Value(check.checked(payment(a.number(0), a.number(1), a.number(2), a.number(3), a.number(4))));
    });
    // The period (argument 1) must lie between 1 and the number of periods (argument 2).
    auto periodOk = [check](CallArgs& a, const char* routine) {
        if (a.number(1) < 1 || a.number(1) > a.number(2))
            check.invalidArgument(QLatin1String(routine));
    };
    define(h, QStringLiteral("InterestPayment"), 6, 6, true, [check, rateOk, periodOk](CallArgs& a) {
        rateOk(a.number(0), "InterestPayment");
        periodOk(a, "InterestPayment");
        return Value(check.checked(
            interestPayment(a.number(0), a.number(1), a.number(2), a.number(3), a.number(4), a.number(5))));
    });
    define(h, QStringLiteral("PeriodPayment"), 6, 6, true, [check, rateOk, periodOk](CallArgs& a) {
        rateOk(a.number(0), "PeriodPayment");
        periodOk(a, "PeriodPayment");
        double rate = a.number(0), periods = a.number(2), present = a.number(3), future = a.number(4);
        double when = a.number(5);
        // The principal part of a payment is the whole payment minus its interest part.
        return Value(check.checked(payment(rate, periods, present, future, when)
            - interestPayment(rate, a.number(1), periods, present, future, when)));
    });
    define(h, QStringLiteral("NumberOfPeriods"), 5, 5, true, [check, rateOk](CallArgs& a) {
        // This routine takes payment before present and future and has no periods argument.
        double rate = a.number(0), pmt = a.number(1), present = a.number(2), future = a.number(3);
        rateOk(rate, "NumberOfPeriods");
        // Starting from NaN makes rate 0 with payment 0 fail the finiteness check below.
        double n = std::nan("");
        if (rate == 0 && pmt != 0) {
            n = -(present + future) / pmt;
        } else if (rate != 0) {
            double t = pmt * (1 + rate * a.number(4)) / rate;
            // Rate 0.1, payment -100, present 0, future 210: t = -1000, the ratio is 1.21, and log
            // 1.21 / log 1.1 = 2 periods; a non-positive ratio gives NaN.
            n = std::log((t - future) / (t + present)) / std::log(1 + rate);
        }
        if (!std::isfinite(n))
            check.invalidArgument(QStringLiteral("NumberOfPeriods"));
        return Value(n);
    });
    define(h, QStringLiteral("InterestRate"), 5, 5, true, [check](CallArgs& a) {
        double periods = a.number(0), pmt = a.number(1), present = a.number(2), future = a.number(3);
        double when = a.number(4);
        // Starts Newton at 10% and searches for the rate whose future value equals `future`.
        auto rate
            = solve(0.1, [&](double r) { return futureValue(r, periods, pmt, present, when) - future; });
        // Fails when no root is found or the root is -1 or below.
        if (!rate || *rate <= -1)
            check.invalidArgument(QStringLiteral("InterestRate"));
        return Value(*rate);
    });
    h.setConstant(QStringLiteral("ptEndOfPeriod"), Value(qint64(0)));
    h.setConstant(QStringLiteral("ptStartOfPeriod"), Value(qint64(1)));
}

void installCashFlows(HostRegistry& h, FloatChecks check)
{
    define(h, QStringLiteral("NetPresentValue"), 2, 3, true, [check](CallArgs& a) {
        double rate = a.number(0);
        if (rate <= -1)
            check.invalidArgument(QStringLiteral("NetPresentValue"));
        // The timing defaults to 0, which discounts even the first flow by one period.
        double when = a.count() > 2 ? a.number(2) : 0;
        return Value(check.checked(presentOfFlows(rate, listOf(a[1]), when == 1 ? 0 : 1)));
    });
    define(h, QStringLiteral("InternalRateOfReturn"), 2, 2, true, [check](CallArgs& a) {
        std::vector<Value> flows = listOf(a[1]);
        // The first argument is the starting guess; the search finds the rate at which the flows,
        // with the first one undiscounted, sum to zero.
        auto rate = solve(a.number(0), [&](double r) { return presentOfFlows(r, flows, 0); });
        if (!rate || *rate <= -1)
            check.invalidArgument(QStringLiteral("InternalRateOfReturn"));
        return Value(*rate);
    });
}

void installDepreciation(HostRegistry& h, FloatChecks check)
{
    define(h, QStringLiteral("SLNDepreciation"), 3, 3, true, [check](CallArgs& a) {
        // A zero life is reported as a zero divide rather than as an invalid argument.
        if (a.number(2) == 0)
            check.zeroDivide();
        return Value((a.number(0) - a.number(1)) / a.number(2));
    });
    define(h, QStringLiteral("SYDDepreciation"), 4, 4, true, [check](CallArgs& a) {
        double cost = a.number(0), salvage = a.number(1), life = a.number(2), period = a.number(3);
        if (period < 1 || life < period)
            check.invalidArgument(QStringLiteral("SYDDepreciation"));
        // Cost 1000, salvage 100, life 3, period 1: 900 × 3 × 2 / 12 = 450.
        return Value((cost - salvage) * (life - period + 1) * 2 / (life * (life + 1)));
    });
    // Twice the straight-line rate on what is left, never below the salvage value.
    define(h, QStringLiteral("DoubleDecliningBalance"), 4, 4, true, [](CallArgs& a) {
        double cost = a.number(0), salvage = a.number(1), life = a.number(2), period = a.number(3);
        // Unlike the routines above, out-of-range input returns 0 instead of raising an error.
        if (period < 1 || life < period || life < 1 || cost <= salvage)
            return Value(0.0);
        // A life of 2 or less means a rate of at least 100%, so the whole depreciable amount falls
        // in period 1.
        if (life <= 2)
            return Value(period == 1 ? cost - salvage : 0.0);
        // The book value at the start of the period, after period - 1 reductions of 2 / life each.
        double before = cost * std::pow(1 - 2 / life, period - 1);
        double amount = std::min(before * 2 / life, before - salvage);
        // Once the book value is already below salvage, the capped amount turns negative and is
        // clamped to 0.
        return Value(std::max(amount, 0.0));
    });
}

} // namespace

void installFinance(HostRegistry& h)
{
    // One FloatChecks is built from the host and copied into each routine's lambda.
    FloatChecks check(h);
    installAnnuities(h, check);
    installCashFlows(h, check);
    installDepreciation(h, check);
}

} // namespace corvel::script::stdlib
