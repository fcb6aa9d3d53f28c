// The name fields of device modes and printer records hold UTF-16 units,
// not wchar_t: copying wide text in and reading it back out.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win/types.h"

namespace print {

// Writes `text` (null reads as empty) as UTF-16 into `out`, cut so that it
// fits `units` units with its terminator; a pair is never split.
void CopyUtf16(const wchar_t* text, WORD* out, size_t units);
// The text of a terminated field of at most `count` units.
std::wstring Utf16Text(const WORD* units, size_t count);

}  // namespace print
