// LIKE patterns that match typed text literally: '!' escapes the pattern's own
// characters ('%', '_' and '!'), so the statement says ESCAPE '!' (a
// backslash escape is not portable between the back ends).
#pragma once

#include <string>

#include "platform/win/types.h"

// The text with '%', '_' and '!' escaped by '!'.
std::wstring PelkLikeEscape(LPCTSTR text);
// "%text%" with the text escaped: matches every value that contains it.
std::wstring PelkLikeContains(LPCTSTR text);
