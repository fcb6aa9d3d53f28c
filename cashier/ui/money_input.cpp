#include "cashier/ui/money_input.h"

#include "foundation/helpers/money_helpers.h"
#include "platform/afx/win/app.h"
#include "platform/afx/win/ddx.h"

namespace {

bool Blank(wchar_t c) { return c == L' ' || c == L'\t'; }
bool Digit(wchar_t c) { return c >= L'0' && c <= L'9'; }

}  // namespace

PelkMoneyRead PelkReadMoneyUpTo(LPCTSTR text, LONGLONG max, UINT& fen) {
  const wchar_t* p = text != nullptr ? text : L"";
  while (Blank(*p)) ++p;
  LONGLONG value = 0;
  bool tooLarge = false;
  int digits = 0;
  for (; Digit(*p); ++p, ++digits) {
    // Past the bound the digits are still checked, the value no longer grown.
    if (!tooLarge) value = value * 10 + (*p - L'0');
    if (value > max / 100) tooLarge = true;
  }
  const bool point = *p == L'.';
  int decimals = 0;
  if (point) {
    for (++p; Digit(*p); ++p, ++decimals)
      if (decimals < 2) value = value * 10 + (*p - L'0');
  }
  while (Blank(*p)) ++p;
  if (*p != L'\0' || (point && digits + decimals == 0)) return PelkMoneyRead::kNotAmount;
  if (tooLarge) return PelkMoneyRead::kTooLarge;
  if (decimals > 2) return PelkMoneyRead::kNotAmount;
  for (int i = decimals; i < 2; ++i) value *= 10;
  if (value > max) return PelkMoneyRead::kTooLarge;
  fen = static_cast<UINT>(value);
  return PelkMoneyRead::kOk;
}

PelkMoneyRead PelkReadMoney(LPCTSTR text, UINT& fen) { return PelkReadMoneyUpTo(text, kPelkMaxFen, fen); }

CString PelkMoneyRefusal(PelkMoneyRead read) {
  if (read == PelkMoneyRead::kTooLarge) {
    CString most, text;
    text.Format(L"金额不能超过%s元", PELKFormatPrice(kPelkMaxFen, most));
    return text;
  }
  return L"请输入正确的金额（最多两位小数）";
}

void DDX_Money(CDataExchange* pDX, int nIDC, UINT& fen) {
  if (pDX->m_bFailed) return;
  HWND edit = pDX->PrepareEditCtrl(nIDC);
  if (edit == nullptr) return;
  if (!pDX->m_bSaveAndValidate) {
    CString text;
    ::SetWindowTextW(edit, PELKFormatPrice(fen, text));
    return;
  }
  CString text;
  const int length = ::GetWindowTextLengthW(edit);
  const int copied = ::GetWindowTextW(edit, text.GetBuffer(length + 1), length + 1);
  text.ReleaseBuffer(copied);
  UINT read = 0;
  const PelkMoneyRead result = PelkReadMoney(text, read);
  if (result != PelkMoneyRead::kOk) {
    AfxMessageBox(PelkMoneyRefusal(result), MB_ICONEXCLAMATION);
    pDX->Fail();
    return;
  }
  fen = read;
}
