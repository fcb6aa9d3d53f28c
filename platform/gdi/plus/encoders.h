// Internal: the encoders behind Image::Save.
#pragma once

#include <cairo.h>

#include <vector>

#include "platform/gdi/plus/gdiplus_types.h"

namespace gdiplus_internal {

// The image in the format of the encoder's class id: InvalidParameter for an
// unknown id, Win32Error when the encoder fails.
Gdiplus::Status Encode(cairo_surface_t* surface, const CLSID& encoder, std::vector<unsigned char>* bytes);
// 8-bit indexed GIF; pixels under half opacity become the transparent index.
Gdiplus::Status EncodeGif(cairo_surface_t* surface, std::vector<unsigned char>* bytes);

}  // namespace gdiplus_internal
