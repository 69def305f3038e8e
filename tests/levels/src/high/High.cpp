#include "High.h"
#include "../low/Low.h"
