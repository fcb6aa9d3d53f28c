/*
 * Moves values between a dialog's controls and the variables behind them, in the direction
 * m_bSaveAndValidate gives, and checks them on the way back. A DDX_ function finds its control
 * through PrepareCtrl or PrepareEditCtrl, which also record it in the CDataExchange; a DDV_
 * function then judges the value, so it must directly follow the DDX_ call of its control. A
 * refusal shows a message and calls Fail, which sets m_bFailed and returns to the control. Nothing
 * is thrown: later calls still run but return at once on m_bFailed, and variables already saved
 * keep their new values.
 */
#include "platform/afx/win/ddx.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/afx/win/app.h"

namespace {

// The reasons a value is refused, in the till's language.
constexpr wchar_t kParseInt[] = L"请输入一个整数。";
constexpr wchar_t kParseUInt[] = L"请输入一个正整数。";
constexpr wchar_t kParseReal[] = L"请输入一个数字。";
// The placeholders of the range texts must match the arguments CheckRange passes: two 64-bit
// integers here, minimum first. In the real-number text each %.*g takes an int precision before
// its double.
constexpr wchar_t kRangeInt[] = L"请输入一个介于 %I64d 和 %I64d 之间的整数。";
constexpr wchar_t kRangeUInt[] = L"请输入一个介于 %I64u 和 %I64u 之间的正整数。";
constexpr wchar_t kRangeReal[] = L"请输入一个介于 %.*g 和 %.*g 之间的数字。";
constexpr wchar_t kRangeDate[] = L"请输入一个介于 %s 和 %s 之间的日期。";
constexpr wchar_t kMaxChars[] = L"输入的字符不能超过 %d 个。";

// The message comes first, so the focus and selection that Fail sets are in place once the user
// has closed the box.
void Refuse(CDataExchange* pDX, LPCWSTR reason) {
  AfxMessageBox(reason, MB_ICONEXCLAMATION);
  pDX->Fail();
}

CString WindowText(HWND hWnd) {
  CString text;
  const int length = ::GetWindowTextLengthW(hWnd);
  LPWSTR buffer = text.GetBuffer(length + 1);
  const int copied = ::GetWindowTextW(hWnd, buffer, length + 1);
  // The length asked for beforehand may be larger than the text really copied, so the string is
  // cut to the copied count.
  text.ReleaseBuffer(copied);
  return text;
}

// Sets the text only when it differs, so an unchanged control does not flicker.
void SetTextIfChanged(HWND hWnd, LPCWSTR text) {
  if (WindowText(hWnd) != text) ::SetWindowTextW(hWnd, text);
}

// The text without the blanks and tabs around it, as ASCII; false when a
// character is not ASCII (no number then).
bool TrimmedAscii(const CString& text, std::string* out) {
  std::wstring s(static_cast<LPCWSTR>(text));
  const size_t first = s.find_first_not_of(L" \t");
  // Blank text is a failure too. A true answer therefore promises at least one character, which
  // lets the parsers look at the first one without a length check.
  if (first == std::wstring::npos) return false;
  const size_t last = s.find_last_not_of(L" \t");
  out->clear();
  for (size_t i = first; i <= last; ++i) {
    // The test must precede the narrowing cast: U+0131, cut to one byte, would become 0x31, the
    // digit 1.
    if (s[i] > 0x7F) return false;
    out->push_back(static_cast<char>(s[i]));
  }
  return true;
}

// Decimal integers with an optional sign; values that do not fit are
// refused rather than clamped.
bool ParseSigned(const CString& text, long long minimum, long long maximum, long long* value) {
  std::string s;
  if (!TrimmedAscii(text, &s)) return false;
  const char* begin = s.data();
  const bool plus = *begin == '+';
  if (plus) ++begin;
  // from_chars takes a minus but no plus, so the plus is skipped by hand. Without this test "+-5"
  // would then be read as -5.
  if (plus && *begin == '-') return false;
  long long parsed = 0;
  const auto [end, error] = std::from_chars(begin, s.data() + s.size(), parsed, 10);
  // Parsing has to reach the end of the text: "12a" stops after "12" and is refused. A number too
  // large for long long is reported through error.
  if (error != std::errc() || end != s.data() + s.size()) return false;
  if (parsed < minimum || parsed > maximum) return false;
  *value = parsed;
  return true;
}

// For an unsigned type from_chars accepts no minus, so "-1" is refused instead of wrapping to a
// huge value. One leading plus is dropped; "++5" fails on the second.
bool ParseUnsigned(const CString& text, unsigned long long maximum, unsigned long long* value) {
  std::string s;
  if (!TrimmedAscii(text, &s)) return false;
  const char* begin = s.data();
  if (*begin == '+') ++begin;
  unsigned long long parsed = 0;
  const auto [end, error] = std::from_chars(begin, s.data() + s.size(), parsed, 10);
  if (error != std::errc() || end != s.data() + s.size() || parsed > maximum) return false;
  *value = parsed;
  return true;
}

// A plain decimal number ("12.345", "-1e3", ".5"), whatever the locale; no
// infinities, no NaN, no hexadecimal.
bool ParseReal(const CString& text, double* value) {
  std::string s;
  if (!TrimmedAscii(text, &s)) return false;
  // The text's form is checked by hand first, because from_chars would also accept words such as
  // "inf" and "nan". For "-1e3" the scan passes the sign, counts one digit, then finds one
  // exponent digit and ends at the end of the text.
  size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  // Digits on either side of the point count together, so "5." and ".5" pass while "." and "-" do
  // not.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exponent = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++exponent;
    // An "e" needs digits after it, so "1e" and "1e+" are refused.
    if (exponent == 0) return false;
  }
  if (i != s.size()) return false;
  // The scan allowed a leading plus, which from_chars does not take; a minus stays for it to read.
  const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
  double parsed = 0;
  const auto [end, error] = std::from_chars(begin, s.data() + s.size(), parsed, std::chars_format::general);
  if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(parsed)) return false;
  *value = parsed;
  return true;
}

// The limits of T are applied before the cast, so nothing is cut off: "40000" for a short is
// refused, not stored as -25536. After a refusal the variable keeps its old value.
template <class T>
void ExchangeSigned(CDataExchange* pDX, int nIDC, T& value) {
  if (pDX->m_bFailed) return;
  HWND control = pDX->PrepareEditCtrl(nIDC);
  if (control == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    long long parsed = 0;
    if (!ParseSigned(WindowText(control), std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                     &parsed))
      return Refuse(pDX, kParseInt);
    value = static_cast<T>(parsed);
  } else {
    CString text;
    // The value is widened to match %I64d; a bare short or int would be passed with the wrong size
    // for that format.
    text.Format(L"%I64d", static_cast<long long>(value));
    SetTextIfChanged(control, text);
  }
}

// The unsigned counterpart of ExchangeSigned: for a BYTE, "255" is stored and "256" refused,
// leaving the variable unchanged.
template <class T>
void ExchangeUnsigned(CDataExchange* pDX, int nIDC, T& value) {
  if (pDX->m_bFailed) return;
  HWND control = pDX->PrepareEditCtrl(nIDC);
  if (control == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    unsigned long long parsed = 0;
    if (!ParseUnsigned(WindowText(control), std::numeric_limits<T>::max(), &parsed))
      return Refuse(pDX, kParseUInt);
    value = static_cast<T>(parsed);
  } else {
    CString text;
    text.Format(L"%I64u", static_cast<unsigned long long>(value));
    SetTextIfChanged(control, text);
  }
}

template <class T>
void ExchangeReal(CDataExchange* pDX, int nIDC, T& value, int digits) {
  if (pDX->m_bFailed) return;
  HWND control = pDX->PrepareEditCtrl(nIDC);
  if (control == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    double parsed = 0;
    // A float refuses what it cannot hold rather than becoming infinite.
    if (!ParseReal(WindowText(control), &parsed) ||
        std::fabs(parsed) > static_cast<double>(std::numeric_limits<T>::max()))
      return Refuse(pDX, kParseReal);
    value = static_cast<T>(parsed);
  } else {
    CString text;
    // At most the given number of significant digits is shown. With 6 for a float, 0.1f appears as
    // 0.1 and not as 0.100000001490116; longer values appear rounded.
    text.Format(L"%.*g", digits, static_cast<double>(value));
    SetTextIfChanged(control, text);
  }
}

// Runs only when saving, after the DDX_ call has stored the value. It receives a copy, so a
// refused number stays in the variable and only m_bFailed tells the caller. Both bounds are
// allowed values.
template <class T>
void CheckRange(CDataExchange* pDX, T value, T minimum, T maximum) {
  if (pDX->m_bFailed || !pDX->m_bSaveAndValidate) return;
  // Written as a test for being inside, so a NaN, for which both comparisons are false, is
  // refused.
  if (value >= minimum && value <= maximum) return;
  CString reason;
  if constexpr (std::is_floating_point_v<T>) {
    const int digits = std::is_same_v<T, float> ? FLT_DIG : DBL_DIG;
    reason.Format(kRangeReal, digits, static_cast<double>(minimum), digits, static_cast<double>(maximum));
  } else if constexpr (std::is_signed_v<T>) {
    reason.Format(kRangeInt, static_cast<long long>(minimum), static_cast<long long>(maximum));
  } else {
    reason.Format(kRangeUInt, static_cast<unsigned long long>(minimum),
                  static_cast<unsigned long long>(maximum));
  }
  Refuse(pDX, reason);
}

}  // namespace

// Records the control for a later Fail or DDV_MaxChars. A missing control fails the exchange
// without a message and leaves the earlier record in place.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND control = m_pDlgWnd != nullptr ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
  if (control == nullptr) {
    // A program error: the dialog has no such control. Nothing is exchanged.
    m_bFailed = TRUE;
    return nullptr;
  }
  m_idLastControl = nIDC;
  m_bEditLastControl = FALSE;
  return control;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND control = PrepareCtrl(nIDC);
  // PrepareCtrl clears the flag, so it can be set only after that call.
  if (control != nullptr) m_bEditLastControl = TRUE;
  return control;
}

void CDataExchange::Fail() {
  m_bFailed = TRUE;
  // Focus moves only when saving, and only if a control has been recorded; otherwise the failure
  // is just the flag.
  if (!m_bSaveAndValidate || m_idLastControl == 0 || m_pDlgWnd == nullptr) return;
  HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl);
  if (control == nullptr) return;
  ::SetFocus(control);
  // The range 0 to -1 selects the whole text, so typing replaces the refused entry.
  if (m_bEditLastControl) ::SendMessageW(control, EM_SETSEL, 0, -1);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  if (pDX->m_bFailed) return;
  HWND control = pDX->PrepareEditCtrl(nIDC);
  if (control == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    value = WindowText(control);
  } else {
    SetTextIfChanged(control, value);
  }
}

// A BYTE is exchanged as a number, not a character: 65 appears as "65".
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { ExchangeUnsigned(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { ExchangeSigned(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeSigned(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { ExchangeUnsigned(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, LONGLONG& value) { ExchangeSigned(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, ULONGLONG& value) { ExchangeUnsigned(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { ExchangeReal(pDX, nIDC, value, FLT_DIG); }
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { ExchangeReal(pDX, nIDC, value, DBL_DIG); }

// The value is the button's check state: 0 unchecked, 1 checked, 2 indeterminate for a three-state
// box.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  if (pDX->m_bFailed) return;
  HWND control = pDX->PrepareCtrl(nIDC);
  if (control == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
  } else {
    ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
  }
}

// Maps a group of radio buttons to the zero-based index of the checked one. Saving gives -1 when
// none is checked, and loading -1 unchecks them all. The walk follows the dialog's z-order, so
// reordering controls changes the numbers.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  if (pDX->m_bFailed) return;
  HWND control = pDX->PrepareCtrl(nIDC);
  if (control == nullptr) return;
  if (pDX->m_bSaveAndValidate) value = -1;
  // The group runs from nIDC to the next control with WS_GROUP.
  int index = 0;
  // The group test comes after the step to the next control, since the first button normally
  // carries WS_GROUP itself and would end the loop at once.
  do {
    // Other controls within the group are passed over without using up an index: with a button, a
    // label and a button, the second button is 1.
    if (::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
      if (pDX->m_bSaveAndValidate) {
        if (::SendMessageW(control, BM_GETCHECK, 0, 0) != BST_UNCHECKED) value = index;
      } else {
        ::SendMessageW(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
      }
      ++index;
    }
    control = ::GetWindow(control, GW_HWNDNEXT);
  } while (control != nullptr && (::GetWindowLongW(control, GWL_STYLE) & WS_GROUP) == 0);
}

// With no selection the index is saved as -1 (CB_ERR); loading -1 clears the selection.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  if (pDX->m_bFailed) return;
  HWND control = pDX->PrepareCtrl(nIDC);
  if (control == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    index = static_cast<int>(::SendMessageW(control, CB_GETCURSEL, 0, 0));
  } else {
    ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

namespace {

// The combo box's text: the edit's, or the selected item's for a drop list.
CString ComboText(HWND control) {
  const auto style = static_cast<DWORD>(::GetWindowLongW(control, GWL_STYLE));
  // The combo box kind is a number in the low bits, not a set of flags: CBS_DROPDOWNLIST is 3,
  // which contains the bits of CBS_SIMPLE (1) and CBS_DROPDOWN (2), so the masked value is
  // compared whole.
  if ((style & 0x0F) == CBS_DROPDOWNLIST) {
    const auto selected = ::SendMessageW(control, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR) return CString();
    const auto length = ::SendMessageW(control, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
    if (length == CB_ERR) return CString();
    CString text;
    // The reported length leaves out the terminating nul, hence the extra character.
    LPWSTR buffer = text.GetBuffer(static_cast<int>(length) + 1);
    ::SendMessageW(control, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer(static_cast<int>(length));
    return text;
  }
  return WindowText(control);
}

void ExchangeComboString(CDataExchange* pDX, int nIDC, CString& value, UINT findMessage) {
  if (pDX->m_bFailed) return;
  HWND control = pDX->PrepareEditCtrl(nIDC);
  if (control == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    value = ComboText(control);
    return;
  }
  // Starting at -1 searches the list from its first item.
  const auto found = ::SendMessageW(control, findMessage, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(value)));
  if (found != CB_ERR) {
    ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
  } else {
    SetTextIfChanged(control, value);  // a drop list ignores it
  }
}

}  // namespace

// On loading, the first item that begins with the value is selected, ignoring case: "Ann" may
// select "Annette", and the next save then stores "Annette".
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  ExchangeComboString(pDX, nIDC, value, CB_FINDSTRING);
}

// Only an item equal to the whole value, case aside, is selected.
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  ExchangeComboString(pDX, nIDC, value, CB_FINDSTRINGEXACT);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  if (pDX->m_bFailed) return;
  HWND control = pDX->PrepareCtrl(nIDC);
  if (control == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    index = static_cast<int>(::SendMessageW(control, LB_GETCURSEL, 0, 0));
  } else {
    ::SendMessageW(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
  if (pDX->m_bFailed) return;
  HWND control = pDX->PrepareCtrl(nIDC);
  if (control == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    // Emptied first, so a list without a selection saves an empty string and not the previous
    // value.
    value.Empty();
    const auto selected = ::SendMessageW(control, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR) return;
    const auto length = ::SendMessageW(control, LB_GETTEXTLEN, static_cast<WPARAM>(selected), 0);
    LPWSTR buffer = value.GetBuffer(static_cast<int>(length) + 1);
    ::SendMessageW(control, LB_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(buffer));
    value.ReleaseBuffer(static_cast<int>(length));
  } else {
    // Finds and selects in one message, by beginning and ignoring case. When nothing matches, the
    // old selection is cleared so that it does not pass for the value.
    const auto found = ::SendMessageW(control, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(value)));
    if (found == LB_ERR) ::SendMessageW(control, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
}

// The position is limited to the scroll bar's range, so the range must be set before the value is
// loaded.
void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value) {
  if (pDX->m_bFailed) return;
  HWND control = pDX->PrepareCtrl(nIDC);
  if (control == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    value = ::GetScrollPos(control, SB_CTL);
  } else {
    ::SetScrollPos(control, SB_CTL, value, TRUE);
  }
}

// As with the scroll bar, the control's range must be set before loading, or the position is
// clipped to the old range.
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value) {
  if (pDX->m_bFailed) return;
  HWND control = pDX->PrepareCtrl(nIDC);
  if (control == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessageW(control, TBM_GETPOS, 0, 0));
  } else {
    ::SendMessageW(control, TBM_SETPOS, TRUE, value);
  }
}

namespace {

// Shared by the picker and the calendar, whose answers clash: GDT_VALID is 0, which from a
// calendar means failure. pickerFlags chooses the test. When loading, a time that cannot be
// converted leaves the control alone.
void ExchangeTime(CDataExchange* pDX, int nIDC, CTime& value, UINT getMessage, UINT setMessage,
                  bool pickerFlags) {
  if (pDX->m_bFailed) return;
  HWND control = pDX->PrepareCtrl(nIDC);
  if (control == nullptr) return;
  SYSTEMTIME st{};
  if (pDX->m_bSaveAndValidate) {
    const auto answer = ::SendMessageW(control, getMessage, 0, reinterpret_cast<LPARAM>(&st));
    // A picker answers GDT_VALID; a calendar answers non-zero. Anything else
    // (no date chosen) leaves the member as it was.
    const bool valid = pickerFlags ? answer == GDT_VALID : answer != 0;
    if (valid) value = CTime(st);
  } else if (value.GetAsSystemTime(st)) {
    ::SendMessageW(control, setMessage, pickerFlags ? GDT_VALID : 0, reinterpret_cast<LPARAM>(&st));
  }
}

}  // namespace

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value) {
  ExchangeTime(pDX, nIDC, value, DTM_GETSYSTEMTIME, DTM_SETSYSTEMTIME, true);
}

// The CTime starts from the variable, so when no date is chosen the write-back returns the same
// value.
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, __time64_t& value) {
  CTime time(value);
  DDX_DateTimeCtrl(pDX, nIDC, time);
  value = time.GetTime();
}

void DDX_MonthCalCtrl(CDataExchange* pDX, int nIDC, CTime& value) {
  ExchangeTime(pDX, nIDC, value, MCM_GETCURSEL, MCM_SETCURSEL, false);
}

// Works in both directions but attaches only once: with a window already attached it returns
// before PrepareCtrl, so the recorded control is still that of an earlier call.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (pDX->m_bFailed || rControl.m_hWnd != nullptr) return;
  HWND control = pDX->PrepareCtrl(nIDC);
  if (control == nullptr) return;
  if (!rControl.SubclassWindow(control)) pDX->m_bFailed = TRUE;  // already another object's
}

// Loading sets a typing limit on the edit recorded last. That limit does not bind text set by the
// program, so the length is checked again on saving.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (pDX->m_bFailed) return;
  if (!pDX->m_bSaveAndValidate) {
    // The edit itself stops the typing at the limit.
    if (pDX->m_idLastControl != 0 && pDX->m_bEditLastControl && pDX->m_pDlgWnd != nullptr) {
      ::SendDlgItemMessageW(pDX->m_pDlgWnd->m_hWnd, pDX->m_idLastControl, EM_LIMITTEXT,
                            static_cast<WPARAM>(nChars), 0);
    }
    return;
  }
  if (value.GetLength() <= nChars) return;
  CString reason;
  reason.Format(kMaxChars, nChars);
  Refuse(pDX, reason);
}

void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
  CheckRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) {
  CheckRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  CheckRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxLong(CDataExchange* pDX, LONG value, LONG minVal, LONG maxVal) {
  CheckRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  CheckRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
  CheckRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxLongLong(CDataExchange* pDX, LONGLONG value, LONGLONG minVal, LONGLONG maxVal) {
  CheckRange(pDX, value, minVal, maxVal);
}
// The bounds in the message are printed with 6 significant digits, against 15 for a double.
void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal) {
  CheckRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal) {
  CheckRange(pDX, value, minVal, maxVal);
}

// A null bound leaves that side open and appears as "-" in the message. Values equal to a bound
// are accepted.
void DDV_MinMaxDateTime(CDataExchange* pDX, CTime& refValue, const CTime* refMinRange,
                        const CTime* refMaxRange) {
  if (pDX->m_bFailed || !pDX->m_bSaveAndValidate) return;
  const bool below = refMinRange != nullptr && refValue < *refMinRange;
  const bool above = refMaxRange != nullptr && refValue > *refMaxRange;
  if (!below && !above) return;
  const CString low = refMinRange != nullptr ? refMinRange->Format(L"%Y-%m-%d") : CString(L"-");
  const CString high = refMaxRange != nullptr ? refMaxRange->Format(L"%Y-%m-%d") : CString(L"-");
  CString reason;
  reason.Format(kRangeDate, static_cast<LPCWSTR>(low), static_cast<LPCWSTR>(high));
  Refuse(pDX, reason);
}
