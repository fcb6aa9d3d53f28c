// A host view reaching past the exported face: the check must refuse it.
#include "skin/api/face.h"
#include "skin/window/wnd.h"
