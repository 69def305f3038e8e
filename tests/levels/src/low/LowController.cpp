#include "low/LowView.h"
