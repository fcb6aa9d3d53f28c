// PLACEHOLDER: replaced by the floating message's implementation.
#include "cashier/ui/float_msg.h"

BEGIN_MESSAGE_MAP(CWndMyFloatMsg, CWndFloatMsg)
END_MESSAGE_MAP()

CWndMyFloatMsg::CWndMyFloatMsg() = default;
void CWndMyFloatMsg::UpdateMessage(LPCWSTR lpszMsg) { CWndFloatMsg::UpdateMessage(lpszMsg); }
int CWndMyFloatMsg::OnCreate(LPCREATESTRUCTW) { return 0; }
