#include "platform/core/CorvelError.h"
