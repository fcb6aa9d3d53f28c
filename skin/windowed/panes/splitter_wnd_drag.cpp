// The splitter's drag: the press starts it and draws the track line, moves
// carry the line between the margins, and the release erases it, moves the
// window and its host element and tells the parent the distance.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"
#include "skin/windowed/panes/splitter_wnd.h"

namespace {

constexpr COLORREF kTrackColour = RGB(200, 200, 200);

// The along-axis coordinate of a point.
int Along(bool vert, const POINT& point) { return vert ? point.x : point.y; }

}  // namespace

void CQVSSplitterCtrl::DrawTrackLine(HDC dc, int position) {
  if (dc == nullptr || m_hWnd == nullptr) return;
  RECT window{};
  ::GetWindowRect(m_hWnd, &window);
  // This mode writes NOT(screen XOR pen), which undoes itself when repeated. With pen 0xC8, a
  // channel of 0x10 becomes 0x27 and then 0x10 again. Each draw therefore needs a second one at
  // the same position.
  const int oldRop = SetROP2(dc, R2_NOTXORPEN);
  HPEN pen = CreatePen(PS_SOLID, 1, kTrackColour);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  const bool vert = IsVert();
  // Two lines of one pixel, side by side: position 300 covers 299 and 300. They do not overlap, so
  // neither cancels the other.
  for (int at : {position - 1, position}) {
    if (vert) {
      MoveToEx(dc, at, window.top, nullptr);
      LineTo(dc, at, window.bottom);
    } else {
      MoveToEx(dc, window.left, at, nullptr);
      LineTo(dc, window.right, at);
    }
  }
  // The pen must be out of the device context before it is deleted.
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  SetROP2(dc, oldRop);
}

void CQVSSplitterCtrl::DrawTrackLineOnScreen(int position) {
  HDC screen = ::GetDC(nullptr);
  if (screen == nullptr) return;
  DrawTrackLine(screen, position);
  ::ReleaseDC(nullptr, screen);
}

LRESULT CQVSSplitterCtrl::OnPxyLButtonDown(int x, int y) {
  const LRESULT answer = CQVSCtrlBase::OnPxyLButtonDown(x, y);
  HWND parent = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
  m_bDragging = TRUE;
  // The window is thin and the mouse soon leaves it; with the capture the moves and the release
  // still arrive here.
  SetCapture();
  RECT own{}, outer{};
  ::GetWindowRect(m_hWnd, &own);
  if (parent != nullptr) ::GetWindowRect(parent, &outer);
  if (IsVert()) {
    // The limit counts from the parent's left edge: a parent from 100 to 900 with a right margin
    // of 150 gives 650.
    m_nLimit = outer.right - RightMin() - outer.left;
    // The line starts at the splitter's centre, not under the mouse: a window from 400 to 406
    // gives 403.
    m_nPosition = own.left + (own.right - own.left) / 2;
  } else {
    m_nLimit = outer.bottom - outer.top - RightMin();
    m_nPosition = own.top + (own.bottom - own.top) / 2;
  }
  m_nStart = m_nPosition;
  DrawTrackLineOnScreen(m_nPosition);
  return answer;
}

LRESULT CQVSSplitterCtrl::OnPxyMouseMove(int x, int y) {
  HWND parent = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
  if (m_bDragging && parent != nullptr) {
    // Erases the line at its old place, which must happen before m_nPosition changes.
    DrawTrackLineOnScreen(m_nPosition);
    const bool vert = IsVert();
    POINT point{x, y};
    // The point goes from skin to window to screen to parent-client coordinates, because the
    // margins apply within the parent. After clamping it goes back to the screen, where the line
    // is drawn.
    SkinToWindow(reinterpret_cast<int*>(&point.x), reinterpret_cast<int*>(&point.y));
    WindowToScreen(&point);
    ::ScreenToClient(parent, &point);
    // At least "leftmin", at most the limit (the limit wins when they cross).
    m_nClamped = std::min(std::max(Along(vert, point), LeftMin()), m_nLimit);
    (vert ? point.x : point.y) = m_nClamped;
    ::ClientToScreen(parent, &point);
    // With margins allowing 100 to 650, a mouse at 700 is held at 650; if the parent's client area
    // starts at 108 on the screen, the line is at 758.
    m_nPosition = Along(vert, point);
    DrawTrackLineOnScreen(m_nPosition);
  }
  return CQVSCtrlBase::OnPxyMouseMove(x, y);
}

LRESULT CQVSSplitterCtrl::OnPxyLButtonUp(int x, int y) {
  if (m_bDragging) {
    // 1. The line goes and the drag ends.
    DrawTrackLineOnScreen(m_nPosition);
    // Cleared before the window moves and the parent is told, so a mouse move handled during those
    // calls cannot draw a line that nobody erases.
    m_bDragging = FALSE;
    HWND parent = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
    if (parent != nullptr) {
      const bool vert = IsVert();
      // 2. The window moves to the line.
      POINT point{m_nPosition, m_nPosition};
      ::ScreenToClient(parent, &point);
      // MoveSplitter wants a parent-client coordinate. Both fields of the point hold the screen
      // position, so either axis can be picked after the conversion.
      MoveSplitter(Along(vert, point));
      // 3. and 4. The host element moves as far.
      const int distance = m_nPosition - m_nStart;
      // The distance is signed: from 403 to 758 is 355, and a move left or up is negative. A drag
      // that ends where it began still sends 0.
      MoveHostElement(parent, distance);
      // 5. The parent hears it; it may destroy the splitter while it handles it.
      QVSNMSPLITTER notice{};
      notice.hdr.hwndFrom = m_hWnd;
      notice.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
      notice.hdr.code = QVS_SPN_MOVED;
      notice.distance = distance;
      // The id is read before the message, since afterwards this object may no longer exist.
      const UINT self = GetPxyId();
      ::SendMessageW(parent, WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
      // When the id no longer leads to this object, the method returns without touching a member
      // or calling the base.
      if (QvsFindLivePxy(self) != this) return 0;
    }
  }
  const LRESULT answer = CQVSCtrlBase::OnPxyLButtonUp(x, y);
  ReleasePxyCapture();
  return answer;
}

void CQVSSplitterCtrl::MoveSplitter(int position) {
  HWND parent = ::GetParent(m_hWnd);
  if (parent == nullptr) return;
  RECT window{};
  ::GetWindowRect(m_hWnd, &window);
  // SetWindowPos takes a child's position in its parent's client coordinates, so the corner is
  // converted first.
  POINT corner{window.left, window.top};
  ::ScreenToClient(parent, &corner);
  const int width = window.right - window.left, height = window.bottom - window.top;
  // The sum comes down to position minus half the size: 650 with a width of 6 puts the left edge
  // at 647. The other coordinate stays as it was.
  if (IsVert())
    corner.x += position - (corner.x + width / 2);
  else
    corner.y += position - (corner.y + height / 2);
  ::SetWindowPos(m_hWnd, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  ::UpdateWindow(m_hWnd);
}

// By now the window itself has moved. A failure here is logged and leaves the element in place,
// and the parent is still notified.
void CQVSSplitterCtrl::MoveHostElement(HWND parent, int distance) {
  const CQVString& path = GetParentElementPath();
  if (path.IsEmpty()) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSplitterCtrl::OnPxyLButtonUp", __LINE__,
                   L"cannot find splitter ctrl element:%s\n", GetPxyName().GetString());
    return;
  }
  // Leads from the parent window to its panel, control, skin instance and then the element; a gap
  // at any step ends in the same log line below.
  CQVSWndPanel* panel = g_qvsWndMang.FindWndPanel(parent);
  CQVSWndPxy* owner = panel != nullptr ? panel->GetCtrlObject() : nullptr;
  CQVSCtrlInst* skin = owner != nullptr ? owner->GetInstance() : nullptr;
  CQVSDrawElementInst* element = skin != nullptr ? skin->FindInstance(path.GetString()) : nullptr;
  if (element == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSplitterCtrl::OnPxyLButtonUp", __LINE__,
                   L"cannot find splitter ctrl element:splitter=%s,element=%s\n", GetPxyName().GetString(),
                   path.GetString());
    return;
  }
  if (IsVert())
    element->OffsetPos(distance, 0);
  else
    element->OffsetPos(0, distance);
  // An element was found, so owner cannot be null here.
  owner->QueueUpdate(nullptr, TRUE, TRUE);
}
