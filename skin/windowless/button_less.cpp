// The windowless button: its check state is the skin's "buttonstate", read
// by the element tree through the state bits; clicks check radio buttons and
// toggle check boxes, and a checked radio button unchecks its group.
#include "skin/windowless/button_less.h"

#include <cwchar>
#include <memory>

#include "skin/ctrlskins/button_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/script_hooks.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"

namespace {

constexpr wchar_t kButtonState[] = L"buttonstate";
constexpr int kChecked = 1;
constexpr DWORD kCheckedBit = 0x80;

}  // namespace

std::unique_ptr<CQVSWndless> CQVSButtonLess::CreateCtrl(CQVSSet* set, HWND host, const wchar_t* pxyId,
                                                        UINT id, CQVSWndPxy* parent) {
  return std::make_unique<CQVSButtonLess>(set, host, pxyId, id, parent);
}

int CQVSButtonLess::CreateDispatchPxy() {
  if (m_pDisp == nullptr) m_pDisp = CQVSScriptHooks::Get().MakeProxyObject(QvsScriptKind::kButtonLess, this);
  return 1;
}

void CQVSButtonLess::OnInitSkin() {
  CQVSWndless::OnInitSkin();
  m_pButton = dynamic_cast<CQVSButtonInfo*>(GetSkinCtrl());
}

void CQVSButtonLess::OnPxyInstPropChanged(const wchar_t* property) {
  CQVSWndless::OnPxyInstPropChanged(property);
  if (property == nullptr || m_pButton == nullptr || wcscasecmp(property, kButtonState) != 0) return;
  // The checked look is a state of the tree: it is evaluated again.
  OnPxyStateChanged(0);
  if (m_pButton->m_nSubtype != QVS_BTN_RADIOBUTTON || m_pButton->m_nButtonState != kChecked) return;
  if (CQVSWndPanel* panel = g_qvsWndMang.FindWndPanel(m_hWnd)) panel->UncheckRadioGroup(this);
}

int CQVSButtonLess::SetSkinProp(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return QVS_E_NULLARG;
  CQVSCtrlInst* tree = GetInstance();
  if (wcscasecmp(name, L"text") == 0)
    return tree != nullptr ? tree->SetElementText(L"text", nullptr, value) : QVS_E_NOTFOUND;
  if (wcscasecmp(name, L"icon") == 0)
    return tree != nullptr ? tree->SetInstProp(L"icon", nullptr, L"src", value) : QVS_E_NOTFOUND;
  return CQVSWndless::SetSkinProp(name, value);
}

void CQVSButtonLess::GetPxyStateBits(DWORD* bits) {
  if (bits == nullptr) return;
  CQVSWndless::GetPxyStateBits(bits);
  if (m_pButton != nullptr && m_pButton->m_nButtonState == kChecked) *bits |= kCheckedBit;
}

LRESULT CQVSButtonLess::OnPxyLButtonDown(int x, int y) {
  // Radio buttons only check; a check box toggles, an indeterminate one
  // becoming unchecked.
  const wchar_t* state = nullptr;
  if (m_pButton != nullptr && m_pButton->m_nSubtype == QVS_BTN_RADIOBUTTON)
    state = L"checked";
  else if (m_pButton != nullptr && m_pButton->m_nSubtype == QVS_BTN_CHECKBOX)
    state = m_pButton->m_nButtonState == 0 ? L"checked" : L"unchecked";
  if (state != nullptr) {
    const int code = SetSkinProp(kButtonState, state);
    if (code != QVS_OK)
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSButtonLess::OnPxyLButtonDown", __LINE__,
                     L"set buttonstate failed:pxyid=%s,code=%d\n", GetPxyName().GetString(), code);
  }
  return CQVSWndless::OnPxyLButtonDown(x, y);
}
