// The control window base: construction, creating the window through the
// window manager, content coordinates, the default content hooks, message
// routing, keys and the skin the base reads. Geometry is in
// ctrl_base_geometry.cpp, the bars in ctrl_base_scroll.cpp and the mouse in
// ctrl_base_mouse.cpp.
#include "skin/window/ctrlbase/ctrl_base.h"

#include <algorithm>

#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_mang.h"

namespace {

// The content-changed bit that asks for the content size to be measured again.
constexpr DWORD kContentSizeBit = 0x1;

}  // namespace

CQVSCtrlBase::CQVSCtrlBase(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSWndData(set, hwnd, skinChildren) {
  // The memory image covers only the visible rectangle: a content far taller
  // than any bitmap may be (a list of thousands of rows) still draws, and
  // memory stays bounded by the window.
  m_dwFlags &= ~QVS_PXYF_GROWONLY;
  QvsInitCtrlBar(&m_hBar);
  QvsInitCtrlBar(&m_vBar);
}

CQVSCtrlBase::~CQVSCtrlBase() {
  // Unregisters this object as position listener, so the content instance does not keep a pointer
  // to a destroyed control.
  SetContentInstance(nullptr);
  m_items.RemoveAll();  // the derived control owns its items
}

// Succeeds only when the window manager's new window is the one this object holds and the proxy
// attached to it is this object. Any other outcome is logged and returned as an error code.
int CQVSCtrlBase::Create(CQVSSet* set, const wchar_t* pxyId, const wchar_t* skinName,
                         const wchar_t* windowName, DWORD style, DWORD exStyle, const RECT* rect, HWND parent,
                         HMENU menuOrId) {
  const wchar_t* cls = GetWindowClassName();
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSCtrlBase::Create", __LINE__, L"window class=%s,ctrl type=%d\n",
                 cls ? cls : L"", GetCtrlType());
  // The skin is resolved before a window exists, so failing here leaves nothing to undo.
  CQVSObject* skinObj = g_qvsWndMang.FindBestMatchCtrlSkinObj(set, nullptr, skinName, GetCtrlType());
  if (skinObj == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSCtrlBase::Create", __LINE__,
                   L"create general window failed=%d\n", QVS_E_WNDNOTFOUND);
    return QVS_E_WNDNOTFOUND;
  }
  HWND made = nullptr;
  CQVSWndPxy* attached = nullptr;
  const int result = g_qvsWndMang.CreateCtrlWindow(set, pxyId, skinObj, cls, windowName, exStyle, style, rect,
                                                   menuOrId, parent, this, &made, &attached);
  if (result != QVS_OK) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSCtrlBase::Create", __LINE__,
                   L"create general window failed=%d\n", result);
    return result;
  }
  // The null test matters: without it, a missing window would match a still empty m_hWnd.
  const bool windowMatches = made != nullptr && made == m_hWnd;
  if (!windowMatches)
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSCtrlBase::Create", __LINE__,
                   L"window not matched: class=%s\n", cls ? cls : L"");
  else if (attached != this)
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSCtrlBase::Create", __LINE__,
                   L"skin data not matched: class=%s\n", cls ? cls : L"");
  if (!windowMatches || attached != this) {
    // A window bound to the wrong object must not stay alive, so it is destroyed before the
    // failure is reported.
    if (made != nullptr) DestroyWindow(made);
    // Drops the handle just destroyed; a different handle held by this object is left alone.
    if (m_hWnd == made) m_hWnd = nullptr;
    return QVS_E_CREATEFAILED;
  }
  return QVS_OK;
}

// --- content coordinates ---

QVSMARGINS CQVSCtrlBase::CtrlMargins(BOOL withHBar, BOOL withVBar) {
  // A bar adds to the border, and the larger of that sum and the non-client size wins. With a
  // right non-client size of 4, a border of 2 and a bar of 17, the margin is 19 with the bar and 4
  // without it.
  QVSMARGINS m{};
  if (CQVSCtrl* ctrl = GetSkinCtrl()) {
    m.left = std::max(ctrl->m_ncLeft.m_scaled, ctrl->m_borderLeft.m_scaled);
    m.top = std::max(ctrl->m_ncTop.m_scaled, ctrl->m_borderTop.m_scaled);
    m.right =
        std::max(ctrl->m_ncRight.m_scaled, ctrl->m_borderRight.m_scaled + (withVBar ? GetVScrollWidth() : 0));
    m.bottom = std::max(ctrl->m_ncBottom.m_scaled,
                        ctrl->m_borderBottom.m_scaled + (withHBar ? GetHScrollHeight() : 0));
  }
  // The hook runs last and also without a skin control, when it starts from zero margins.
  AdjustContentMargins(&m);
  return m;
}

// Only modes 1 and 2 shift the content by the bar position. In other modes, or while the bar is
// off, the offset is 0 even if the bar still stores a position.
int CQVSCtrlBase::ContentScrollPos(int bar) {
  const int mode = GetScrollMode();
  if (mode != 1 && mode != 2) return 0;
  if (!(bar == 0 ? HasHScroll() : HasVScroll())) return 0;
  return GetBar(bar).si.nPos;
}

void CQVSCtrlBase::ContentToClientRect(RECT* rect) {
  if (!rect) return;
  // The bars change only the right and bottom values computed in CtrlMargins, while this
  // conversion uses left and top, so both flags can be FALSE.
  const QVSMARGINS m = CtrlMargins(FALSE, FALSE);
  // With a left margin of 5 and a scroll position of 30, content x 100 becomes client x 75.
  OffsetRect(rect, m.left - ContentScrollPos(0), m.top - ContentScrollPos(1));
}

void CQVSCtrlBase::ContentToClientPoint(POINT* point) {
  if (!point) return;
  const QVSMARGINS m = CtrlMargins(FALSE, FALSE);
  point->x += m.left - ContentScrollPos(0);
  point->y += m.top - ContentScrollPos(1);
}

// Exact inverse of ContentToClientRect: client x 75 with margin 5 and position 30 gives 100 again.
// A change to one direction must be made in the other, and in the point versions too.
void CQVSCtrlBase::ClientToContentRect(RECT* rect) {
  if (!rect) return;
  const QVSMARGINS m = CtrlMargins(FALSE, FALSE);
  OffsetRect(rect, ContentScrollPos(0) - m.left, ContentScrollPos(1) - m.top);
}

void CQVSCtrlBase::ClientToContentPoint(POINT* point) {
  if (!point) return;
  const QVSMARGINS m = CtrlMargins(FALSE, FALSE);
  point->x += ContentScrollPos(0) - m.left;
  point->y += ContentScrollPos(1) - m.top;
}

// This is the fixed frame the content shows through, so the scroll position plays no part. On
// FALSE the caller's rectangle is not written.
BOOL CQVSCtrlBase::GetContentArea(RECT* rect, BOOL withHBar, BOOL withVBar) {
  if (!rect || !m_pInstance) return FALSE;
  const QVSMARGINS m = CtrlMargins(withHBar, withVBar);
  *rect = RECT{m_rcVisible.left + m.left, m_rcVisible.top + m.top, m_rcVisible.right - m.right,
               m_rcVisible.bottom - m.bottom};
  return TRUE;
}

void CQVSCtrlBase::CalcContentSize() {
  if (m_pContentInst == nullptr) {
    m_szContentInst = SIZE{0, 0};
    return;
  }
  const RECT& area = m_pContentInst->GetArea();
  m_szContentInst = SIZE{area.right - area.left, area.bottom - area.top};
}

// With a content instance, the size is measured again when OnPxyInstPositionChanged hears of its
// new area. Without one no such event comes, so the request is posted here.
void CQVSCtrlBase::RelayoutOnContentChanged() {
  PostLayoutPass(0);
  if (m_pContentInst == nullptr) PostPxyAction(kContentSizeBit);
}

void CQVSCtrlBase::SetContentInstance(CQVSDrawElementInst* instance) {
  // Setting the same instance again must not register the listener twice.
  if (m_pContentInst == instance) return;
  // The old instance has to be released while the pointer still refers to it. The instance itself
  // is not deleted here.
  if (m_pContentInst) m_pContentInst->RemovePositionListener(this);
  m_pContentInst = instance;
  if (m_pContentInst) m_pContentInst->AddPositionListener(this);
}

int CQVSCtrlBase::GetScrollMode() {
  CQVSCtrl* ctrl = GetSkinCtrl();
  return ctrl ? ctrl->m_nScrollMode : 0;
}

// --- content hooks: the base answers nothing, so a realtime layout acts as a group ---

CQVSDrawElementInst* CQVSCtrlBase::ContentHitTestInstance(int, int, int, int) { return nullptr; }
BOOL CQVSCtrlBase::ContentSetMouseState(CQVSInstHost*, DWORD, int, int, RECT*, const RECT*) { return FALSE; }
BOOL CQVSCtrlBase::ContentHitTest(int, int, int*) { return FALSE; }
int CQVSCtrlBase::ContentGetCmdId(int, int, int, UINT*, CQVSResCmd**, CQVSDrawElementInst**, BOOL*) {
  return 0;
}
int CQVSCtrlBase::ContentGetTooltip(int, int, int, CQVSDrawElementInst**, CQVString*, BOOL*) { return 0; }
int CQVSCtrlBase::ContentGetCursor(int, int, HCURSOR*) { return 0; }
int CQVSCtrlBase::ContentRealizeChildArea(CQVSInstHost*, HDC, RECT*, const RECT*) { return 0; }
void CQVSCtrlBase::DrawContentItems(HDC) {}

// --- messages and keys ---

BOOL CQVSCtrlBase::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT scratch = 0;
  // Handlers such as OnEraseBkgnd write through the pointer without checking it, so a null from
  // the caller is replaced.
  if (!result) result = &scratch;
  *result = 0;
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    // Key messages do not reach the base class from here: a nonzero answer from the key handler
    // means handled, and the message result stays 0.
    case WM_CHAR: return DefaultPxyKeyMsg(message, wParam, lParam) != 0;
    default: return CQVSWndData::ProcessMessage(message, wParam, lParam, result);
  }
}

LRESULT CQVSCtrlBase::DefaultPxyKeyMsg(UINT message, WPARAM wParam, LPARAM lParam) {
  // Esc ends a drag before the control sees the key.
  if (message == WM_KEYDOWN && wParam == VK_ESCAPE && (m_dwFlags & (QVS_PXYF_DRAGTIMER | QVS_PXYF_DRAGGING)))
    CancelDrag();
  // Only the handlers' return value is passed on; what they write as message result is dropped.
  // Esc that cancelled a drag still goes to OnPxyKeyDown.
  LRESULT ignored = 0;
  switch (message) {
    case WM_KEYDOWN: return OnPxyKeyDown(wParam, lParam, &ignored);
    case WM_KEYUP: return OnPxyKeyUp(wParam, lParam, &ignored);
    case WM_CHAR: return OnPxyChar(wParam, lParam, &ignored);
    default: return 0;
  }
}

// The receiver is the notify window, else the parent, else the control itself. The id travels in
// the low word and the code in the high word: id 100 with code 1 gives 0x00010064. The call
// returns after the receiver has handled it.
LRESULT CQVSCtrlBase::SendCommand(UINT id, UINT code) {
  HWND target = m_hwndNotify;
  if (!target) target = GetParent(m_hWnd);
  if (!target) target = m_hWnd;
  return SendMessageW(target, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(m_hWnd));
}

BOOL CQVSCtrlBase::HasBorder() { return CQVSWndPxy::HasBorder(); }

// The bar must be both enabled and switched on in the skin control; without a skin control there
// is none.
BOOL CQVSCtrlBase::HasHScroll() {
  CQVSCtrl* ctrl = GetSkinCtrl();
  return ctrl && ctrl->m_bEnableHScroll && ctrl->m_bHScroll;
}

BOOL CQVSCtrlBase::HasVScroll() {
  CQVSCtrl* ctrl = GetSkinCtrl();
  return ctrl && ctrl->m_bEnableVScroll && ctrl->m_bVScroll;
}

// Zero for an absent bar lets CtrlMargins add the value without reserving space for it.
int CQVSCtrlBase::GetHScrollHeight() { return HasHScroll() ? m_hBar.nThickness : 0; }
int CQVSCtrlBase::GetVScrollWidth() { return HasVScroll() ? m_vBar.nThickness : 0; }

void CQVSCtrlBase::OnInitSkin() {
  QvsReadCtrlBarSkin(m_pInstance, FALSE, &m_hBar);
  QvsReadCtrlBarSkin(m_pInstance, TRUE, &m_vBar);
  // The first WM_SIZE came before the window was skinned: the view starts as the client area.
  RECT client{};
  if (m_hWnd && GetClientRect(m_hWnd, &client)) SetViewRect(0, 0, client.right, client.bottom, 0);
}

int CQVSCtrlBase::FreeSkinInst() {
  // Must come before the base call, so the listener is removed before the skin instance is freed.
  SetContentInstance(nullptr);
  return CQVSWndData::FreeSkinInst();
}

void CQVSCtrlBase::OnPxyDoLayout(int /*parameter*/) { DoLayout(); }

void CQVSCtrlBase::OnPxyContentChanged(DWORD bits) {
  const int mode = GetScrollMode();
  if (bits & kContentSizeBit) {
    // The size is measured before the bars are calculated below, since they would otherwise work
    // from the old one.
    CalcContentSize();
    // Only mode 0 lets the content drive the minimum size. Below, mode 0 takes the bars from the
    // view, mode 2 calculates them in real time, and other modes use the content size.
    if (mode == 0) UpdateMinSizeOnContent();
  }
  if (mode == 0)
    CalcScrollBarOnView();
  else if (mode == 2)
    CalcScrollBarRealtime();
  else
    CalcScrollBarOnContent();
}

int CQVSCtrlBase::RequestRelayout(const tagQVSPXYACTION* record) {
  PostLayoutPass(3);
  // Zero bits recalculate the bars without measuring the content again.
  PostPxyAction(0);
  return CQVSWndData::RequestRelayout(record);
}

void CQVSCtrlBase::OnPxyInstPositionChanged(const QVSINSTEVENT& event) {
  // Events from other instances, and those with flag bit 0x1 set, do not lead to a new
  // measurement.
  if (event.instance != m_pContentInst || m_pContentInst == nullptr || (event.flags & 0x1)) return;
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSCtrlBase::OnPxyInstPositionChanged", __LINE__,
                 L"post recalc scrollbar because content size changed\n");
  PostPxyAction(kContentSizeBit);
}

BOOL CQVSCtrlBase::OnPaint(WPARAM, LPARAM, LRESULT* result) { return PaintByPanel(result); }

BOOL CQVSCtrlBase::OnEraseBkgnd(WPARAM, LPARAM, LRESULT* result) {
  *result = 1;
  return TRUE;
}

BOOL CQVSCtrlBase::OnSize(WPARAM wParam, LPARAM lParam, LRESULT*) {
  // A minimized window reports an empty client area, and the two MAX codes concern another window.
  // Skipping them keeps the last real view rectangle.
  if (wParam == SIZE_MINIMIZED || wParam == SIZE_MAXSHOW || wParam == SIZE_MAXHIDE) return FALSE;
  SetViewRect(0, 0, LOWORD(lParam), HIWORD(lParam), static_cast<UINT>(wParam));
  return FALSE;
}

BOOL CQVSCtrlBase::OnSetCursor(WPARAM, LPARAM, LRESULT*) { return OnPxySetCursor(); }

BOOL CQVSCtrlBase::OnNcCalcSize(WPARAM, LPARAM, LRESULT*) { return FALSE; }

// Accepts null and handles whose window is already gone, for instance because its parent was
// destroyed first.
void QvsDestroyCtrlHwnd(HWND hwnd) {
  if (hwnd != nullptr && IsWindow(hwnd)) DestroyWindow(hwnd);
}
