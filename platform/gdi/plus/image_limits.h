// Internal: how large an image may be. Images come from skin packages and
// cloud downloads; anything larger fails to load instead of eating memory.
#pragma once

#include <cstddef>

namespace gdiplus_internal {

constexpr int kMaxSide = 16384;  // pixels, either side
// Decoded GIF frame indices, all frames together (bytes).
constexpr size_t kMaxGifBytes = size_t{1} << 28;

}  // namespace gdiplus_internal
