/*
 * High holds a Low by value, so Low's full definition is needed.
 */
#pragma once

#include "low/Low.h"

struct High {
    Low low;
};
