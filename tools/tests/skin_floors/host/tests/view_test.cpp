// A host test may reach inside the engine.
#include "skin/window/wnd.h"
