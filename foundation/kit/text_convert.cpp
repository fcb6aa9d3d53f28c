/*
 * Converts between wide text, the ANSI code page and UTF-8 by way of temporary strings. The two
 * sized calls pass theirs to CopyOut, which fills the caller's buffer; the others use Allocate,
 * which returns a new array. ANSI and UTF-8 reach each other through wide text.
 */
#include "foundation/kit/text_convert.h"

#include <new>
#include <string>

#include "platform/win/codepage.h"

namespace {

template <typename C>
C* Allocate(const std::basic_string<C>& text) {
  C* copy = new (std::nothrow) C[text.size() + 1];
  if (!copy) return nullptr;
  text.copy(copy, text.size());
  copy[text.size()] = 0;
  return copy;
}

template <typename C>
int CopyOut(const std::basic_string<C>& text, C* destination, int size) {
  // The count includes the terminator: "abc" needs 4, so a size of 3 gives 0 and an empty text.
  int needed = static_cast<int>(text.size()) + 1;
  if (!destination) return needed;
  if (size <= 0) return 0;
  if (needed > size) {
    destination[0] = 0;
    return 0;
  }
  text.copy(destination, text.size());
  destination[text.size()] = 0;
  return needed;
}

}  // namespace

// A null source converts as empty text, not as a failure.
int QVWCSToMBS(LPSTR destination, LPCWSTR source, int size) {
  return CopyOut(win::ToAnsi(source ? source : L""), destination, size);
}

int QVMBSToWCS(LPWSTR destination, LPCSTR source, int size) {
  return CopyOut(win::FromAnsi(source ? source : ""), destination, size);
}

LPWSTR QVUtf8ToUnicode(LPCSTR text) { return text ? Allocate(win::FromUtf8(text)) : nullptr; }
LPSTR QVUnicodeToUtf8(LPCWSTR text) { return text ? Allocate(win::ToUtf8(text)) : nullptr; }
LPWSTR QVMbcsToUnicode(LPCSTR text) { return text ? Allocate(win::FromAnsi(text)) : nullptr; }
LPSTR QVUnicodeToMbcs(LPCWSTR text) { return text ? Allocate(win::ToAnsi(text)) : nullptr; }
LPSTR QVMbcsToUtf8(LPCSTR text) { return text ? Allocate(win::ToUtf8(win::FromAnsi(text))) : nullptr; }
LPSTR QVUtf8ToMbcs(LPCSTR text) { return text ? Allocate(win::ToAnsi(win::FromUtf8(text))) : nullptr; }
