// The proxy's drag and drop: the source side (start after the drag delay,
// target tracking under the mouse, drop) and the target side (notifications
// to the host, which accepts or refuses).
#include <memory>

#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "platform/win/module.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/element_instance.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/ctrlbase/drag_wnd.h"
#include "skin/window/pxy_drag_state.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_pxy.h"

namespace {

// The control under a screen point: a windowless control of a skinned
// window's panel, else the window's control; a proxy bound to its window
// without a panel is found by its window.
CQVSWndPxy* ControlAt(POINT screen) {
  if (CQVSWndPxy* control = g_qvsWndMang.CtrlFromScreenPoint(screen.x, screen.y)) return control;
  return QvsFindPxyByHwnd(::WindowFromPoint(screen));
}

void SetDragCursor(BOOL accept) { ::SetCursor(::LoadCursorW(nullptr, accept ? IDC_ARROW : IDC_NO)); }

// Hides and deletes the drag image, when there is one.
void DropWindow(QVSDRAGSTATE& state) {
  const std::unique_ptr<CQVSDragWnd> window = std::move(state.pWindow);
  if (window == nullptr) return;
  if (window->GetSafeHwnd() != nullptr) ::ShowWindow(window->GetSafeHwnd(), SW_HIDE);
}

void Forget(QVSDRAGSTATE& state) {
  DropWindow(state);
  state.bWindowAsked = FALSE;
  state.nTarget = 0;
  state.pElement = nullptr;
  state.pData = nullptr;
}

// A source destroyed by a host while the drag told of it: the drag is over.
int SourceGone() {
  Forget(QvsDragState());
  return 0;
}

}  // namespace

QVSDRAGSTATE& QvsDragState() {
  static QVSDRAGSTATE state;
  return state;
}

void QvsDragElementGone(const CQVSDrawElementInst* element) {
  QVSDRAGSTATE& state = QvsDragState();
  if (element != nullptr && state.pElement == element) state.pElement = nullptr;
}

namespace {

// The instance trees ask the registry and tell the drag through these.
[[maybe_unused]] const bool g_hostHooksEntered =
    (QvsSetHostHooks(
         QVSHOSTHOOKS{[](UINT id, const CQVSInstHost* host) -> BOOL { return QvsFindLivePxy(id) == host; },
                      &QvsDragElementGone}),
     true);

}  // namespace

void QvsDragSourceGone(const CQVSWndPxy* proxy) {
  QVSDRAGSTATE& state = QvsDragState();
  const bool owns = state.pWindow != nullptr && state.pWindow->GetOwner() == proxy;
  if (owns || (proxy->GetFlags() & QVS_PXYF_DRAGGING) != 0) Forget(state);
}

int CQVSWndPxy::BeginDraging(int x, int y) {
  if ((::GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0) return 0;
  RECT rect{};
  CQVSDrawElementInst* element = nullptr;
  void* data = nullptr;
  if (!OnPxyBeginDrag(x, y, &rect, &element, &data)) {
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSWndPxy::BeginDraging", __LINE__,
                   L"cancel drag operation:this=%s\n", m_strPxyId.GetString());
    return 0;
  }
  QVSDRAGSTATE& state = QvsDragState();
  Forget(state);
  SkinToScreen(&rect);
  state.rcDrag = rect;
  state.ptLast = POINT{x, y};
  state.pElement = element;
  state.pData = data;
  m_dwFlags |= QVS_PXYF_DRAGGING;
  SetCapture();
  return 1;
}

int CQVSWndPxy::DragMove(int x, int y) {
  if ((m_dwFlags & QVS_PXYF_DRAGGING) == 0) return 0;
  QVSDRAGSTATE& state = QvsDragState();
  if (!state.bWindowAsked) {
    // The drag goes on without an image when the source has no window for it.
    state.bWindowAsked = TRUE;
    state.pWindow = OnPxyCreateDragWnd(&state.rcDrag);
    if (state.pWindow != nullptr) {
      ::ShowWindow(state.pWindow->GetSafeHwnd(), SW_SHOWNA);
      state.pWindow->UpdateImage();
      return DragMove(x, y);
    }
  }
  OffsetRect(&state.rcDrag, x - state.ptLast.x, y - state.ptLast.y);
  state.ptLast = POINT{x, y};
  if (state.pWindow != nullptr) {
    ::SetWindowPos(state.pWindow->GetSafeHwnd(), nullptr, state.rcDrag.left, state.rcDrag.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    state.pWindow->UpdateImage();
  }

  POINT screen{x, y};
  PxyClientToScreen(&screen);
  // Hosts hear of the drag and may destroy either proxy meanwhile: both are
  // looked up again by id after every notification.
  const UINT self = GetPxyId();
  CQVSWndPxy* under = ControlAt(screen);
  const UINT id = under != nullptr ? under->GetPxyId() : 0;
  if (id == 0 || id != state.nTarget) {
    CQVSWndPxy* old = QvsFindLivePxy(state.nTarget);
    state.nTarget = 0;
    if (old != nullptr) old->OnPxyDragLeave(this);
    if (QvsFindLivePxy(self) != this) return SourceGone();
    CQVSWndPxy* target = QvsFindLivePxy(id);
    if (target == nullptr) return 1;
    int accept = 0;
    target->OnPxyDragEnter(this, 0, screen.x, screen.y, &accept);
    if (QvsFindLivePxy(self) != this) return SourceGone();
    if (QvsFindLivePxy(id) == nullptr) return 1;
    state.nTarget = id;
  }
  int accept = 0;
  QvsFindLivePxy(id)->OnPxyDragOver(this, 0, screen.x, screen.y, &accept);
  if (QvsFindLivePxy(self) != this) return SourceGone();
  SetDragCursor(accept);
  return 1;
}

int CQVSWndPxy::EndDraging(int x, int y) {
  if ((m_dwFlags & QVS_PXYF_DRAGTIMER) != 0) {
    m_dwFlags &= ~QVS_PXYF_DRAGTIMER;
    KillPxyTimer(m_nTimerBase + QVS_TIMER_DRAG);
    return 0;
  }
  if ((m_dwFlags & QVS_PXYF_DRAGGING) == 0) return 0;
  m_dwFlags &= ~QVS_PXYF_DRAGGING;
  ReleasePxyCapture();
  QVSDRAGSTATE& state = QvsDragState();
  DropWindow(state);
  const UINT self = GetPxyId();
  if (CQVSWndPxy* old = QvsFindLivePxy(state.nTarget)) old->OnPxyDragLeave(this);
  state.nTarget = 0;
  if (QvsFindLivePxy(self) != this) return SourceGone();

  POINT screen{x, y};
  PxyClientToScreen(&screen);
  CQVSWndPxy* target = ControlAt(screen);
  HWND targetWindow = nullptr;
  UINT targetId = 0;
  if (target != nullptr) {
    targetWindow = target->GetHwnd();
    targetId = target->GetPxyId();
    int accept = 0;
    target->OnPxyDragEnter(this, 0, screen.x, screen.y, &accept);
    if (QvsFindLivePxy(self) != this) return SourceGone();
    accept = 0;
    if ((target = QvsFindLivePxy(targetId)) != nullptr)
      target->OnPxyDragOver(this, 0, screen.x, screen.y, &accept);
    if (QvsFindLivePxy(self) != this) return SourceGone();
    SetDragCursor(accept);
    if ((target = QvsFindLivePxy(targetId)) != nullptr) {
      if (accept)
        target->OnPxyDrop(this, 0, screen.x, screen.y, &accept);
      else
        target->OnPxyDragLeave(this);
    }
  }
  // The host may have destroyed the source while it handled the drop.
  if (QvsFindLivePxy(self) == this) OnPxyEndDrag(x, y, targetWindow, QvsFindLivePxy(targetId));
  Forget(state);
  return 1;
}

void CQVSWndPxy::CancelDrag() {
  if ((m_dwFlags & QVS_PXYF_DRAGTIMER) != 0) {
    m_dwFlags &= ~QVS_PXYF_DRAGTIMER;
    KillPxyTimer(m_nTimerBase + QVS_TIMER_DRAG);
    return;
  }
  if ((m_dwFlags & QVS_PXYF_DRAGGING) == 0) return;
  m_dwFlags &= ~QVS_PXYF_DRAGGING;
  ReleasePxyCapture();
  QVSDRAGSTATE& state = QvsDragState();
  DropWindow(state);
  CQVSWndPxy* old = QvsFindLivePxy(state.nTarget);
  state.nTarget = 0;
  if (old != nullptr) old->OnPxyDragLeave(this);
  Forget(state);
}

// The window needs the layered windows; without them, or when it cannot be
// made, the drag runs without a picture.
std::unique_ptr<CQVSDragWnd> CQVSWndPxy::OnPxyCreateDragWnd(const RECT* dragRect) {
  auto window = std::make_unique<CQVSDragWnd>(this);
  if (window->IsLayeredSupported() && dragRect != nullptr &&
      window->CreateLayeredPopup(*dragRect, ::GetModuleHandleW(nullptr))) {
    return window;
  }
  const DWORD error = window->IsLayeredSupported() ? ::GetLastError() : ERROR_NOT_SUPPORTED;
  window.reset();
  CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPxy::OnPxyCreateDragWnd", __LINE__,
                 L"fail create drag window:error=%d\n", static_cast<int>(error));
  return nullptr;
}

int CQVSWndPxy::OnPxyDragEnter(CQVSWndPxy* source, int /*reserved*/, int /*x*/, int /*y*/, int* accept) {
  NotifyDrag(QVS_NM_DRAGENTER, source, accept);
  return 1;
}

int CQVSWndPxy::OnPxyDragLeave(CQVSWndPxy* source) {
  NotifyDrag(QVS_NM_DRAGLEAVE, source, nullptr);
  return 1;
}

int CQVSWndPxy::OnPxyDragOver(CQVSWndPxy* source, int /*reserved*/, int /*x*/, int /*y*/, int* accept) {
  NotifyDrag(QVS_NM_DRAGOVER, source, accept);
  return 1;
}

int CQVSWndPxy::OnPxyDrop(CQVSWndPxy* source, int /*reserved*/, int /*x*/, int /*y*/, int* accept) {
  NotifyDrag(QVS_NM_DROP, source, accept);
  return 1;
}

int CQVSWndPxy::NotifyDrag(int code, CQVSWndPxy* source, int* accept) {
  const QVSDRAGSTATE& state = QvsDragState();
  tagQVSNMDRAG record{};
  record.hwndSource = source != nullptr ? source->GetHwnd() : nullptr;
  record.pElement = state.pElement;
  // The id is held here while the notification runs: a generated id is made on each call.
  const CQVString id = state.pElement != nullptr ? state.pElement->GetDefinition()->GetId() : CQVString();
  record.pszElement = state.pElement != nullptr ? id.GetString() : nullptr;
  record.pData = state.pData;
  SendNotify(code, &record.hdr);
  if (accept != nullptr) *accept = record.bAccept;
  return record.bAccept;
}
