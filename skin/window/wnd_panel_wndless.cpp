// The panel's windowless controls: taking them in and letting them go, their
// z-order, hit tests, lookups by id and radio groups.
#include <cwchar>
#include <memory>

#include "platform/ui/window.h"
#include "skin/ctrlskins/button_skin.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wndless.h"

namespace {

// The list a windowless control lives in: its parent's children, else the panel's.
CQVOwningList<CQVSWndless>& SiblingList(CQVSWndPanel* panel, CQVSWndless* control) {
  CQVSWndless* parent = control->GetParentWndless();
  return parent ? parent->GetChildren() : panel->GetWndlessList();
}

// Depth first, ignoring case: with nested set, a control's whole subtree is searched before its
// next sibling. pxyId must not be null; FindWndlessByName and FindChildPxy test it.
CQVSWndless* FindByName(CQVList2& list, const wchar_t* pxyId, BOOL nested) {
  for (CQVListNode* node = list.GetHead(); node != nullptr; node = node->GetNext()) {
    CQVSWndless* control = CQVSWndless::FromNode(node);
    if (wcscasecmp(control->GetPxyName().GetString(), pxyId) == 0) return control;
    if (nested)
      if (CQVSWndless* found = FindByName(control->GetChildren(), pxyId, TRUE)) return found;
  }
  return nullptr;
}

// The radio group of a button's skin, or null when the skin is no radio button.
const CQVString* RadioGroupOf(CQVSWndPxy* proxy) {
  auto* info = dynamic_cast<CQVSButtonInfo*>(proxy ? proxy->GetSkinCtrl() : nullptr);
  if (info == nullptr || info->GetType() != kQvsTypeButtonInfo || info->m_nSubtype != QVS_BTN_RADIOBUTTON)
    return nullptr;
  return &info->m_strGroup;
}

struct ChildPxySearch {
  const wchar_t* pxyId;
  CQVSWndPxy* found;
};

// TRUE goes on to the next window, FALSE ends the search at the first match.
BOOL CALLBACK FindChildPxyProc(HWND child, LPARAM data) {
  auto* search = reinterpret_cast<ChildPxySearch*>(data);
  CQVSWndPanel* panel = g_qvsWndMang.FindWndPanel(child);
  CQVSWndPxy* control = panel ? panel->GetCtrlObject() : nullptr;
  if (control == nullptr || wcscasecmp(control->GetPxyName().GetString(), search->pxyId) != 0) return TRUE;
  search->found = control;
  return FALSE;
}

}  // namespace

// Takes ownership at once: on an early error return the control is destroyed with owned. A panel
// with no window yet first subclasses hwnd.
int CQVSWndPanel::AddWndless(HWND hwnd, std::unique_ptr<CQVSWndless> owned) {
  if (owned == nullptr) return QVS_E_NULLARG;
  if (m_hWnd != nullptr && m_hWnd != hwnd) return QVS_E_WRONGWINDOW;
  if (m_hWnd == nullptr && !InstallWndProc(hwnd)) return QVS_E_SUBCLASSFAILED;
  // Added at the tail, and HitTestWndless starts at the head, so a new control lies under its
  // older siblings.
  CQVSWndless* control = SiblingList(this, owned.get()).AddTail(std::move(owned));
  control->SetPanel(this);
  // Each control its own block of timer ids, so none collides with another's.
  control->SetTimerBase(QvsWndlessTimerBase(++m_nWndlessOrdinal));
  CheckMemoryDC();
  return QVS_OK;
}

// The order matters: OnPxyDestroy needs the panel to release the mouse and reach the host element,
// so SetPanel(nullptr) comes after it, and the object is freed only after ForgetProxy.
int CQVSWndPanel::DeleteWndless(CQVSWndless* control) {
  if (control == nullptr) return QVS_E_NULLARG;
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSWndPanel::DeleteWndless", __LINE__, L"IN:wndless=%p,pxyid=%s\n",
                 control, control->GetPxyName().GetString());
  control->OnPxyDestroy();
  // The children are forgotten while they still exist; after DeleteChildren they could not be
  // walked.
  ForgetNested(control);
  control->DeleteChildren();
  // Keeps the control alive until all calls on it are done. With no owning list it stays empty and
  // nothing is freed here.
  std::unique_ptr<CQVSWndless> going;
  if (CQVOwningList<CQVSWndless>* list = control->GetOwningList()) going = list->Take(control);
  control->OnPxyUnskin(FALSE);
  control->SetPanel(nullptr);
  ForgetProxy(control);
  going.reset();
  // The window stays subclassed as long as it has a control object or one windowless control left.
  if (m_pCtrl == nullptr && m_wndless.GetCount() == 0) UninstallWndProc();
  // The memory DC stays only while both a control object and windowless controls remain.
  if (m_pCtrl == nullptr || m_wndless.GetCount() == 0) FreeMemoryDC();
  return QVS_OK;
}

void CQVSWndPanel::ForgetNested(CQVSWndless* control) {
  for (CQVListNode* node = control->GetChildren().GetHead(); node != nullptr; node = node->GetNext()) {
    CQVSWndless* child = CQVSWndless::FromNode(node);
    ForgetProxy(child);
    ForgetNested(child);
  }
}

// The head is read afresh each round, because DeleteWndless takes it out of the list.
int CQVSWndPanel::DeleteAllWndless() {
  m_pHover = nullptr;
  m_pCapture = nullptr;
  m_pFocus = nullptr;
  while (CQVListNode* node = m_wndless.GetHead()) DeleteWndless(CQVSWndless::FromNode(node));
  return QVS_OK;
}

CQVSWndless* CQVSWndPanel::FindWndlessByName(const wchar_t* pxyId, BOOL nested) {
  if (pxyId == nullptr) return nullptr;
  return FindByName(m_wndless, pxyId, nested);
}

// Windowless controls are searched first, so one of them wins over a child window of the same
// name.
CQVSWndPxy* CQVSWndPanel::FindChildPxy(const wchar_t* pxyId, UINT flags) {
  if (pxyId == nullptr) return nullptr;
  if (flags & QVS_FINDPXY_WNDLESS)
    if (CQVSWndless* found = FindByName(m_wndless, pxyId, (flags & QVS_FINDPXY_NESTED) != 0)) return found;
  if ((flags & QVS_FINDPXY_CHILDWND) && m_hWnd != nullptr) {
    ChildPxySearch search{pxyId, nullptr};
    EnumChildWindows(m_hWnd, FindChildPxyProc, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) {
      CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSWndPanel::FindChildPxy", __LINE__,
                     L"success find child window pxy:pxyid=%s,pxy=%p,hwnd=%p\n", pxyId, search.found,
                     search.found->GetHwnd());
      return search.found;
    }
  }
  return nullptr;
}

// Takes window coordinates. The first visible control containing the point decides, then
// ChildFromPoint looks inside it; controls under it are not tried. PtInRect leaves out the right
// and bottom edges: a view from 10 to 20 holds x = 19, not 20.
CQVSWndless* CQVSWndPanel::HitTestWndless(int x, int y) {
  const POINT point{x, y};
  for (CQVListNode* node = m_wndless.GetHead(); node != nullptr; node = node->GetNext()) {
    CQVSWndless* control = CQVSWndless::FromNode(node);
    RECT view{};
    control->GetViewRect(&view);
    if (control->IsPxyVisible() && PtInRect(&view, point)) return control->ChildFromPoint(x, y);
  }
  return nullptr;
}

// Tests the screen point less the window's corner: x = 130 with the window at 100 tests 30. The
// answer is null when nothing is hit and there is no m_pCtrl.
CQVSWndPxy* CQVSWndPanel::HitTestScreen(int x, int y) {
  if (m_hWnd != nullptr) {
    RECT window{};
    GetWindowRect(m_hWnd, &window);
    if (CQVSWndless* control = HitTestWndless(x - window.left, y - window.top)) return control;
  }
  return m_pCtrl;
}

int CQVSWndPanel::SetWndlessPos(CQVSWndless* control, CQVSWndless* insertAfter, int x, int y, int cx, int cy,
                                UINT flags) {
  // The HWND here is only a carrier for the control pointer, not a window handle, so it must not
  // reach a window function.
  return SetWndlessPos(control, reinterpret_cast<HWND>(insertAfter), x, y, cx, cy, flags);
}

int CQVSWndPanel::SetWndlessPos(CQVSWndless* control, HWND insertAfter, int x, int y, int cx, int cy,
                                UINT flags) {
  if (control == nullptr) return QVS_E_NULLARG;
  if (CQVSWndless* parent = control->GetParentWndless())
    return parent->SetChildPos(control, insertAfter, x, y, cx, cy, flags);
  // The order is changed first: if that fails, the control keeps its old place and size.
  if (!(flags & SWP_NOZORDER)) {
    const int moved = CQVSWndless::MoveInList(m_wndless, control, insertAfter);
    if (moved != QVS_OK) return moved;
  }
  return control->SetViewRect(x, y, cx, cy, flags);
}

// Only siblings are touched: a radio button under another parent keeps its state even if the group
// name is equal.
void CQVSWndPanel::UncheckRadioGroup(CQVSWndless* button) {
  const CQVString* group = RadioGroupOf(button);
  if (group == nullptr) return;
  CQVList2& list = SiblingList(this, button);
  for (CQVListNode* node = list.GetHead(); node != nullptr; node = node->GetNext()) {
    CQVSWndless* other = CQVSWndless::FromNode(node);
    if (other == button) continue;
    const CQVString* otherGroup = RadioGroupOf(other);
    if (otherGroup != nullptr && wcscasecmp(otherGroup->GetString(), group->GetString()) == 0)
      other->SetSkinProp(L"buttonstate", L"unchecked");
  }
}

// Returns TRUE in each case, so the enumeration reaches every window. The LPARAM must have been
// made from a CQVSWndPxy pointer, as it is cast straight back.
BOOL CALLBACK CQVSWndPanel::UncheckRadioWndProc(HWND child, LPARAM requestingPxy) {
  auto* requesting = reinterpret_cast<CQVSWndPxy*>(requestingPxy);
  const CQVString* group = RadioGroupOf(requesting);
  if (group == nullptr) return TRUE;
  wchar_t className[64] = {};
  GetClassNameW(child, className, 64);
  if (wcscasecmp(className, L"QVS_BUTTON") != 0) return TRUE;
  CQVSWndPanel* panel = g_qvsWndMang.FindWndPanel(child);
  CQVSWndPxy* other = panel ? panel->GetCtrlObject() : nullptr;
  if (other == nullptr || other == requesting) return TRUE;
  const CQVString* otherGroup = RadioGroupOf(other);
  if (otherGroup != nullptr && wcscasecmp(otherGroup->GetString(), group->GetString()) == 0)
    other->SetSkinProp(L"buttonstate", L"unchecked");
  return TRUE;
}
