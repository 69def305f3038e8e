/*
 * Stray::count returns a default Owner's size; the other definitions here return constants.
 */
#include "Stray.h"
#include "Owner.h"

int Stray::count()
{
    return Owner().size();
}

int OwnerPart::extra() const
{
    return 3;
}

Owner::Part* Stray_part();

bool operator==(const Owner&, const Owner&);

int Owner::size() const
{
    return 4;
}
