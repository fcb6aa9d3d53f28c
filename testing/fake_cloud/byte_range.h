// The single byte range of a "Range: bytes=..." request header.
#pragma once

#include <cstddef>
#include <string>

namespace pelk::testing {

struct ByteRange {
  enum class Kind {
    kWhole,          // no usable range: serve the whole body
    kSlice,          // serve [first, last]
    kUnsatisfiable,  // starts at or past the end: 416
  };
  Kind kind = Kind::kWhole;
  std::size_t first = 0;
  std::size_t last = 0;  // inclusive
};

// Understands "bytes=a-b", "bytes=a-" and "bytes=-n" against a body of size
// bytes; b is clipped to the end. Anything else (other units, several ranges,
// b < a, junk) is ignored as HTTP allows, giving kWhole.
ByteRange ParseByteRange(const std::string& header, std::size_t size);

}  // namespace pelk::testing
