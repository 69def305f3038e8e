#include "high/one/One.h"
