// Texts of the chat library's records as the till uses them.
#pragma once

#include <string.h>

#include <string_view>

#include "platform/win/codepage.h"
#include "platform/win/cstring.h"

// A text field of a library record: UTF-8 ending within its buffer, even
// when the record lacks the terminating zero.
template <size_t N>
CString EcimText(const char (&field)[N]) {
  return CString(win::FromUtf8(std::string_view(field, strnlen(field, N))).c_str());
}
