// Tests stand on no floor and may include anything.
#pragma once

#include "skin/window/wnd.h"
