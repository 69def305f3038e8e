#pragma once

#include <QList>
#include <QString>

namespace corvel {

// Splits one month's amount over accounts in proportion to what each account sold (its sum
// plus one, so an account without sales still gets a share). Parts are truncated toward zero
// and what truncation leaves over goes to the first account: the parts always add up to the
// amount.
class IncomeSplit {
public:
    struct Account {
        QString account;
        qint64 sum = 0;
    };
    struct Share {
        QString account;
        qint64 amount = 0;
        bool operator==(const Share&) const = default;
    };

    // No account: no share. One account, or weights that do not add up to a positive total:
    // the whole amount to the first account.
    static QList<Share> split(qint64 amount, const QList<Account>& accounts);
};

} // namespace corvel
