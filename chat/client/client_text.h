// Texts at the library's edges: null taken as empty, and fixed record
// buffers filled with at most their size less one byte.
#pragma once

#include <stddef.h>
#include <string.h>

#include <string>

inline const char* EcText(const char* text) { return text != nullptr ? text : ""; }

// Zero-fills the buffer and copies at most size - 1 bytes, so it always ends with a zero byte.
template <size_t N>
void EcCopy(char (&buffer)[N], const std::string& text) {
  static_assert(N > 0);
  memset(buffer, 0, N);
  memcpy(buffer, text.data(), text.size() < N - 1 ? text.size() : N - 1);
}
