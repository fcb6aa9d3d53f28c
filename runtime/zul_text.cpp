// 8-bit text helpers.
#include <strings.h>

#include "runtime/zul_sys.h"

int zul_stricmp(const char* a, const char* b) {
  // A null text sorts before every other, instead of crashing the caller.
  if (a == nullptr || b == nullptr) return (a != nullptr) - (b != nullptr);
  return strcasecmp(a, b);
}

int zul_is_empty_str(const char* text) { return text == nullptr || text[0] == '\0' ? 1 : 0; }
