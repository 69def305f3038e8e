#include "top/Top.h"
#include "top/part/Part.h"
