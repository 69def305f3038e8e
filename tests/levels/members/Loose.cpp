/*
 * Defines Owner::Part::weight to return the constant 5.
 */
#include "Owner.h"

int Owner::Part::weight() const
{
    return 5;
}
