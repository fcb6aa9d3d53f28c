// Internal: the header in front of a CQVString's characters.
#pragma once

#include <atomic>
#include <cstdint>

namespace qvskin {

struct StringHeader {
  std::atomic<int32_t> refs;
  int32_t length;
  int32_t capacity;
  wchar_t* chars() { return reinterpret_cast<wchar_t*>(this + 1); }
};

inline StringHeader* HeaderOf(const wchar_t* chars) {
  return reinterpret_cast<StringHeader*>(const_cast<wchar_t*>(chars)) - 1;
}

// Header plus capacity + 1 characters, count 1, length 0 and terminated; null
// when memory runs out.
StringHeader* AllocHeader(int capacity);
// The one shared empty buffer's characters.
wchar_t* EmptyChars();

}  // namespace qvskin
