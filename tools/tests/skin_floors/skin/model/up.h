// A lower floor reaching up: the check must refuse it.
#pragma once

#include "skin/window/wnd.h"
