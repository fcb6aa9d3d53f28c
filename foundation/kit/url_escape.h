// Helper kit: escaping file names and URLs.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// Trims white space at both ends, writes each of \ / : * ? " < > | CR LF as
// "%xx" (two lower-case hexadecimal digits) and '%' as "%%".
CString& QVEncodeFileName(CString& text);
// Reverses QVEncodeFileName; an escape that is cut off or not hexadecimal stays as it is.
CString& QVDecodeFileName(CString& text);

// Percent-encodes the UTF-8 bytes of text (RFC 3986, "%XX"): unreserved and
// URL-structure characters stay, as do none of extraCharacters; '$', '+' and ','
// are escaped too.
CString& QVEncodeUrl(CString& text, LPCWSTR extraCharacters);
// Decodes "%XX" sequences as UTF-8 bytes; a '+' stays a '+'; a broken escape stays as it is.
CString& QVDecodeUrl(CString& text);
