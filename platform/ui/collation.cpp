// Collation through ICU: its Chinese tailoring orders Han characters by
// pinyin, as the system the program was written for sorts them. A collator
// per thread and kind of comparison, made on first use.
#include "platform/ui/collation.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <atomic>
#include <cwchar>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

std::atomic<LCID> g_programLocale{0x0804};

constexpr DWORD kKnownFlags = NORM_IGNORECASE | NORM_IGNORENONSPACE | NORM_IGNORESYMBOLS |
                              SORT_DIGITSASNUMBERS | LINGUISTIC_IGNORECASE | NORM_IGNOREKANATYPE |
                              NORM_IGNOREWIDTH | SORT_STRINGSORT;

// The ICU locale of a Windows locale id: the language by its primary id.
const char* IcuLocale(LCID locale) {
  if (locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT || locale == 0)
    locale = g_programLocale.load();
  if (locale == LOCALE_INVARIANT) return "";
  switch (locale & 0x3FF) {
    case 0x04:
      return (locale >> 10) == 2 ? "zh@collation=pinyin" : "zh_Hant@collation=stroke";  // 0x0804, 0x0404
    case 0x09: return "en";
    case 0x11: return "ja";
    case 0x12: return "ko";
    default: return "";
  }
}

struct CollatorCloser {
  void operator()(UCollator* c) const { ucol_close(c); }
};
using Collator = std::unique_ptr<UCollator, CollatorCloser>;

// A configured collator, kept per thread (a collator is not to be used by
// two threads at once); null when ICU cannot make one.
UCollator* CollatorFor(const char* locale, DWORD flags) {
  thread_local std::map<std::pair<std::string, DWORD>, Collator> collators;
  auto key = std::make_pair(std::string(locale), flags);
  auto found = collators.find(key);
  if (found != collators.end()) return found->second.get();
  UErrorCode status = U_ZERO_ERROR;
  Collator collator(ucol_open(locale, &status));
  if (U_FAILURE(status)) return nullptr;
  const bool ignoreCase = (flags & (NORM_IGNORECASE | LINGUISTIC_IGNORECASE)) != 0;
  const bool ignoreMarks = (flags & NORM_IGNORENONSPACE) != 0;
  UColAttributeValue strength = UCOL_TERTIARY;
  if (ignoreMarks) {
    strength = UCOL_PRIMARY;
    // Marks go, case stays unless it is ignored too.
    if (!ignoreCase) ucol_setAttribute(collator.get(), UCOL_CASE_LEVEL, UCOL_ON, &status);
  } else if (ignoreCase || (flags & NORM_IGNOREWIDTH) != 0) {
    // Case and width are third-level differences.
    strength = UCOL_SECONDARY;
  }
  ucol_setStrength(collator.get(), strength);
  // Letters and digits before Han characters, as Windows sorts them (ICU's
  // Chinese tailoring would put Han first).
  const int32_t rootOrder = UCOL_REORDER_CODE_NONE;
  ucol_setReorderCodes(collator.get(), &rootOrder, 1, &status);
  if ((flags & NORM_IGNORESYMBOLS) != 0)
    ucol_setAttribute(collator.get(), UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, &status);
  if ((flags & SORT_DIGITSASNUMBERS) != 0)
    ucol_setAttribute(collator.get(), UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
  if (U_FAILURE(status)) return nullptr;
  return collators.emplace(std::move(key), std::move(collator)).first->second.get();
}

std::u16string ToUtf16(LPCWSTR text, int count) {
  const size_t length = count < 0 ? wcslen(text) : static_cast<size_t>(count);
  std::u16string out;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    const auto c = static_cast<char32_t>(text[i]);
    if (c >= 0x10000 && c <= 0x10FFFF) {
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(c > 0x10FFFF ? u'\uFFFD' : static_cast<char16_t>(c));
    }
  }
  return out;
}

// CSTR_*; the ordinal comparison when no collator can be had, so that the
// order stays total.
int Collate(LCID locale, DWORD flags, std::u16string_view a, std::u16string_view b) {
  UCollator* collator = CollatorFor(IcuLocale(locale), flags & ~SORT_STRINGSORT);
  if (collator == nullptr) {
    const int c = a.compare(b);
    return c < 0 ? CSTR_LESS_THAN : c > 0 ? CSTR_GREATER_THAN : CSTR_EQUAL;
  }
  switch (ucol_strcoll(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                       static_cast<int32_t>(b.size()))) {
    case UCOL_LESS: return CSTR_LESS_THAN;
    case UCOL_GREATER: return CSTR_GREATER_THAN;
    default: return CSTR_EQUAL;
  }
}

}  // namespace

namespace ui {

LCID GetProgramLocale() { return g_programLocale.load(); }
void SetProgramLocale(LCID locale) { g_programLocale.store(locale); }

int CompareProgramText(std::u16string_view a, std::u16string_view b) {
  return Collate(LOCALE_USER_DEFAULT, 0, a, b) - CSTR_EQUAL;
}

}  // namespace ui

int CompareStringW(LCID Locale, DWORD dwCmpFlags, LPCWSTR lpString1, int cchCount1, LPCWSTR lpString2,
                   int cchCount2) {
  if (lpString1 == nullptr || lpString2 == nullptr || cchCount1 < -1 || cchCount2 < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if ((dwCmpFlags & ~kKnownFlags) != 0) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  const std::u16string a = ToUtf16(lpString1, cchCount1);
  const std::u16string b = ToUtf16(lpString2, cchCount2);
  return Collate(Locale, dwCmpFlags, a, b);
}

namespace {

int Lstrcmp(LPCWSTR a, LPCWSTR b, DWORD flags) {
  if (a == nullptr || b == nullptr) return a == b ? 0 : a == nullptr ? -1 : 1;
  return CompareStringW(LOCALE_USER_DEFAULT, flags, a, -1, b, -1) - CSTR_EQUAL;
}

}  // namespace

int lstrcmpW(LPCWSTR lpString1, LPCWSTR lpString2) { return Lstrcmp(lpString1, lpString2, 0); }
int lstrcmpiW(LPCWSTR lpString1, LPCWSTR lpString2) { return Lstrcmp(lpString1, lpString2, NORM_IGNORECASE); }
