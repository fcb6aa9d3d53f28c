// Helper kit: key/value parameters in texts (query strings, header values) and
// splitting separated lists.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// Reads the next key/value pair of a text such as "a=1&b=2". Pairs are separated
// by the characters of separators that are neither white space nor the key/value
// separator (the '&' of " \t\r\n=&"); inside a pair the first keyValueSeparator
// splits key from value, and white space of the set around either is dropped. A
// key without a value gets an empty value. Returns the position after the pair,
// or null when no pair is left.
LPCWSTR QVGetNextParam(LPCWSTR position, CString& key, CString& value, LPCWSTR separators,
                       WCHAR keyValueSeparator);

// Finds "key <separator> value" where key stands as a word; a value in double
// quotes or apostrophes runs to the same quote, any other value to the next white
// space or quote. Both outputs are null when the key or its value is missing.
void QVGetParamValue(LPCWSTR text, LPCWSTR key, LPCWSTR* valueStart, LPCWSTR* valueEnd, BOOL caseSensitive,
                     WCHAR separator);
CString QVGetParamValueStr(LPCWSTR text, LPCWSTR key, BOOL caseSensitive, WCHAR separator);
int QVGetParamValueInt(LPCWSTR text, LPCWSTR key, int defaultValue, BOOL caseSensitive, WCHAR separator);

// Splits at separator into at most capacity fields; the field after the last
// separator counts too (so "" gives one field). Returns the number stored.
int QVConvertStringToInt32Array(LPCWSTR text, WCHAR separator, int* values, int capacity);
// As above with copies of the fields, the first skip fields not stored. Each
// stored text is allocated with new[]; the caller releases it with delete[].
int QVConvertStringToStrArray(LPCWSTR text, WCHAR separator, LPWSTR* texts, int capacity, int skip);
