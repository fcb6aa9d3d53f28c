// Internal: the GDI wrappers scale measures with the Windows MulDiv.
#pragma once

#include "platform/win/mul_div.h"

namespace afx {

using ::MulDiv;

}  // namespace afx
