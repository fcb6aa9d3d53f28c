/*
 * Binds window handles to CWnd objects and carries messages to their handlers. Creation or
 * subclassing enters the object in the permanent map and installs AfxWndProc, which calls
 * WindowProc; what OnWndMsg leaves unhandled goes to the window's earlier procedure through
 * DefWindowProc. Control notifications are offered to the child's own object before the parent's
 * command map. The current message, the nesting depth and the object awaiting its window are kept
 * per thread, and Default and ReflectLastMsg read that message. WM_NCDESTROY ends the tie, then
 * PostNcDestroy may delete the object.
 */
#include "platform/afx/win/wnd.h"

#include <atomic>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/afx/win/afx_menu.h"
#include "platform/afx/win/app.h"
#include "platform/afx/win/cmd_ui.h"
#include "platform/afx/win/ctrl_standard.h"
#include "platform/afx/win/dc.h"
#include "platform/afx/win/ddx.h"
#include "platform/afx/win/gdi_tools.h"
#include "platform/afx/win/handle_map.h"
#include "platform/afx/win/region.h"
#include "platform/ui/creation_hook.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

// The defaults of these pass the message to the control's own object first.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
ON_WM_CTLCOLOR()
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

void ReleaseWnd(CWnd* wnd) { wnd->m_hWnd = nullptr; }  // a temporary never destroys its window

// Built on the first call, so it can be used while other static objects are still being
// constructed.
afx::HandleMap<CWnd, &ReleaseWnd>& Windows() {
  static afx::HandleMap<CWnd, &ReleaseWnd> map;
  return map;
}

// Kept per thread because a window's messages run on the thread that created it.
struct ThreadWindowState {
  MSG current{};             // the message AfxWndProc is handling
  CWnd* creating = nullptr;  // the object CreateEx is creating a window for
  int depth = 0;             // AfxWndProc calls running
};

// Typed temporaries (a CScrollBar for WM_HSCROLL's bar, a control class for
// DDX_Control look-ups), released like the plain ones.
struct TypedTemps {
  // The class is part of the key, so one handle can have a wrapper of several classes at once.
  std::map<std::pair<HWND, CRuntimeClass*>, std::unique_ptr<CWnd>> wrappers;
  ~TypedTemps() { Clear(); }
  void Clear() {
    // The wrappers only borrow their handles; clearing them first means no destructor has a window
    // to act on.
    for (auto& [key, wnd] : wrappers) wnd->m_hWnd = nullptr;
    wrappers.clear();
  }
};

TypedTemps& Typed() {
  thread_local TypedTemps temps;
  return temps;
}

ThreadWindowState& State() {
  thread_local ThreadWindowState state;
  return state;
}

std::atomic<CWnd*> g_mainWnd{nullptr};

}  // namespace

// Called by the window layer for each window this thread creates, before the
// window's first message: the object being created takes the window.
void AfxHookCreation(HWND hWnd) {
  // Takes the pending object, if there is one, and makes it the owner of the window. Windows
  // created with nothing pending are left alone.
  ThreadWindowState& state = State();
  CWnd* wnd = state.creating;
  if (wnd == nullptr) return;
  // Cleared before the virtual call below, so a window created inside PreSubclassWindow is not
  // given to the same object. The null also tells AfxUnhookWindowCreate that the window was taken.
  state.creating = nullptr;
  // The map entry has to exist before AfxWndProc is installed, since that procedure finds its
  // object there and treats unknown handles with DefWindowProcW.
  wnd->Attach(hWnd);
  wnd->PreSubclassWindow();
  const auto previous = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  // When the class already uses AfxWndProc there is no earlier procedure to keep. Storing it would
  // make DefWindowProc call AfxWndProc again for the same message without end.
  if (previous != &AfxWndProc) *wnd->GetSuperWndProcAddr() = previous;
}

namespace {

void CreationHook(HWND hWnd) { AfxHookCreation(hWnd); }

// Sets the object that the next window created on this thread belongs to.
class CreationScope {
 public:
  explicit CreationScope(CWnd* wnd) {
    ui::SetCreationHook(&CreationHook);
    State().creating = wnd;
  }
  // If creation fails before the hook runs, the object is still pending; clearing it keeps it from
  // claiming the next window of this thread.
  ~CreationScope() { State().creating = nullptr; }
  CreationScope(const CreationScope&) = delete;
  CreationScope& operator=(const CreationScope&) = delete;
};

}  // namespace

// The open form of CreationScope, for windows made by a call other than CreateEx. Follow it with
// AfxUnhookWindowCreate on the same thread, or the next window created there gets pWnd.
void AfxHookWindowCreate(CWnd* pWnd) {
  ui::SetCreationHook(&CreationHook);
  State().creating = pWnd;
}

// The answer is read before the pointer is cleared. With nothing pending to begin with, the result
// is TRUE as well.
BOOL AfxUnhookWindowCreate() {
  // TRUE when the window was taken (the hook ran).
  const BOOL taken = State().creating == nullptr;
  State().creating = nullptr;
  return taken;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
  if (wnd == nullptr) return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
  ThreadWindowState& state = State();
  // Messages nest: a handler that calls SendMessage comes back here before it ends. The outer
  // message is put back afterwards, so a later Default() in the outer handler passes on its own
  // message and not the inner one.
  const MSG saved = state.current;
  // Time and cursor position are left at zero, so readers of GetCurrentMessage get no use from
  // them.
  state.current = MSG{hWnd, nMsg, wParam, lParam, 0, POINT{0, 0}};
  ++state.depth;
  const LRESULT result = wnd->WindowProc(nMsg, wParam, lParam);
  // The object may have deleted itself in PostNcDestroy by now, so from here on the code touches
  // the thread state and not wnd.
  --state.depth;
  state.current = saved;
  return result;
}

// The map test lets a permanent object destroy its window and leaves the windows of temporary
// wrappers alone. The derived parts are already gone at this point, so messages sent during the
// destruction reach the CWnd versions of virtual functions; a class that needs its own must
// destroy the window earlier.
CWnd::~CWnd() {
  if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd) {
  return hWnd == nullptr ? nullptr : Windows().LookupPermanent(hWnd);
}

// Looks for the permanent object, then for a temporary, and makes a temporary if neither exists.
// Don't keep the result beyond the current message unless the window is known to have a permanent
// object, because AfxDeleteTempMaps drops the temporaries.
CWnd* PASCAL CWnd::FromHandle(HWND hWnd) {
  if (hWnd == nullptr) return nullptr;
  if (CWnd* wnd = Windows().LookupPermanent(hWnd)) return wnd;
  if (CWnd* wnd = Windows().LookupTemporary(hWnd)) return wnd;
  auto* wnd = new CWnd;
  // Set directly and not with Attach, which would enter the wrapper in the map as permanent.
  wnd->m_hWnd = hWnd;
  return Windows().AddTemporary(hWnd, wnd);
}

// Ends the life of the temporary wrappers, so it belongs where no running handler still holds one;
// AfxGetWndProcDepth tells how many AfxWndProc calls are active on this thread.
void AfxDeleteTempMaps() {
  Windows().DeleteTemporaries();
  Typed().Clear();
  AfxDeleteTempMenuMap();
  AfxDeleteTempGdiMap();
}

int AfxGetWndProcDepth() { return State().depth; }

// Repeated calls with the same handle and class return the same wrapper until the maps are
// cleared. make runs for an empty slot and must return a new object, which the map then owns.
CWnd* AfxTypedTemporary(HWND hWnd, CRuntimeClass* pClass, CWnd* (*make)()) {
  auto& slot = Typed().wrappers[{hWnd, pClass}];
  if (!slot) {
    slot.reset(make());
    slot->m_hWnd = hWnd;
  }
  return slot.get();
}

namespace {

// Records what an update handler says about a command, changing nothing.
class TestCmdUI : public CCmdUI {
 public:
  // Starts TRUE so that a command without an update handler counts as enabled.
  BOOL enabled = TRUE;
  void Enable(BOOL bOn) override {
    enabled = bOn;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int) override {}
  void SetRadio(BOOL) override {}
  void SetText(LPCWSTR) override {}
};

}  // namespace

CWnd* AfxWndFromHandle(HWND hWnd) { return CWnd::FromHandle(hWnd); }
CDC* AfxDCFromHandle(HDC hDC) { return CDC::FromHandle(hDC); }

// An object holds at most one window: attaching while it has a handle fails and leaves the old tie
// as it was.
BOOL CWnd::Attach(HWND hWndNew) {
  if (hWndNew == nullptr || m_hWnd != nullptr) return FALSE;
  m_hWnd = hWndNew;
  Windows().SetPermanent(hWndNew, this);
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hWnd = m_hWnd;
  if (hWnd != nullptr) Windows().RemovePermanent(hWnd, this);
  m_hWnd = nullptr;
  return hWnd;
}

// Takes over an existing window. The object is entered in the map before the procedure is swapped,
// for the same reason as in AfxHookCreation, and PreSubclassWindow runs while messages still go to
// the old procedure.
BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!::IsWindow(hWnd) || !Attach(hWnd)) return FALSE;
  PreSubclassWindow();
  const auto previous = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  // Windows refuses the swap for a window of another process, for example. Detaching leaves the
  // object free to take another window.
  if (previous == nullptr) {
    Detach();
    return FALSE;
  }
  if (previous != &AfxWndProc) *GetSuperWndProcAddr() = previous;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (pParent == nullptr) return FALSE;
  HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
  return hWndControl != nullptr && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow() {
  WNDPROC* super = GetSuperWndProcAddr();
  // A saved procedure exists just when ours replaced one. Without it the window keeps AfxWndProc,
  // which falls back to DefWindowProcW once the object is detached.
  if (m_hWnd != nullptr && *super != nullptr) {
    ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*super));
    *super = nullptr;
  }
  return Detach();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW& cs) {
  (void)cs;
  return TRUE;
}

BOOL CWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void* pContext) {
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

// Turns the rectangle's edges into a position and size: {10, 20, 110, 70} gives x 10, y 20, width
// 100 and height 50. The id travels in the menu argument, where CreateWindowExW expects it for
// child windows.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, int x,
                    int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  if (m_hWnd != nullptr) return FALSE;
  CREATESTRUCTW cs{};
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = static_cast<LONG>(dwStyle);
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = lpParam;
  // PreCreateWindow may change the structure, which is why the creation call below reads its
  // arguments from cs and not from the parameters.
  if (!PreCreateWindow(cs)) {
    // No window means no WM_NCDESTROY, so the final step is called by hand. A class that deletes
    // itself there, as CView does, is gone when FALSE is returned, and the caller must not touch
    // it.
    PostNcDestroy();
    return FALSE;
  }
  // Kept in a local because a self-deleting object may be gone by the time the call returns;
  // nothing after the call reads a member.
  HWND hWnd;
  {
    CreationScope scope(this);
    hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                             cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  }
  // A window destroyed during creation has run WM_NCDESTROY, which detached us.
  return hWnd != nullptr;
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  HWND hWnd = m_hWnd;
  // Worked out before the call, because WM_NCDESTROY removes the map entry and may delete the
  // object. The later test therefore reads m_hWnd only when the object was not permanent and so
  // did not go that way.
  const bool permanent = FromHandlePermanent(hWnd) == this;
  const BOOL result = ::DestroyWindow(hWnd);
  // A window that was not ours to route (no WM_NCDESTROY through us) lets go here.
  if (!permanent && m_hWnd == hWnd) Detach();
  return result;
}

// The pointer leads into the thread's state, which the next nested message overwrites until it
// returns; copy the message if it is needed across a SendMessage.
const MSG* PASCAL CWnd::GetCurrentMessage() { return &State().current; }

// Replays the stored message, so it is meaningful only inside a handler that AfxWndProc has
// called.
LRESULT CWnd::Default() {
  const MSG& msg = State().current;
  return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// A subclassed control keeps its built-in behaviour through the saved procedure; a window without
// one gets the system default.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC super = *GetSuperWndProcAddr();
  if (super != nullptr) return ::CallWindowProcW(super, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  BOOL handled;
  if (message == WM_COMMAND) {
    handled = OnCommand(wParam, lParam);
    // The command route yields no result of its own, so a handled WM_COMMAND answers 1.
    if (handled) result = 1;
  } else if (message == WM_NOTIFY) {
    handled = OnNotify(wParam, lParam, &result);
  } else {
    // Every WM_CTLCOLOR* message has the one WM_CTLCOLOR entry.
    const bool ctlColor = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    const AFX_MSGMAP_ENTRY* entry =
        AfxFindMessageEntry(GetMessageMap(), ctlColor ? WM_CTLCOLOR : message, 0, 0);
    // The entry is found under WM_CTLCOLOR, but the call gets the original message, so the kind of
    // control is not lost.
    handled = entry != nullptr && CallEntry(entry, message, wParam, lParam, &result);
  }
  // Written even when nothing handled the message, usually as 0; callers must go by the return
  // value.
  if (pResult != nullptr) *pResult = result;
  return handled;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
  int nCode = HIWORD(wParam);
  if (hWndCtrl == nullptr) {
    // A menu or accelerator command: one whose update handler disables it
    // is dropped, so a stale menu cannot run it.
    if (nID == 0) return FALSE;
    TestCmdUI state;
    state.m_nID = nID;
    OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
    // TRUE stops the command here: it counts as handled, although no command handler ran.
    if (!state.enabled) return TRUE;
    // The high word is 0 from a menu but 1 from an accelerator; both become CN_COMMAND so that one
    // map entry serves the two.
    nCode = CN_COMMAND;
  } else {
    if (ReflectLastMsg(hWndCtrl)) return TRUE;  // the control handled its own notification
    // Tested after the reflection, so a control with id 0 can still handle its own notifications.
    if (nID == 0) return FALSE;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  (void)wParam;
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header == nullptr) return FALSE;
  HWND hWndCtrl = header->hwndFrom;
  // The sender's id as the window knows it; a sender without a window gives its own.
  UINT nID = hWndCtrl != nullptr && ::IsWindow(hWndCtrl) ? static_cast<WORD>(::GetDlgCtrlID(hWndCtrl))
                                                         : static_cast<UINT>(header->idFrom);
  if (hWndCtrl != nullptr && ReflectLastMsg(hWndCtrl, pResult)) return TRUE;
  // Handlers get the result slot and the header together, since OnCmdMsg has a single pointer for
  // extra data.
  AFX_NOTIFY notify{pResult, header};
  // The notification code goes in the low word and WM_NOTIFY in the high word. NM_CLICK, which is
  // -2, becomes 0x004EFFFE and cannot meet a WM_COMMAND code, whose high word is 0.
  return OnCmdMsg(nID, static_cast<int>(MAKELONG(static_cast<WORD>(header->code), WM_NOTIFY)), &notify,
                  nullptr);
}

// Offers the message being handled to the child's own object. It works from the thread's current
// message, so it has to be called while the parent is still handling that message. A child without
// a permanent object has no handlers and gives FALSE.
BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  CWnd* child = FromHandlePermanent(hWndChild);
  if (child == nullptr) return FALSE;
  const MSG& msg = State().current;
  return child->OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    // The added base keeps a reflected message apart from the same message arriving at the control
    // as a parent of other windows.
    case WM_MEASUREITEM: return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND: {
      const int code = MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND);
      // The qualified call skips overrides of OnCmdMsg, so the search stays with this control and
      // is not routed on. Reflected entries are looked up under id 0, because a control need not
      // know the id its parent gave it.
      if (CCmdTarget::OnCmdMsg(0, code, nullptr, nullptr)) {
        if (pResult != nullptr) *pResult = 1;
        return TRUE;
      }
      return FALSE;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      LRESULT ignored = 0;
      // A handler can write its result even if the caller asked for none.
      AFX_NOTIFY notify{pResult != nullptr ? pResult : &ignored, header};
      const int code = MAKELONG(static_cast<WORD>(header->code), WM_REFLECT_BASE + WM_NOTIFY);
      return CCmdTarget::OnCmdMsg(0, code, &notify, nullptr);
    }
    default: break;
  }
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    // lParam becomes the CTLCOLOR_ kind; a null brush leaves the choice to the parent.
    LRESULT brush = 0;
    // The kinds follow the message order: WM_CTLCOLOREDIT is 0x0133, less 0x0132 gives 1,
    // CTLCOLOR_EDIT; WM_CTLCOLORSTATIC gives 6.
    const UINT kind = message - WM_CTLCOLORMSGBOX;
    if (!OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, wParam, kind, &brush) || brush == 0) return FALSE;
    if (pResult != nullptr) *pResult = brush;
    return TRUE;
  }
  return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg) {
  (void)pMsg;
  return FALSE;
}

// Gives each permanent object from the message's window upwards a chance to consume the message.
// hWndStop is itself asked before the loop ends; with null the climb goes on until GetParent finds
// nothing. GetParent gives the owner of a popup, so the walk can pass from a dialog to its owner.
BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
    CWnd* wnd = FromHandlePermanent(hWnd);
    if (wnd != nullptr && wnd->PreTranslateMessage(pMsg)) return TRUE;
    if (hWnd == hWndStop) break;
  }
  return FALSE;
}

// TRUE moves data from the controls to the members, FALSE the other way. Failure is reported
// through the exchange object, which DoDataExchange gets by pointer.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  return !dx.m_bFailed;
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  CCmdUI state;
  CWnd control;  // borrows each child's handle for the update
  // Visits the direct children; controls nested deeper are not updated.
  for (HWND child = ::GetTopWindow(m_hWnd); child != nullptr; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
    control.m_hWnd = child;
    state.m_nID = static_cast<WORD>(::GetDlgCtrlID(child));
    state.m_pOther = &control;
    // The control's own update handler, then this window's, then the target's.
    CWnd* own = FromHandlePermanent(child);
    // Calls the base version directly, so an override in the control cannot route the query
    // elsewhere.
    if (own != nullptr &&
        own->CCmdTarget::OnCmdMsg(0, MAKELONG(0xFFFF, WM_REFLECT_BASE + WM_COMMAND), &state, nullptr))
      continue;
    if (CCmdTarget::OnCmdMsg(state.m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr)) continue;
    // Only push buttons are disabled for want of a handler: check boxes,
    // radio buttons and group boxes work without one.
    BOOL disable = bDisableIfNoHndler;
    if (disable) {
      if ((::SendMessageW(child, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) == 0) {
        disable = FALSE;
      } else {
        // The button type is in the low four bits: a style of WS_TABSTOP | BS_AUTORADIOBUTTON is
        // 0x00010009, and the mask leaves 9.
        const UINT kind = static_cast<UINT>(::GetWindowLongW(child, GWL_STYLE)) & 0x0F;
        if (kind == BS_AUTOCHECKBOX || kind == BS_AUTO3STATE || kind == BS_GROUPBOX ||
            kind == BS_AUTORADIOBUTTON)
          disable = FALSE;
      }
    }
    state.DoUpdate(pTarget, disable);
  }
  // The last child's handle was only borrowed and must not be there when the destructor runs.
  control.m_hWnd = nullptr;
}

// Goes depth first, giving a child the message before its descendants. The next sibling is looked
// up from the child after the call, so a handler must not destroy its own window.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
  for (HWND child = ::GetTopWindow(m_hWnd); child != nullptr; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
    if (bOnlyPerm) {
      CWnd* own = FromHandlePermanent(child);
      // Called directly, as the window procedure would, without a round trip.
      if (own != nullptr) AfxWndProc(child, message, wParam, lParam);
    } else {
      ::SendMessageW(child, message, wParam, lParam);
    }
    // Runs for a child without a permanent object too, since its descendants may have one.
    if (bDeep && ::GetTopWindow(child) != nullptr) {
      CWnd descend;
      descend.m_hWnd = child;
      descend.SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
      descend.m_hWnd = nullptr;
    }
  }
}

// The order matters. Default still needs the handle and the saved procedure, so it comes first;
// clearing the procedure and detaching then makes the object fit for another window. PostNcDestroy
// comes last because it may delete the object, after which no member can be used.
void CWnd::OnNcDestroy() {
  Default();
  WNDPROC* super = GetSuperWndProcAddr();
  *super = nullptr;
  Detach();
  PostNcDestroy();
}

int CWnd::OnCreate(LPCREATESTRUCTW) { return static_cast<int>(Default()); }

int CWnd::MessageBox(LPCWSTR lpszText, LPCWSTR lpszCaption, UINT nType) {
  return ::MessageBoxW(m_hWnd, lpszText, lpszCaption != nullptr ? lpszCaption : AfxGetAppName(), nType);
}
// These handlers ignore their arguments because Default replays the stored message. An override
// that passes changed arguments to its base version therefore has no effect on what the window's
// earlier procedure receives.
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  // The HWND_ values come as pseudo-objects whose handle is the value.
  const HWND after = pWndInsertAfter != nullptr ? pWndInsertAfter->m_hWnd : nullptr;
  // A null handle equals HWND_TOP, so a null pWndInsertAfter raises the window unless nFlags has
  // SWP_NOZORDER.
  return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, nFlags);
}

// The rectangle is converted as two points, its top left and bottom right corners, which is why
// the count is 2.
void CWnd::ClientToScreen(LPRECT lpRect) const {
  ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}
void CWnd::ScreenToClient(LPRECT lpRect) const {
  ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::GetWindowText(CString& rString) const {
  const int length = GetWindowTextLength();
  // One more than the length, for the terminating null that GetWindowTextW writes.
  LPWSTR buffer = rString.GetBuffer(length + 1);
  ::GetWindowTextW(m_hWnd, buffer, length + 1);
  rString.ReleaseBuffer();
}

namespace {

// Changes GWL_STYLE or GWL_EXSTYLE; with nFlags the frame is recomputed through SetWindowPos.
BOOL ModifyLong(HWND hWnd, int index, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  const auto style = static_cast<DWORD>(::GetWindowLongW(hWnd, index));
  // Removal comes before addition, so a bit in both masks ends up set: 5 with 4 removed and 2
  // added gives 3.
  const DWORD updated = (style & ~dwRemove) | dwAdd;
  // FALSE here means that the style was already as wanted; no window message is caused.
  if (updated == style) return FALSE;
  ::SetWindowLongW(hWnd, index, static_cast<LONG>(updated));
  if (nFlags != 0) {
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  }
  return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  HWND around = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : ::GetParent(m_hWnd);
  RECT area{};
  // Without a parent or owner, or when its rectangle can't be read, the window is centred on the
  // work area of the primary monitor.
  if (around == nullptr || !::GetWindowRect(around, &area)) {
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  }
  RECT own{};
  ::GetWindowRect(m_hWnd, &own);
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  // An area from 100 to 900 and a width of 300 give 500 - 150 = 350.
  int x = (area.left + area.right) / 2 - width / 2;
  int y = (area.top + area.bottom) / 2 - height / 2;
  POINT origin{x, y};
  // A child window is placed in its parent's client coordinates, while the sums above are in
  // screen coordinates.
  if ((GetStyle() & WS_CHILD) != 0) ::ScreenToClient(::GetParent(m_hWnd), &origin);
  ::SetWindowPos(m_hWnd, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
  return ::RedrawWindow(m_hWnd, lpRectUpdate,
                        prgnUpdate ? static_cast<HRGN>(prgnUpdate->GetSafeHandle()) : nullptr, flags);
}

// Follows parents but not owners, so a dialog owned by a frame is its own top level. The result
// may be a temporary object.
CWnd* CWnd::GetTopLevelParent() const {
  HWND top = ::GetAncestor(m_hWnd, GA_ROOT);
  return FromHandle(top);
}

// Pair this with ReleaseDC on the same window, or the system DC stays taken.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0; }

// The control keeps using the font without owning it, so the font must outlive that use. Null
// selects the system font.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->GetSafeHandle() : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }

// The running thread object decides if there is one. Otherwise the window tree is walked up to the
// main window, or to the top when there is no main window.
BOOL AfxPreTranslateMessage(MSG* pMsg) {
  if (CWinThread* thread = AfxGetThread()) return thread->PreTranslateMessage(pMsg);
  CWnd* main = AfxGetMainWnd();
  return CWnd::WalkPreTranslateTree(main != nullptr ? main->m_hWnd : nullptr, pMsg);
}

CWnd* AfxGetMainWnd() {
  if (CWinThread* thread = AfxGetThread()) {
    // A thread's own main window goes before the program-wide one set by AfxSetMainWnd.
    if (thread->m_pMainWnd != nullptr) return thread->m_pMainWnd;
  }
  return g_mainWnd.load();
}
void AfxSetMainWnd(CWnd* pWnd) { g_mainWnd.store(pWnd); }

void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
BOOL CWnd::OnNcCreate(LPCREATESTRUCTW) { return static_cast<BOOL>(Default()); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMoving(UINT, LPRECT) { Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
void CWnd::OnStyleChanged(int, LPSTYLESTRUCT) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnSettingChange(UINT, LPCWSTR) { Default(); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return static_cast<BOOL>(Default()); }
void CWnd::OnEndSession(BOOL) { Default(); }
void CWnd::OnEnterIdle(UINT, CWnd*) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseHover(UINT, CPoint) { Default(); }

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar) {
  // The window's own scroll bars come with a null pointer and have no control to reflect to.
  if (pScrollBar != nullptr && ReflectLastMsg(static_cast<CWnd*>(pScrollBar)->m_hWnd)) return;
  Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar) {
  if (pScrollBar != nullptr && ReflectLastMsg(static_cast<CWnd*>(pScrollBar)->m_hWnd)) return;
  Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
  LRESULT brush = 0;
  // Succeeds only when the control supplied a brush that is not null, so a control without a
  // choice leaves the colours to Default.
  if (pWnd != nullptr && ReflectLastMsg(pWnd->m_hWnd, &brush)) return reinterpret_cast<HBRUSH>(brush);
  return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  // For a menu item hwndItem holds a menu handle, not a window, so it can't be looked up as a
  // child.
  if (lpDrawItemStruct != nullptr && lpDrawItemStruct->CtlType != ODT_MENU &&
      ReflectLastMsg(lpDrawItemStruct->hwndItem))
    return;
  Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  if (lpMeasureItemStruct != nullptr && lpMeasureItemStruct->CtlType != ODT_MENU) {
    // Unlike the draw structure, this one has no window handle, so the control is found by its id.
    HWND control = ::GetDlgItem(m_hWnd, nIDCtl);
    if (control != nullptr && ReflectLastMsg(control)) return;
  }
  Default();
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  HWND control = ::GetDlgItem(m_hWnd, nID);
  // Emptied first, so a missing control leaves an empty string and not the caller's old text.
  rString.Empty();
  if (control == nullptr) return 0;
  const int length = ::GetWindowTextLengthW(control);
  LPWSTR buffer = rString.GetBuffer(length + 1);
  const int copied = ::GetWindowTextW(control, buffer, length + 1);
  rString.ReleaseBuffer(copied);
  return copied;
}

// Tries the ids in ascending order and returns the first checked one; 0 means that none is
// checked.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
    if (::IsDlgButtonChecked(m_hWnd, id) != BST_UNCHECKED) return id;
  }
  return 0;
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase) {
  ::InvalidateRgn(m_hWnd, pRgn != nullptr ? static_cast<HRGN>(pRgn->GetSafeHandle()) : nullptr, bErase);
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) {
  if (lpScrollInfo == nullptr) return FALSE;
  // The size and mask are filled in here, so the caller need not set them and whatever it put
  // there is overwritten.
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  lpScrollInfo->fMask = nMask;
  return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::GetScrollLimit(int nBar) {
  SCROLLINFO info{};
  if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE)) return 0;
  // The thumb covers a page, so the last reachable position is nMax less page plus 1: range 0 to
  // 99 with page 10 gives 99 - 9 = 90. With a page of 200 the sum is negative, and nMin is
  // returned.
  const int page = info.nPage > 0 ? static_cast<int>(info.nPage) - 1 : 0;
  return info.nMax - page > info.nMin ? info.nMax - page : info.nMin;
}

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
// A null pMenu takes the menu off the window.
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu != nullptr ? pMenu->m_hMenu : nullptr); }
// With bRevert TRUE the system restores the standard menu and hands back a null handle.
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }
