#include "shell/permission/tools/IncomeSplit.h"

namespace corvel {

QList<IncomeSplit::Share> IncomeSplit::split(qint64 amount, const QList<Account>& accounts)
{
    QList<Share> partes;
    if (accounts.isEmpty())
        return partes;
    __int128 total = 0;
    for (const Account& c : accounts)
        total += __int128(c.sum) + 1;
    if (accounts.size() == 1 || total <= 0)
        return { { accounts.first().account, amount } };
    qint64 repartido = 0;
    for (const Account& c : accounts) {
        // Integer arithmetic: a share computed in floating point can land just below a whole
        // number and lose a unit to truncation.
        const qint64 share = qint64(__int128(amount) * (__int128(c.sum) + 1) / total);
        partes.append({ c.account, share });
        repartido += share;
    }
    partes.first().amount += amount - repartido;
    return partes;
}

} // namespace corvel
