/*
 * Compares a typed password with the expected one given at construction, and lets the dialog end
 * with IDOK on an exact match only.
 */
#include "cashier/settings/dlg_check_set_pwd.h"

#include "platform/afx/win/ddx.h"

BOOL PelkSamePassword(const CString& entered, const CString& expected) {
  const int length = entered.GetLength();
  const int expectedLength = expected.GetLength();
  // Every entered character is compared with something, so the time tells
  // nothing of where the texts part.
  unsigned diff = static_cast<unsigned>(length ^ expectedLength);
  // The difference in length is already in diff, and OR never clears a bit: "1234" against "123"
  // starts at 4 ^ 3 = 7 and so fails whatever the loop finds. Two empty texts give 0 and match.
  for (int i = 0; i < length; ++i) {
    const wchar_t other = i < expectedLength ? expected[i] : L'\0';
    diff |= static_cast<unsigned>(entered[i] ^ other);
  }
  return diff == 0;
}

CDlgCheckSetPwd::CDlgCheckSetPwd(const CString& expected, CWnd* pParent)
    : CDialog(IDD, pParent), m_strExpected(expected) {}

CDlgCheckSetPwd::~CDlgCheckSetPwd() {
  m_strExpected.Empty();
  m_strEntered.Empty();
}

void CDlgCheckSetPwd::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 1019, m_strEntered);
}

BOOL CDlgCheckSetPwd::OnInitDialog() { return CDialog::OnInitDialog(); }

void CDlgCheckSetPwd::OnOK() {
  if (!UpdateData(TRUE)) return;
  const BOOL same = PelkSamePassword(m_strEntered, m_strExpected);
  m_strEntered.Empty();
  if (same) {
    EndDialog(IDOK);
    return;
  }
  MessageBox(L"密码不正确！");
}
