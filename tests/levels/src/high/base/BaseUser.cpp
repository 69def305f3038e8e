#include "high/base/Base.h"
#include "high/one/One.h"
