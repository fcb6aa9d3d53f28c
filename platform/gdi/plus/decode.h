// Internal: decoding image bytes. Only the formats GDI+ reads are accepted,
// told by their signatures: bmp, jpeg, png, gif, ico and tiff.
#pragma once

#include <memory>

#include "platform/gdi/plus/image_data.h"

namespace gdiplus_internal {

// The first frame of the bytes, or null with *status: OutOfMemory for bytes
// that are no image or are cut short (as GDI+ answers), ValueOverflow for an
// image over the side limit.
std::unique_ptr<ImageData> Decode(const unsigned char* bytes, size_t size, Gdiplus::Status* status);

}  // namespace gdiplus_internal
