// Record fields as filter entry values and back. Times are written and read
// as 64-bit decimals, so they survive 2038; a 32-bit value written by an older
// filter reads unchanged.
#pragma once

#include "database/field_define.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

// Leading blanks, an optional sign and decimal digits up to the first other
// character; no digits give 0. A text above the signed range wraps, so an
// unsigned 64-bit value written as "%I64u" reads back as its bits; beyond
// 64 bits it gives all bits set (the smallest signed value with a minus).
LONGLONG FilterParseInt64(LPCTSTR text);

// A column value as a key entry writes it: the 32-bit number types as "%ld",
// texts as they are, times as 64-bit decimals. False for other types.
bool FilterFormatKeyValue(const void* record, const tagFILED_DEFINE& column, CString& text);
// A column value as AddFilter (record, table) writes it, by the column type:
// "%ld", "%lu", "%I64u", "%d", the text, the time as a 64-bit decimal, "%u",
// "%f" (C locale). False for other types.
bool FilterFormatColumnValue(const void* record, const tagFILED_DEFINE& column, CString& text);
// Parses the text into the field by the column type: the 32-bit number types
// keep the low 32 bits of the number, 64-bit numbers and times the whole
// number, texts as they are, floats in the C locale. False for other types.
bool FilterParseValue(void* record, const tagFILED_DEFINE& column, LPCTSTR text);
