// Names that the layer places into SQL itself (tables, columns) must be
// plain identifiers: letters, digits and '_', not starting with a digit.
#pragma once

#include "platform/win/types.h"

namespace qvdb {

inline bool IsPlainIdentifier(LPCTSTR name) {
  if (!name || !*name || (*name >= L'0' && *name <= L'9')) return false;
  for (LPCTSTR p = name; *p; ++p) {
    wchar_t c = *p;
    if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_'))
      return false;
  }
  return true;
}

}  // namespace qvdb
