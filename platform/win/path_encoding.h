// How wide path text becomes a file-system name and back.
//
// Names on disk are UTF-8; bytes that are not UTF-8 are kept as
// U+DC80..U+DCFF so any name on disk survives a round trip.
#pragma once

#include <string>
#include <string_view>

namespace win {

std::string FsEncode(std::wstring_view text);
std::wstring FsDecode(std::string_view bytes);

// A path as the file system takes it: '\' becomes '/', then encoded.
std::string NativePath(std::wstring_view path);
// A null path gives an empty string.
std::string NativePath(const wchar_t* path);
// A name from the file system as wide text ('/' separators).
std::wstring WidePath(std::string_view native);

}  // namespace win
