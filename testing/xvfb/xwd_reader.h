// Reads an X window dump (XWD): the file a virtual X server keeps its screen in.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "testing/screen_image.h"

namespace pelk::testing {

// Decodes a 24- or 32-bit-per-pixel ZPixmap dump with a true/direct colour
// visual into RGB. Returns nothing, with *error set, for anything else or for
// a dump whose header does not fit its size.
std::optional<ScreenImage> DecodeXwd(std::span<const uint8_t> bytes, std::string* error = nullptr);

// Reads and decodes the file at path.
std::optional<ScreenImage> ReadXwdFile(const std::string& path, std::string* error = nullptr);

}  // namespace pelk::testing
