// The windowless control's life, skin, state, text, notifications, children
// and composition. Its "window" coordinates are the host window's; skin
// coordinates start at the view rectangle's corner, moved by the visible
// rectangle's origin.
#include "skin/window/wndless.h"

#include <algorithm>
#include <cwchar>
#include <memory>

#include "platform/ui/window.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/script_hooks.h"
#include "skin/model/skin_types.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"

namespace {

// Set-bits of the control data read here.
constexpr ULONGLONG kBitWidth = QvsCtrlDataProp::m_ctlWidth;
constexpr ULONGLONG kBitHeight = QvsCtrlDataProp::m_ctlHeight;

}  // namespace

// A parent of another kind makes the cast give null. The control then counts as outermost: it
// takes its visibility from the host window and its background from the panel.
CQVSWndless::CQVSWndless(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id, CQVSWndPxy* parent)
    : CQVSWin32Pxy(set, host, pxyId), m_nCtrlId(id), m_pParent(dynamic_cast<CQVSWndless*>(parent)) {
  QvsInitCtrlBar(&m_hBar);
  QvsInitCtrlBar(&m_vBar);
}

CQVSWndless::~CQVSWndless() {
  // The timers are the host's, which outlives the control: they stop with it
  // (a control never taken in by a panel has no block of its own yet).
  if (m_hWnd != nullptr && m_nTimerBase != QVS_TIMER_BASE) {
    // Two ranges are stopped: the fixed offsets below QVS_TIMER_USER, then the ids SetUserTimer
    // handed out, up to but not including m_nNextUserTimer. KillPxyTimer is called directly
    // because KillUserTimer refuses once m_bDestroying is set.
    for (UINT offset = QVS_TIMER_HOVER; offset < QVS_TIMER_USER; ++offset)
      KillPxyTimer(m_nTimerBase + offset);
    for (UINT id = m_nTimerBase + QVS_TIMER_USER; id < m_nNextUserTimer; ++id) KillPxyTimer(id);
  }
  DeleteChildren();
  SetContentInstance(nullptr);
  // A control still linked in a list takes itself out, so that the list keeps no node of a deleted
  // object.
  if (GetOwner() != nullptr) GetOwner()->Remove(this);
}

// The script object is made once and kept by later calls.
int CQVSWndless::CreateDispatchPxy() {
  if (m_pDisp == nullptr) m_pDisp = CQVSScriptHooks::Get().MakeProxyObject(QvsScriptKind::kWindowless, this);
  return 1;
}

// The content instance goes with the tree: it stops being listened to first.
int CQVSWndless::FreeSkinInst() {
  SetContentInstance(nullptr);
  return CQVSWin32Pxy::FreeSkinInst();
}

int CQVSWndless::ApplySkin(HWND /*hwnd*/) {
  OnInitSkin();
  HDC dc = GetPxyWindowDC();
  LoadSkinInstances(dc);
  if (dc != nullptr) ReleasePxyDC(dc);
  if (CQVSCtrl* ctrl = GetSkinCtrl()) {
    const bool hasWidth = (ctrl->m_ullInfoBits & kBitWidth) != 0;
    const bool hasHeight = (ctrl->m_ullInfoBits & kBitHeight) != 0;
    // Each dimension falls back on its own: a skin that sets only a width of 200 on an 80 by 30
    // control gives 200 by 30. The comparison below skips the resize when nothing differs.
    const int cx = hasWidth ? ctrl->m_ctlWidth.m_scaled : m_szSkin.cx;
    const int cy = hasHeight ? ctrl->m_ctlHeight.m_scaled : m_szSkin.cy;
    if ((hasWidth || hasHeight) && (cx != m_szSkin.cx || cy != m_szSkin.cy))
      SetViewRect(0, 0, cx, cy, SWP_NOMOVE | SWP_FRAMECHANGED);
  }
  InvalidateElement(nullptr, nullptr, FALSE);
  QueueUpdate(nullptr, TRUE, FALSE);
  return 1;
}

// A control element places its control: the rectangle is the view rectangle.
BOOL CQVSWndless::SetPxyWindowPos(int x, int y, int cx, int cy, UINT flags) {
  return SetViewRect(x, y, cx, cy, flags);
}

void CQVSWndless::OnInitSkin() {
  QvsReadCtrlBarSkin(m_pInstance, FALSE, &m_hBar);
  QvsReadCtrlBarSkin(m_pInstance, TRUE, &m_vBar);
}

BOOL CQVSWndless::IsFocusable() { return IsPxyVisible() && IsPxyEnabled(); }

// Needs the visible flag on the control and on each ancestor, and a visible host window at the
// outermost one. HasVisibleStyle looks at the control's own flag alone.
BOOL CQVSWndless::IsPxyVisible() {
  if (!(m_dwState & QVS_WLF_VISIBLE)) return FALSE;
  if (m_pParent != nullptr) return m_pParent->IsPxyVisible();
  return m_hWnd != nullptr && IsWindowVisible(m_hWnd);
}

BOOL CQVSWndless::HasVisibleStyle() { return (m_dwState & QVS_WLF_VISIBLE) != 0; }

// Any command but SW_HIDE shows the control. Without an instance tree the flag is left as it was
// and the result is FALSE; otherwise it is TRUE even when nothing changed.
BOOL CQVSWndless::ShowPxy(int showCommand) {
  if (m_pInstance == nullptr) return FALSE;
  const DWORD old = m_dwState;
  const BOOL show = showCommand != SW_HIDE;
  SetStateFlags(show ? QVS_WLF_VISIBLE : 0, show ? 0 : QVS_WLF_VISIBLE);
  if (old != m_dwState) {
    OnShowChanged(show);
    QueueUpdate(nullptr, FALSE, FALSE);
    // Hiding needs this as much as showing does: the host has to repaint the place the control
    // leaves.
    InvalidatePxyRect(&m_rcView, TRUE);
  }
  return TRUE;
}

void CQVSWndless::OnShowChanged(BOOL visible) {
  if (m_pInstance != nullptr) m_pInstance->SetActiveState(visible);
}

// The parent control is not asked, only the host window and the control's own flag; without a host
// window the flag alone decides.
BOOL CQVSWndless::IsPxyEnabled() {
  return (m_hWnd == nullptr || IsWindowEnabled(m_hWnd)) && (m_dwState & QVS_WLF_ENABLED) != 0;
}

// Returns whether the control was enabled before the call, the reverse of what Win32's
// EnableWindow returns.
BOOL CQVSWndless::EnablePxy(BOOL enable) {
  const BOOL was = (m_dwState & QVS_WLF_ENABLED) != 0;
  SetStateFlags(enable ? QVS_WLF_ENABLED : 0, enable ? 0 : QVS_WLF_ENABLED);
  return was;
}

BOOL CQVSWndless::HasPxyFocus() { return g_qvsWndMang.GetFocusCtrl() == this; }

int CQVSWndless::GetPxyTextLength() {
  CQVString text;
  GetText(text);
  return text.GetLength();
}

// The skin's "text" property answers first; m_strText is used when there is no skin control or the
// property cannot be read.
int CQVSWndless::GetPxyText(wchar_t* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  CQVString text;
  CQVSCtrl* ctrl = GetSkinCtrl();
  if (ctrl == nullptr || ctrl->GetPropText(L"text", &text, nullptr, nullptr) != QVS_OK) text = m_strText;
  // One place is kept for the terminator: with size 5 and the text "settings", n is 4, "sett" is
  // copied and buffer[4] gets the zero. The result does not count the terminator.
  const int n = std::min(size - 1, text.GetLength());
  wcsncpy(buffer, text.GetString(), static_cast<size_t>(n));
  buffer[n] = L'\0';
  return n;
}

BOOL CQVSWndless::SetPxyText(const wchar_t* text) {
  // The text is kept here as well, so it survives without a skin and GetPxyText has something to
  // fall back on.
  m_strText.Assign(text);
  if (GetSkinCtrl() != nullptr) SetSkinProp(L"text", text);
  return TRUE;
}

// The rectangle is in window coordinates, and null stands for the whole view rectangle. Without a
// host window there is nothing to invalidate.
BOOL CQVSWndless::InvalidatePxyRect(const RECT* rect, BOOL erase) {
  if (m_hWnd == nullptr) return FALSE;
  // Window coordinates to the host's client coordinates.
  RECT client = rect ? *rect : m_rcView;
  ConvertCorners(&client, &CQVSWndPxy::WindowToClient);
  return InvalidateRect(m_hWnd, &client, erase);
}

// Replaces the base's layered and frame handling: the control has no window of its own, so the
// rectangle goes straight to the host's.
int CQVSWndless::InvalidateWindowRect(const RECT* rect, BOOL erase, int /*flag*/) {
  return InvalidatePxyRect(rect, erase);
}

int CQVSWndless::OnPxyDestroy() { return CQVSWin32Pxy::OnPxyDestroy(); }

HWND CQVSWndless::GetNotifyWnd() { return m_hwndNotify != nullptr ? m_hwndNotify : m_hWnd; }

LRESULT CQVSWndless::SendNotify(int code, NMHDR* record) {
  if (m_hWnd == nullptr || record == nullptr) return 0;
  record->hwndFrom = m_hWnd;
  record->idFrom = m_nCtrlId;
  record->code = static_cast<UINT>(code);
  // A registered callback takes the notification instead of the notify window, and its result is
  // returned as it is.
  if (m_pfnNotify != nullptr) return m_pfnNotify(static_cast<CQVSWndPxy*>(this), record, m_lNotifyData);
  if (QVS_MSG_NOTIFY == 0) return 0;
  return SendMessageW(GetNotifyWnd(), QVS_MSG_NOTIFY, m_nCtrlId, reinterpret_cast<LPARAM>(record));
}

// The host's child windows are the panel's business, not each control's.
int CQVSWndless::UpdateCmdUI(BOOL disableIfNoHandler) {
  // The id is read before any handler runs. Afterwards this object may be gone, and only a lookup
  // by id can tell, without touching a member.
  const UINT id = GetPxyId();
  const int result = CQVSWndPxy::UpdateCmdUI(disableIfNoHandler);
  // The host's handlers may delete this control or a nested one: stop then.
  if (QvsFindLivePxy(id) != this) return result;
  for (CQVListNode* node = m_children.GetTail(); node != nullptr; node = node->GetPrev()) {
    CQVSWndless* child = FromNode(node);
    if (!child->HasVisibleStyle()) continue;
    const UINT childId = child->GetPxyId();
    child->UpdateCmdUI(disableIfNoHandler);
    // Both ids are checked: if this control died, its list is gone, and if the child died, node
    // can no longer be followed. The result stays that of the control's own pass.
    if (QvsFindLivePxy(id) != this || QvsFindLivePxy(childId) != child) break;
  }
  return result;
}

void CQVSWndless::OnPxyDoLayout(int /*parameter*/) { DoLayout(); }

void CQVSWndless::OnPxyContentChanged(DWORD bits) {
  const int mode = GetScrollMode();
  // Bit 1 asks for the content size to be calculated anew. That comes before the scroll bars are
  // updated, so they work from the new size.
  if (bits & 1) {
    CalcContentSize();
    if (mode == 0) UpdateContentSize();
  }
  if (mode == 0)
    UpdateScrollBars();
  else
    CalcScrollBarOnContent();
}

int CQVSWndless::RequestRelayout(const tagQVSPXYACTION* record) {
  PostLayoutPass(3);
  PostPxyAction(0);
  return CQVSWin32Pxy::RequestRelayout(record);
}

void CQVSWndless::OnContentPositionChanged(const QVSINSTEVENT& event) {
  // Events from other instances, and those with flag 0x1, are ignored. The rest only post an
  // action, so the work is not done inside the instance's callback.
  if (event.instance != m_pContentInst || m_pContentInst == nullptr || (event.flags & 0x1)) return;
  PostPxyAction(1);
}

// Keeps the listener registered with one instance at a time: the old one is left before the new
// one is joined, and setting the same one again returns early. Null just stops listening, which
// the destructor and FreeSkinInst rely on.
void CQVSWndless::SetContentInstance(CQVSDrawElementInst* instance) {
  if (instance == m_pContentInst) return;
  if (m_pContentInst != nullptr) m_pContentInst->RemovePositionListener(this);
  m_pContentInst = instance;
  if (instance != nullptr) instance->AddPositionListener(this);
}

int CQVSWndless::GetScrollMode() {
  CQVSCtrl* ctrl = GetSkinCtrl();
  return ctrl != nullptr ? ctrl->m_nScrollMode : 0;
}

// --- children ---

void CQVSWndless::DeleteChildren() {
  // The head is fetched anew each round, because the child just handled has left the list.
  while (CQVListNode* node = m_children.GetHead()) {
    CQVSWndless* child = FromNode(node);
    // The child is shut down while it is still linked and has its parent: its destroy step, then
    // its own children, then its skin. Only after that is it taken out of the list.
    child->OnPxyDestroy();
    child->DeleteChildren();
    child->OnPxyUnskin(FALSE);
    // Take hands over the ownership, and the child is deleted when going leaves scope at the end
    // of the round. The panel must have forgotten it by then.
    std::unique_ptr<CQVSWndless> going = m_children.Take(child);
    child->m_pParent = nullptr;
    // The panel's focus, hover and capture must not point at it any more.
    if (CQVSWndPanel* panel = child->GetPanel()) panel->ForgetProxy(child);
    child->SetPanel(nullptr);
  }
}

// Compares names without regard to case. A recursive search goes through a child's descendants
// before its next sibling, so a deep match under the first child wins over a direct second child.
// A null name finds nothing.
CQVSWndless* CQVSWndless::FindChild(const wchar_t* name, BOOL recursive) {
  if (name == nullptr) return nullptr;
  for (CQVListNode* node = m_children.GetHead(); node != nullptr; node = node->GetNext()) {
    CQVSWndless* child = FromNode(node);
    if (wcscasecmp(child->GetPxyName().GetString(), name) == 0) return child;
    if (recursive)
      if (CQVSWndless* found = child->FindChild(name, TRUE)) return found;
  }
  return nullptr;
}

// Returns the deepest visible control under the point, or this one when no child is hit; whether
// the point lies in this control is left to the caller. The head of the list is asked first, as
// the topmost. Nested controls share the host's window coordinates, so the point is passed on
// unchanged.
CQVSWndless* CQVSWndless::ChildFromPoint(int x, int y) {
  const POINT point{x, y};
  for (CQVListNode* node = m_children.GetHead(); node != nullptr; node = node->GetNext()) {
    CQVSWndless* child = FromNode(node);
    if ((child->m_dwState & QVS_WLF_VISIBLE) && PtInRect(&child->m_rcView, point))
      return child->ChildFromPoint(x, y);
  }
  return this;
}

// Changes the stacking order, where the head is the top. The insertAfter value is HWND_TOP,
// HWND_BOTTOM or a sibling control's pointer carried in an HWND. Naming the control itself leaves
// the order alone and succeeds. A null value equals HWND_TOP and moves it to the front.
int CQVSWndless::MoveInList(CQVList2& list, CQVSWndless* control, HWND insertAfter) {
  if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) return QVS_E_NOTSUPPORTED;
  if (control->GetOwner() != &list) return QVS_E_INVALIDARG;
  auto* after = reinterpret_cast<CQVSWndless*>(insertAfter);
  if (insertAfter == HWND_BOTTOM) {
    list.Remove(control);
    list.AddTail(control);
  } else if (insertAfter == HWND_TOP) {
    list.Remove(control);
    list.AddHead(control);
  } else if (after != control) {
    // Found in the list before it is used: the value may be no control at all.
    CQVListNode* node = list.GetHead();
    while (node != nullptr && FromNode(node) != after) node = node->GetNext();
    if (node == nullptr) return QVS_E_INVALIDARG;
    list.Remove(control);
    list.InsertAfter(control, after);
  }
  return QVS_OK;
}

int CQVSWndless::SetChildPos(CQVSWndless* child, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  if (child == nullptr) return QVS_E_NULLARG;
  if (!(flags & SWP_NOZORDER)) {
    // The order is settled first, so a refused move returns its error with the position and size
    // untouched.
    const int moved = MoveInList(m_children, child, insertAfter);
    if (moved != QVS_OK) return moved;
  }
  return child->SetViewRect(x, y, cx, cy, flags);
}

// Paints the control, then its children from tail to head, so the head ends up on top, in
// agreement with ChildFromPoint. The rectangles to exclude are gathered in excluded over the whole
// subtree; null means the caller does not want them.
void CQVSWndless::PaintWithChildren(HDC dc, int flags, RECT* excluded) {
  RECT own{};
  if (excluded != nullptr && GetExcludedRect(&own)) UnionRect(excluded, excluded, &own);
  CQVSWndPxy::PaintClient(dc, flags);
  for (CQVListNode* node = m_children.GetTail(); node != nullptr; node = node->GetPrev()) {
    CQVSWndless* child = FromNode(node);
    if (child->m_dwState & QVS_WLF_VISIBLE) child->PaintWithChildren(dc, flags, excluded);
  }
}

void CQVSWndless::RefreshStatesRecursive() {
  // A hover pass (0x1) and a state layout (0x2) over the whole tree.
  AddStateLayout(0x3);
  // Only posts the work; each control runs its passes in its own redraw.
  PostRedraw();
  for (CQVListNode* node = m_children.GetHead(); node != nullptr; node = node->GetNext())
    FromNode(node)->RefreshStatesRecursive();
}

// --- composition ---

void CQVSWndless::OnPxyPresent() {
  if (m_nDraws) m_nDraws = 0;
  // Null means the whole picture was presented, so PresentToParent skips its overlap test and each
  // visible transparent child draws again.
  const RECT* pending = (m_dwFlags & QVS_PXYF_SHOWWHOLE) ? nullptr : &m_rcPresented;
  for (CQVListNode* node = m_children.GetTail(); node != nullptr; node = node->GetPrev()) {
    CQVSWndless* child = FromNode(node);
    const CQVSCtrl* skin = child->GetSkinCtrl();
    if ((child->m_dwState & QVS_WLF_VISIBLE) && skin != nullptr && skin->m_bTransparent)
      child->PresentToParent(this, pending);
  }
  // Must follow the loop, because pending points at this very rectangle.
  SetRectEmpty(&m_rcPresented);
  m_dwFlags &= ~QVS_PXYF_SHOWWHOLE;
}

// A transparent control shows its parent's picture: when the parent presents
// the part under it, the control draws itself again over the new picture.
// (The parent redrawing itself here would present again and never stop.)
void CQVSWndless::PresentToParent(CQVSWndPxy* parent, const RECT* rect) {
  const CQVSCtrl* skin = GetSkinCtrl();
  if (parent == nullptr || skin == nullptr || !skin->m_bTransparent) return;
  if (rect != nullptr) {
    // The view rectangle is brought into the parent's skin coordinates, those of rect, before the
    // two are compared.
    RECT under = m_rcView;
    parent->WindowToSkin(&under);
    RECT meet{};
    if (!IntersectRect(&meet, &under, rect)) return;
  }
  QueueUpdate(nullptr, FALSE, FALSE);
}

// Copies the picture lying under the control into its memory DC, from the parent control's memory
// DC or, for an outermost control, from the panel's surface. Returns 0 with nothing copied when
// there is no DC to draw to or no source.
int CQVSWndless::DrawParentBackground() {
  HDC mdc = m_memDC.GetSafeHdc();
  if (mdc == nullptr) return 0;
  // The memory rectangle in window coordinates: where the picture under it lies.
  RECT window = m_rcMemory;
  SkinToWindow(&window.left, &window.top);
  SkinToWindow(&window.right, &window.bottom);
  HDC source = nullptr;
  POINT from{window.left, window.top};
  if (m_pParent != nullptr) {
    source = m_pParent->GetMemoryDC().GetSafeHdc();
    m_pParent->WindowToSkinPoint(&from);
    from.x -= m_pParent->GetMemoryRect().left;
    from.y -= m_pParent->GetMemoryRect().top;
  } else if (m_pPanel != nullptr && m_pPanel->GetSurface() != nullptr) {
    source = m_pPanel->GetSurface()->GetSafeHdc();
    // The panel's surface is addressed in the host's client coordinates, unlike the parent's
    // picture, which goes by skin coordinates.
    WindowToClient(&from);
  }
  if (source == nullptr) return 0;
  // The memory DC's viewport is at the memory rectangle's corner.
  BitBlt(mdc, m_rcMemory.left, m_rcMemory.top, window.right - window.left, window.bottom - window.top, source,
         from.x, from.y, SRCCOPY);
  return 1;
}
