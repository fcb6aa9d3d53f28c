// Internal: the header in front of a CQVString's characters, and the one
// shared empty buffer (in the header, so that making, copying and destroying
// an empty string is inlined: a skin object carries dozens of them).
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

// Count -1: never shared by counting, never written, never freed.
struct EmptyBuffer {
  StringHeader header;
  wchar_t zero;
};
extern EmptyBuffer g_emptyBuffer;
// The one shared empty buffer's characters.
inline wchar_t* EmptyChars() { return &g_emptyBuffer.zero; }

}  // namespace qvskin
