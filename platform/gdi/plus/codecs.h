// Internal: decoding images and the encoders behind Image::Save.
#pragma once

#include <cairo.h>

#include <string>

#include "platform/gdi/plus/gdiplus.h"

namespace gdiplus_internal {

// Decodes bmp, jpeg, png, gif (first frame), ico or tiff bytes; null with *status.
cairo_surface_t* Decode(const unsigned char* bytes, size_t size, Gdiplus::Status* status);
// Writes the image to path with the encoder of the class id.
Gdiplus::Status Encode(cairo_surface_t* surface, const std::string& path, const CLSID& encoder);

}  // namespace gdiplus_internal
