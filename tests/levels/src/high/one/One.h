/*
 * One holds a Base by value, which it takes from Base.h.
 */
#pragma once

#include "high/base/Base.h"

struct One {
    Base base;
};
