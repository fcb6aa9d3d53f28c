// The dialog item helpers: text, numbers and buttons by control id.
#include <cwctype>
#include <string>

#include "platform/ui/windows_ui.h"

UINT GetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPWSTR lpString, int cchMax) {
  // Emptied first, so a missing control leaves an empty string in the buffer and not its old
  // contents.
  if (lpString != nullptr && cchMax > 0) lpString[0] = L'\0';
  HWND item = ::GetDlgItem(hDlg, nIDDlgItem);
  if (item == nullptr) return 0;
  return static_cast<UINT>(::GetWindowTextW(item, lpString, cchMax));
}

BOOL SetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPCWSTR lpString) {
  HWND item = ::GetDlgItem(hDlg, nIDDlgItem);
  return item != nullptr && ::SetWindowTextW(item, lpString);
}

// Accepts white space, a minus sign if bSigned, digits, and white space again; other text returns
// 0. As 0 is also a valid number, only lpTranslated tells the two apart.
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned) {
  // Cleared up front so that each early return below reports failure.
  if (lpTranslated != nullptr) *lpTranslated = FALSE;
  HWND item = ::GetDlgItem(hDlg, nIDDlgItem);
  if (item == nullptr) return 0;
  const int length = ::GetWindowTextLengthW(item);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  ::GetWindowTextW(item, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  size_t i = 0;
  while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i]))) ++i;
  bool negative = false;
  if (bSigned && i < text.size() && text[i] == L'-') {
    negative = true;
    ++i;
  }
  const size_t digitsAt = i;
  unsigned long long value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + static_cast<unsigned>(text[i] - L'0');
    // Testing after each digit keeps the 64-bit value from overflowing however long the text is.
    if (value > 0xFFFFFFFFull) return 0;  // too large
  }
  while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i]))) ++i;
  // Rejects text without digits and text with leftovers: "12a" stops at index 2 of 3.
  if (i == digitsAt || i != text.size()) return 0;
  // The negative range reaches one further: "-2147483648" passes, "2147483648" doesn't.
  if (bSigned && value > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
  if (lpTranslated != nullptr) *lpTranslated = TRUE;
  const auto result = static_cast<UINT>(value);
  // Negating as unsigned avoids signed overflow for 0x80000000; "-5" returns 0xFFFFFFFB.
  return negative ? static_cast<UINT>(0u - result) : result;
}

BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned) {
  // The same bits read two ways: 0xFFFFFFFF becomes "-1" when signed and "4294967295" otherwise.
  const std::wstring text =
      bSigned ? std::to_wstring(static_cast<int>(uValue)) : std::to_wstring(static_cast<unsigned>(uValue));
  return SetDlgItemTextW(hDlg, nIDDlgItem, text.c_str());
}

BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
  HWND item = ::GetDlgItem(hDlg, nIDButton);
  if (item == nullptr) return FALSE;
  ::SendMessageW(item, BM_SETCHECK, uCheck, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int nIDButton) {
  HWND item = ::GetDlgItem(hDlg, nIDButton);
  return item == nullptr ? 0 : static_cast<UINT>(::SendMessageW(item, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  if (nIDFirstButton > nIDLastButton) return FALSE;
  // Ids without a control are skipped, so gaps in the range are allowed. An nIDCheckButton outside
  // the range clears the whole group.
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
    HWND item = ::GetDlgItem(hDlg, id);
    if (item != nullptr)
      ::SendMessageW(item, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

LRESULT SendDlgItemMessageW(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam) {
  HWND item = ::GetDlgItem(hDlg, nIDDlgItem);
  // A missing control answers 0, which the caller can't tell from a control that returned 0.
  return item == nullptr ? 0 : ::SendMessageW(item, Msg, wParam, lParam);
}
