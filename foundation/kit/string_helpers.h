// Helper kit: bounded copies, text tests, replacing, searching and trimming.
// Names ending in A take 8-bit texts, the others wide texts; both behave alike.
#pragma once

#include "platform/win/types.h"

// Copy at most size - 1 characters and always terminate (nothing when size is 0).
LPWSTR QVWcsncpy(LPWSTR buffer, LPCWSTR source, int size);
LPSTR QVStrncpy(LPSTR buffer, LPCSTR source, int size);

BOOL QVIsEmptyString(LPCWSTR text);
BOOL QVIsEmptyString(LPCSTR text);

// True when every character is 0-9; an empty text is numeric, a null one is not.
BOOL QVIsNumericW(LPCWSTR text);
BOOL QVIsNumericA(LPCSTR text);

// Writes source into destination with every occurrence of pattern (left to right,
// not overlapping) replaced; returns the number of replacements. The destination
// must be large enough and must not overlap the source.
int QVStrReplaceW(LPWSTR destination, LPCWSTR source, LPCWSTR pattern, LPCWSTR replacement);
int QVStrReplaceA(LPSTR destination, LPCSTR source, LPCSTR pattern, LPCSTR replacement);

// First occurrence of pattern in text, or null. Without the case flag letters
// match regardless of case.
LPCWSTR QVFindSubString(LPCWSTR text, LPCWSTR pattern, BOOL caseSensitive);

// First occurrence of word in text that stands as a word of its own: it starts
// the text or follows a character of leadSeparators, and it ends the text or is
// followed by a character of trailSeparators (a null set accepts any neighbour).
LPCWSTR QVFindSpecifiedWord(LPCWSTR text, LPCWSTR word, BOOL caseSensitive, LPCWSTR leadSeparators,
                            LPCWSTR trailSeparators);

// The first run of characters not in separators: 1 with start and end (its last
// character), or 0 with both null.
int QVFindNextWord(LPCWSTR text, LPCWSTR* wordStart, LPCWSTR* wordEnd, LPCWSTR separators);

// Trimming in place. The left forms return the text. The right forms return where
// the text was cut, or null when nothing was removed (the set form returns the
// text itself for an empty set).
LPWSTR QVTrimLeftW(LPWSTR text);
LPWSTR QVTrimLeftW(LPWSTR text, WCHAR ch);
LPWSTR QVTrimLeftW(LPWSTR text, LPCWSTR set);
LPSTR QVTrimLeftA(LPSTR text);
LPSTR QVTrimLeftA(LPSTR text, CHAR ch);
LPSTR QVTrimLeftA(LPSTR text, LPCSTR set);
LPWSTR QVTrimRightW(LPWSTR text);
LPWSTR QVTrimRightW(LPWSTR text, WCHAR ch);
LPWSTR QVTrimRightW(LPWSTR text, LPCWSTR set);
LPSTR QVTrimRightA(LPSTR text);
LPSTR QVTrimRightA(LPSTR text, CHAR ch);
LPSTR QVTrimRightA(LPSTR text, LPCSTR set);
LPWSTR QVTrimRightDigitW(LPWSTR text);
LPSTR QVTrimRightDigitA(LPSTR text);
