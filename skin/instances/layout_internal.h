// What the layout instances' files share.
#pragma once

#include <algorithm>

#include "platform/gdi/gdi.h"

namespace qvs_layout {

// Grows the bounds to include the rectangle; the first one taken (any false)
// becomes the bounds.
inline void Unite(RECT* bounds, bool* any, const RECT& rect) {
  if (!*any) {
    *bounds = rect;
    *any = true;
    return;
  }
  bounds->left = std::min(bounds->left, rect.left);
  bounds->top = std::min(bounds->top, rect.top);
  bounds->right = std::max(bounds->right, rect.right);
  bounds->bottom = std::max(bounds->bottom, rect.bottom);
}

}  // namespace qvs_layout
