/*
 * Two holds a One by value, and through that One, a Base.
 */
#pragma once

#include "high/one/One.h"

struct Two {
    One one;
};
