#include "shell/permission/tools/IncomeSplit.h"

namespace corvel {

QList<IncomeSplit::Share> IncomeSplit::repartir(qint64 monto, const QList<Account>& cuentas)
{
    QList<Share> partes;
    if (cuentas.isEmpty())
        return partes;
    __int128 total = 0;
    for (const Account& c : cuentas)
        total += __int128(c.suma) + 1;
    if (cuentas.size() == 1 || total <= 0)
        return { { cuentas.first().cuenta, monto } };
    qint64 repartido = 0;
    for (const Account& c : cuentas) {
        // Integer arithmetic: a share computed in floating point can land just below a whole
        // number and lose a unit to truncation.
        const qint64 parte = qint64(__int128(monto) * (__int128(c.suma) + 1) / total);
        partes.append({ c.cuenta, parte });
        repartido += parte;
    }
    partes.first().monto += monto - repartido;
    return partes;
}

} // namespace corvel
