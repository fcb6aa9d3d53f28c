// Internal: a bitmap's locked rectangle, between LockBits and UnlockBits.
#pragma once

#include <vector>

#include "platform/gdi/plus/gdiplus_types.h"

namespace gdiplus_internal {

struct LockedBits {
  Gdiplus::Rect rect;
  UINT flags = 0;
  Gdiplus::PixelFormat format = 0;
  void* scan0 = nullptr;  // the rows handed out: buffer's, or the caller's
  INT stride = 0;
  std::vector<unsigned char> buffer;
};

}  // namespace gdiplus_internal
