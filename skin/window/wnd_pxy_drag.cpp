// The proxy's drag and drop: the source side (start after the drag delay,
// target tracking under the mouse, drop) and the target side (notifications
// to the host, which accepts or refuses).
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/element_instance.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/pxy_drag_state.h"
#include "skin/window/wnd_pxy.h"

namespace {

// The control under a screen point (window proxies only, until the window
// manager can name windowless controls too).
CQVSWndPxy* ControlAt(POINT screen) { return QvsFindPxyByHwnd(::WindowFromPoint(screen)); }

void SetDragCursor(BOOL accept) { ::SetCursor(::LoadCursorW(nullptr, accept ? IDC_ARROW : IDC_NO)); }

void Forget(QVSDRAGSTATE& state) {
  state.pWindow = nullptr;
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
  }
  OffsetRect(&state.rcDrag, x - state.ptLast.x, y - state.ptLast.y);
  state.ptLast = POINT{x, y};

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
  CQVSWndPxy* old = QvsFindLivePxy(state.nTarget);
  state.nTarget = 0;
  if (old != nullptr) old->OnPxyDragLeave(this);
  Forget(state);
}

// The drag image window comes with the window manager's drag support; until
// then a drag runs without one.
CQVSDragWnd* CQVSWndPxy::OnPxyCreateDragWnd(const RECT* /*dragRect*/) { return nullptr; }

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
  record.pszElement =
      state.pElement != nullptr ? state.pElement->GetDefinition()->GetId().GetString() : nullptr;
  record.pData = state.pData;
  SendNotify(code, &record.hdr);
  if (accept != nullptr) *accept = record.bAccept;
  return record.bAccept;
}
