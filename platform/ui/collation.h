// String comparison for sorting, as the program's locale collates: Chinese
// (simplified) by pinyin, Latin letters in dictionary order. Lists, combo
// boxes and the program sort through these.
#pragma once

#include <string_view>

#include "platform/win/types.h"

typedef DWORD LCID;

#define LOCALE_INVARIANT 0x007F
#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800

#define NORM_IGNORECASE 0x00000001
#define NORM_IGNORENONSPACE 0x00000002
#define NORM_IGNORESYMBOLS 0x00000004
#define SORT_DIGITSASNUMBERS 0x00000008
#define LINGUISTIC_IGNORECASE 0x00000010
#define NORM_IGNOREKANATYPE 0x00010000
#define NORM_IGNOREWIDTH 0x00020000
#define SORT_STRINGSORT 0x00001000

#ifndef ERROR_INVALID_FLAGS
#define ERROR_INVALID_FLAGS 1004L
#endif

#define CSTR_LESS_THAN 1
#define CSTR_EQUAL 2
#define CSTR_GREATER_THAN 3

// CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN; 0 with ERROR_INVALID_PARAMETER
// for a null string or a length below -1, ERROR_INVALID_FLAGS for flags it
// does not know. A length of -1 reads up to the terminating zero. The user
// and system default locales are the program's, Chinese (0x0804) unless
// set; LOCALE_INVARIANT collates without a language.
int CompareStringW(LCID Locale, DWORD dwCmpFlags, LPCWSTR lpString1, int cchCount1, LPCWSTR lpString2,
                   int cchCount2);
// <0, 0 or >0 as CompareStringW in the user's locale (case counts, after the
// letters: "a" < "A" < "b"); a null string sorts before every other.
int lstrcmpW(LPCWSTR lpString1, LPCWSTR lpString2);
// The same, ignoring case.
int lstrcmpiW(LPCWSTR lpString1, LPCWSTR lpString2);
inline int lstrcmp(LPCWSTR a, LPCWSTR b) { return lstrcmpW(a, b); }
inline int lstrcmpi(LPCWSTR a, LPCWSTR b) { return lstrcmpiW(a, b); }

namespace ui {

// The locale LOCALE_USER_DEFAULT and LOCALE_SYSTEM_DEFAULT stand for
// (0x0804 unless set: the program was written for simplified Chinese).
LCID GetProgramLocale();
void SetProgramLocale(LCID locale);

// <0, 0 or >0 as lstrcmpW compares, for UTF-16 text: the database layer sorts
// names people read with it (SQLite hands a collation UTF-16 text).
int CompareProgramText(std::u16string_view a, std::u16string_view b);

}  // namespace ui
