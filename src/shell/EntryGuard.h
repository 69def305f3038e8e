#pragma once

// The entry guard lives in platform/core, where the documents reach it too.
#include "platform/core/EntryGuard.h"
