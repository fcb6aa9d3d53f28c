// Small text helpers of the skin engine: a code-page converter and the
// hexadecimal colour and byte decoders.
#pragma once

#include <memory>

#include "platform/win/types.h"

typedef DWORD COLORREF;

class CQVCodeConv {
 public:
  // 0 is the ANSI code page, 65001 UTF-8.
  explicit CQVCodeConv(UINT codePage = 0);
  virtual ~CQVCodeConv() = default;
  CQVCodeConv(const CQVCodeConv&) = delete;
  CQVCodeConv& operator=(const CQVCodeConv&) = delete;

  // New text the caller frees with delete[]; null when it cannot be converted.
  wchar_t* ToWide(const char* text) const;
  // Characters without a mapping become the code page's default character.
  char* ToMultiByte(const wchar_t* text) const;
  // Keeps a copy of the text and its multibyte form.
  void SetText(const wchar_t* text);
  const wchar_t* GetWide() const { return m_wide.get(); }
  const char* GetMultiByte() const { return m_multi.get(); }

 private:
  UINT m_codePage;
  std::unique_ptr<wchar_t[]> m_wide;
  std::unique_ptr<char[]> m_multi;
};

// A Windows colour (red in the low byte) from six digits RRGGBB, or from eight
// AARRGGBB when the text is longer than seven characters (alpha dropped).
COLORREF QvParseHexColor(const char* text);
// Right-aligned bytes from hexadecimal digits; returns the index of the first
// byte written. Characters that are not digits count as -1.
int QvHexToBytes(const char* digits, int digitCount, BYTE* out, int outLength);
