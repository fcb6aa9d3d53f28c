// Text measuring shared by the bars of feature-pack frames.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

namespace afx {
// The width of the text in the panes' font, '&' prefixes as DrawText takes them.
int PaneTextWidth(const CString& text);
}  // namespace afx
