/*
 * Skins the message panel when its window is created and writes each new text into a skin element.
 * A file-level pointer lets the rest of the program reach the panel; the setter stores it and
 * frees nothing.
 */
#include "cashier/ui/float_msg.h"

#include "cashier/base/till_skin.h"
#include "cashier/skin_ids/wnd_float_msg_ids.h"
#include "cashier/ui/ui_log.h"
#include "skin/api/element_exports.h"
#include "skin/api/engine_exports.h"

namespace ids = cashier::skin_ids::wnd_float_msg;

BEGIN_MESSAGE_MAP(CWndMyFloatMsg, CWndFloatMsg)
ON_WM_CREATE()
END_MESSAGE_MAP()

CWndMyFloatMsg::CWndMyFloatMsg() = default;

int CWndMyFloatMsg::OnCreate(LPCREATESTRUCTW lpCreateStruct) {
  if (CWndFloatMsg::OnCreate(lpCreateStruct) == -1) return -1;
  void* skin = m_pSkin != nullptr ? m_pSkin : GetCashierSkin();
  const int code = qvsSkinWindow(skin, m_hWnd, QVS_CTLTYPE_OTHER, ids::kWindow, 1, 1);
  // A failure here is only logged, since returning -1 would make the creation of the window fail.
  if (code != 0) {
    UI_LOG('e', L"CWndMyFloatMsg", "CWndMyFloatMsg::OnCreate", L"skin window %s failed:ret=%d", ids::kWindow,
           code);
  }
  return 0;
}

void CWndMyFloatMsg::UpdateMessage(LPCWSTR lpszMsg) {
  qvsSetElementText(m_hWnd, nullptr, ids::kMessage, lpszMsg != nullptr ? lpszMsg : L"", nullptr, 0);
}

namespace {

CWndMyFloatMsg* g_floatMsg = nullptr;

}  // namespace

CWndMyFloatMsg* GetTillFloatMsg() { return g_floatMsg; }

void SetTillFloatMsg(CWndMyFloatMsg* pWnd) { g_floatMsg = pWnd; }
