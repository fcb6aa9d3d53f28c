// A host view reaching the engine through its exported face.
#include "skin/api/face.h"
