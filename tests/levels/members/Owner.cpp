/*
 * Owner::size adds Part's weight to kStart, which Helper::one sets to 1 during static
 * initialisation; OwnerPart::extra returns size.
 */
#include "Owner.h"

namespace {

class Helper {
public:
    static int one();
};

int Helper::one()
{
    return 1;
}

const int kStart = Helper::one();

} // namespace

int Owner::size() const
{
    return Owner::Part().weight() + kStart;
}

int Owner::Part::weight() const
{
    return 2;
}

int OwnerPart::extra() const
{
    return size();
}
