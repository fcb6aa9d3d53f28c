// The tool-bar window: its class, its items, its scroll requests and wheel,
// and its showing and hiding.
#include "skin/windowed/bars/toolbar_wnd.h"
#include "skin/windowed/windowed_kinds.h"

#include <memory>

#include "skin/instances/ctrl_inst.h"
#include "skin/model/script_hooks.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/ctrl_classes.h"
#include "skin/windowed/bars/toolbar_core_item.h"

namespace {

// Puts the shared tool bar core on a real window: it registers the window class, creates the
// control and its items, and passes window messages on to the core. Wheel messages become scroll
// requests that go through OnPxyScroll to ScrollByKind, and showing or hiding the bar does the
// same to the selected tab page. Selection changes are handed to the script object made by
// CreateDispatchPxy.
const wchar_t kClassName[] = L"QVS_TOOLBAR";

}  // namespace

CQVSToolbarCtrl::CQVSToolbarCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSToolbarCore<CQVSCtrlBase>(set, hwnd, skinChildren) {}

CQVSToolbarCtrl::~CQVSToolbarCtrl() = default;

std::unique_ptr<CQVSWndPxy> CQVSToolbarCtrl::CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSToolbarCtrl>(set, hwnd, skinChildren);
}

int CQVSToolbarCtrl::CreateDispatchPxy() {
  // The object is made once and kept; later calls leave it as it is and still return 1.
  if (m_pDisp == nullptr) m_pDisp = CQVSScriptHooks::Get().MakeProxyObject(QvsScriptKind::kToolbar, this);
  return 1;
}

void CQVSToolbarCtrl::DispFireOnSelectChanged(const wchar_t* oldId, const wchar_t* newId) {
  if (!CQVSScriptHooks::Get().FireSelectChanged(m_pDisp.get(), oldId, newId)) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSToolbarCtrl::DispFireOnSelectChanged", __LINE__,
                   L"(%s,%08x)disppxy has not been created!\n", m_strPxyId.GetString(),
                   static_cast<unsigned>(reinterpret_cast<UINT_PTR>(m_hWnd)));
  }
}

BOOL CQVSToolbarCtrl::RegisterClassW() {
  return QvsRegisterKindClass(kClassName, L"CQVSToolbarCtrl::RegisterClassW",
                              L"register toolbar class window failed=%d\n") != 0;
}

std::unique_ptr<CQVSTBCtrlItem> CQVSToolbarCtrl::NewItem(const wchar_t* id, CQVSDrawElement* itemTemplate,
                                                         CQVSObject* itemSkin) {
  return std::make_unique<CQVSTBCtrlItem>(id, itemTemplate, GetSkinCtrl(), m_pInstance, itemSkin, this);
}

void CQVSToolbarCtrl::RelayoutOnContentChanged() {
  // Realizing needs both instances, but the update and the redraw are requested even when one is
  // missing.
  if (m_pInstance != nullptr && m_pContentInst != nullptr) m_pInstance->RequestRealize(m_pContentInst, TRUE);
  QueueUpdate(nullptr, FALSE, FALSE);
  PostRedraw();
}

void CQVSToolbarCtrl::OnPxyScroll(int bar, int code, int value) {
  // Bar 0 is horizontal and 1 vertical, as OnMouseWheel passes them; other values are ignored.
  if (bar != 0 && bar != 1) return;
  ScrollByKind(bar, code, value);
}

int CQVSToolbarCtrl::GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) {
  // The scroll arrows are answered first, and part and cookie are then left untouched.
  if (GetArrowPartRect(name, rect)) return QVS_OK;
  return CQVSCtrlBase::GetPartRect(part, cookie, name, rect);
}

BOOL CQVSToolbarCtrl::OnShowWindow(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const BOOL handled = CQVSCtrlBase::OnShowWindow(wParam, lParam, result);
  ShowSelectedTab(wParam != 0);
  return handled;
}

BOOL CQVSToolbarCtrl::OnMouseWheel(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The cast to short keeps the sign of the wheel delta: a high word of 0xFF88 is -120, not 65416.
  OnPxyScroll(IsVert() ? 1 : 0, QVS_SB_WHEEL, static_cast<short>(HIWORD(wParam)));
  OnMButton(WM_MOUSEWHEEL, wParam, lParam, result);
  // Set after OnMButton, which receives the same result pointer, so the message is answered with 0
  // whatever was stored there.
  if (result != nullptr) *result = 0;
  return TRUE;
}
