// The skin engine library's module handle, under which its resources are registered.
#pragma once

#include "platform/win/types.h"

// Registered on first use as "qvskinm12u.dll", so GetModuleHandleW finds it by that name.
HMODULE QvGetSkinModule();
