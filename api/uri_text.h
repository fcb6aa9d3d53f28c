// Percent-decoding of what a client puts in the request line. The path and
// the names and values of the query string are decoded alike: "%XX" is a
// byte, "+" stays "+" (the ordering clients encode a space as "%20"), and a
// "%" without two hex digits is kept as it stands.
#pragma once

#include <string>
#include <string_view>

// The request path's bytes; hasNul tells whether a NUL was encoded in it.
std::string ApiDecodeUriPath(const char* raw, bool& hasNul);
// One name or value of the query string, its bytes read as UTF-8. An encoded
// NUL stays "%00", so that no value is cut short where it is used as text.
std::wstring ApiDecodeQueryText(std::wstring_view text);
