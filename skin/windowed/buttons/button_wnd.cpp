// The button window: construction, its window class, what its skin's
// "subtype" makes of it, and its check state with the radio groups.
#include "skin/windowed/buttons/button_wnd.h"

#include <cwchar>
#include <memory>

#include "platform/ui/controls/dialog.h"
#include "skin/ctrlskins/button_skin.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/stdpaint/std_paint.h"
#include "skin/window/wnd_panel.h"
#include "skin/windowed/windowed_kinds.h"

namespace {

// Runs a button window whose check state lives in its skin data rather than in the window.
// SetButtonState writes the "buttonstate" property, OnPxyInstPropChanged reacts to a change of it
// with a redraw and, for a checked radio button, a pass over its siblings, and GetPxyStateBits
// passes the state on as a bit. OnInitSkin derives the dialog code from the subtype.
constexpr wchar_t kButtonState[] = L"buttonstate";
constexpr DWORD kCheckedBit = 0x80;

}  // namespace

CQVSButton::CQVSButton(CQVSSet* set, HWND hwnd, BOOL skinChildren) : CQVSCtrlBase(set, hwnd, skinChildren) {}

CQVSButton::~CQVSButton() = default;

ATOM CQVSButton::RegisterClassW() {
  return QvsRegisterKindClass(L"QVS_BUTTON", L"CQVSButton::RegisterClassW",
                              L"register button class window failed=%d\n");
}

std::unique_ptr<CQVSWndPxy> CQVSButton::CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSButton>(set, hwnd, skinChildren);
}

// The cast is made anew on each call and may give null, so callers need a fallback, as Subtype and
// CheckState have.
CQVSButtonInfo* CQVSButton::ButtonInfo() const { return dynamic_cast<CQVSButtonInfo*>(GetSkinCtrl()); }

int CQVSButton::Subtype() const {
  const CQVSButtonInfo* info = ButtonInfo();
  return info != nullptr ? info->m_nSubtype : QVS_BTN_PUSHBUTTON;
}

int CQVSButton::CheckState() const {
  const CQVSButtonInfo* info = ButtonInfo();
  const int state = info != nullptr ? info->m_nButtonState : BST_UNCHECKED;
  return state == BST_CHECKED || state == BST_INDETERMINATE ? state : BST_UNCHECKED;
}

void CQVSButton::SetButtonState(const wchar_t* state, const wchar_t* method) {
  const int code = SetSkinProp(kButtonState, state);
  // A failure is only logged; the caller carries on with the old state.
  if (code != QVS_OK)
    CQVMlog::Write(g_pQVMlog, L'E', this, method, __LINE__, L"set buttonstate failed:state=%s,code=%d\n",
                   state, code);
}

void CQVSButton::OnInitSkin() {
  CQVSCtrlBase::OnInitSkin();
  switch (Subtype()) {
    case QVS_BTN_RADIOBUTTON:
      m_dwDlgCode = DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (m_hWnd != nullptr) {
        // WS_GROUP makes the dialog manager start a new control group at this button. The style is
        // then read back so that m_dwStyle holds the new bit too.
        SetWindowLongPtrW(m_hWnd, GWL_STYLE, GetWindowLongPtrW(m_hWnd, GWL_STYLE) | WS_GROUP);
        m_dwStyle = static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE));
      }
      break;
    case QVS_BTN_GROUPBOX:
    // These two are not announced as buttons to the dialog manager; OnPxyGetDlgCode still adds
    // DLGC_WANTARROWS.
    case QVS_BTN_LINK: m_dwDlgCode = 0; break;
    default: m_dwDlgCode = DLGC_BUTTON; break;
  }
  // Radio buttons and check boxes start checked or unchecked (an
  // indeterminate check box starts unchecked).
  const int subtype = Subtype();
  // The stored value is tested directly, because CheckState would report an out-of-range value as
  // unchecked and hide the need to reset it.
  const CQVSButtonInfo* info = ButtonInfo();
  if ((subtype == QVS_BTN_RADIOBUTTON || subtype == QVS_BTN_CHECKBOX) && info != nullptr &&
      info->m_nButtonState != BST_CHECKED && info->m_nButtonState != BST_UNCHECKED)
    SetButtonState(L"unchecked", L"CQVSButton::OnInitSkin");
}

void CQVSButton::OnPxyInstPropChanged(const wchar_t* property) {
  CQVSCtrlBase::OnPxyInstPropChanged(property);
  if (property == nullptr || wcscasecmp(property, kButtonState) != 0) return;
  QvsRedrawWithStates(*this);
  // Only a checked radio button goes on. One that has just been unchecked stops here, so
  // unchecking the group does not start another pass.
  if (Subtype() != QVS_BTN_RADIOBUTTON || CheckState() != BST_CHECKED || m_hWnd == nullptr) return;
  // The other radio buttons of the group among the parent's descendants.
  HWND parent = GetParent(m_hWnd);
  // The null test is essential: EnumChildWindows with a null parent enumerates the top-level
  // windows instead.
  if (parent != nullptr)
    EnumChildWindows(parent, CQVSWndPanel::UncheckRadioWndProc,
                     reinterpret_cast<LPARAM>(static_cast<CQVSWndPxy*>(this)));
}

void CQVSButton::GetPxyStateBits(DWORD* bits) {
  if (bits == nullptr) return;
  // The base writes its bits first; 0x80 is then set or cleared explicitly, so an earlier value of
  // that bit cannot survive.
  CQVSCtrlBase::GetPxyStateBits(bits);
  if (CheckState() == BST_CHECKED)
    *bits |= kCheckedBit;
  else
    *bits &= ~kCheckedBit;
}
