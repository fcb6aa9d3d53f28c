// Percent-decoding of what a client sends in the request line and in a form
// body. The path and the names and values of the query string and of a form
// body are decoded alike: "%XX" is a byte, "+" stays "+" (the ordering
// clients encode a space as "%20"), and a "%" without two hex digits is kept
// as it stands.
#pragma once

#include <string>
#include <string_view>

// The request path's bytes; hasNul tells whether a NUL was encoded in it.
std::string ApiDecodeUriPath(const char* raw, bool& hasNul);
// One name or value of the query string or of a form body, its bytes read as
// UTF-8. An encoded NUL stays "%00", so that no value is cut short where it is
// used as text. A "%" without two hex digits sets broken (it is never cleared
// here, so one flag can gather the names and values of a whole text).
std::wstring ApiDecodeQueryText(std::wstring_view text, bool& broken);
