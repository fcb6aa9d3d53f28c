/*
 * Turns edit text into fen or a refusal message, where an empty string means accepted. DDX_Money
 * runs both directions for a dialog field and reads through PelkAmountRefusal, the same check
 * other callers use.
 */
#include "cashier/ui/money_input.h"

#include "platform/afx/win/app.h"
#include "platform/afx/win/ddx.h"

namespace {

CString EditText(HWND edit) {
  CString text;
  const int length = ::GetWindowTextLengthW(edit);
  // The count actually copied sets the string's length, as the length asked for beforehand can be
  // larger than the text.
  const int copied = ::GetWindowTextW(edit, text.GetBuffer(length + 1), length + 1);
  text.ReleaseBuffer(copied);
  return text;
}

}  // namespace

CString PelkMoneyRefusal(PELK_PRICE_READ read) {
  if (read == PELK_PRICE_TOO_LARGE) {
    CString most, text;
    text.Format(L"金额不能超过%s元", PELKFormatPrice(kPelkMaxFen, most));
    return text;
  }
  // Any result other than too large ends here, even PELK_PRICE_TAKEN, so call this only after a
  // refusal.
  return L"请输入正确的金额（最多两位小数）";
}

CString PelkAmountRefusal(LPCWSTR text, DWORD& fen) {
  DWORD read = 0;
  const PELK_PRICE_READ result = PELKReadPrice(text, read);
  if (result != PELK_PRICE_TAKEN) return PelkMoneyRefusal(result);
  fen = read;
  return CString();
}

CString PelkTypingAmountRefusal(LPCWSTR text, DWORD& fen) {
  CString typed(text != nullptr ? text : L"");
  typed.Trim();
  // Spaces around the point are ignored: " . " also gives 0.
  if (typed == L".") {
    fen = 0;
    return CString();
  }
  return PelkAmountRefusal(text, fen);
}

void DDX_Money(CDataExchange* pDX, int nIDC, UINT& fen) {
  if (pDX->m_bFailed) return;
  HWND edit = pDX->PrepareEditCtrl(nIDC);
  if (edit == nullptr) return;
  if (!pDX->m_bSaveAndValidate) {
    CString text;
    PELKFormatPrice(fen, text);
    // Written only when it differs: the caret of an edit being typed in stays.
    if (EditText(edit) != text) ::SetWindowTextW(edit, text);
    return;
  }
  DWORD read = 0;
  const CString why = PelkAmountRefusal(EditText(edit), read);
  if (!why.IsEmpty()) {
    AfxMessageBox(why, MB_ICONEXCLAMATION);
    pDX->Fail();
    return;
  }
  fen = read;
}
