#include "shell/permission/tools/IncomeSplit.h"

namespace corvel {

QList<IncomeSplit::Share> IncomeSplit::split(qint64 amount, const QList<Account>& accounts)
{
    QList<Share> parts;
    if (accounts.isEmpty())
        return parts;
    __int128 total = 0;
    for (const Account& c : accounts)
        total += __int128(c.sum) + 1;
    if (accounts.size() == 1 || total <= 0)
        return { { accounts.first().account, amount } };
    qint64 spread = 0;
    for (const Account& c : accounts) {
        // Integer arithmetic: a share computed in floating point can land just below a whole
        // number and lose a unit to truncation.
        const qint64 share = qint64(__int128(amount) * (__int128(c.sum) + 1) / total);
        parts.append({ c.account, share });
        spread += share;
    }
    parts.first().amount += amount - spread;
    return parts;
}

} // namespace corvel
