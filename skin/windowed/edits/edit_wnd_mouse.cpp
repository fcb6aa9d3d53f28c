// Selecting in the edit window with the mouse: clicks, double clicks,
// drags by character, word and line, auto-scroll; the cursor and the
// "edit" popup menu.
//
// Pointer positions arrive in skin coordinates and become text positions
// from the content rectangle's corner; half a character width is added
// first, so a pointer over the right half of a character stands after it.
#include <algorithm>

#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "skin/windowed/edits/edit_wnd.h"

namespace {

// Milliseconds between two auto-scroll steps of a mouse selection.
constexpr UINT kAutoScrollElapse = 100;

}  // namespace

POINT CQVSEditCtrl::ContentPointOf(int x, int y) {
  const RECT content = EditContentRect();
  return POINT{x - content.left, y - content.top};
}

POINT CQVSEditCtrl::TextAtPointer(POINT content) {
  content.x += std::max(1, GetCharWidth()) / 2;
  return ClampToText(ClientToText(content));
}

void CQVSEditCtrl::SelectLines(int anchorLine, int pointerLine) {
  const int first = std::min(anchorLine, pointerLine);
  const int last = std::max(anchorLine, pointerLine);
  m_ptCaret = POINT{0, pointerLine};
  SetSelection(POINT{0, first}, StartOfNextLine(last));
}

void CQVSEditCtrl::SelectWords(POINT anchor, POINT pointer) {
  const bool anchorFirst = anchor.y < pointer.y || (anchor.y == pointer.y && anchor.x <= pointer.x);
  const POINT start = WordToLeft(anchorFirst ? anchor : pointer);
  const POINT end = WordToRight(anchorFirst ? pointer : anchor);
  m_ptCaret = end;
  SetSelection(start, end);
}

void CQVSEditCtrl::ExtendMouseSelection(POINT content) {
  const POINT pointer = TextAtPointer(content);
  if (m_bLineSelection && content.x < GetMarginLeft()) {
    SelectLines(m_ptAnchor.y, pointer.y);
  } else if (m_bLineSelection) {
    // Out of the margin into the text: the selection grows by characters again.
    SetPxyCursor(::LoadCursorW(nullptr, IDC_IBEAM));
    m_bLineSelection = FALSE;
    m_bWordSelection = FALSE;
  }
  if (!m_bLineSelection && m_bWordSelection) {
    SelectWords(m_ptAnchor, pointer);
  } else if (!m_bLineSelection) {
    m_ptCaret = pointer;
    SetSelection(m_ptAnchor, m_ptCaret);
  }
  UpdateCaret();
}

void CQVSEditCtrl::BeginMouseSelection() {
  PlaceCaret(m_ptCaret);
  SetCapture();
  if (m_nAutoScrollTimer != 0) KillUserTimer(m_nAutoScrollTimer);
  m_nAutoScrollTimer = SetUserTimer(kAutoScrollElapse);
  m_bMouseSelecting = TRUE;
}

void CQVSEditCtrl::EndMouseSelection() {
  const BOOL selecting = m_bMouseSelecting;
  m_bMouseSelecting = FALSE;
  m_bWordSelection = FALSE;
  m_bLineSelection = FALSE;
  if (m_nAutoScrollTimer != 0) KillUserTimer(m_nAutoScrollTimer);
  m_nAutoScrollTimer = 0;
  if (selecting && (m_dwFlags & QVS_PXYF_CAPTURE) != 0) ReleasePxyCapture();
}

LRESULT CQVSEditCtrl::OnPxyLButtonDown(int x, int y) {
  const LRESULT answer = CQVSCtrlBase::OnPxyLButtonDown(x, y);
  const UINT id = GetPxyId();
  SetPanelFocus();
  // Taking the focus runs the host's EN_SETFOCUS and removes the prompt.
  if (!IsAlive(id) || m_pBuffer == nullptr) return answer;
  const POINT content = ContentPointOf(x, y);
  const POINT pointer = TextAtPointer(content);
  const BOOL shift = KeyIsDown(VK_SHIFT);
  const BOOL control = KeyIsDown(VK_CONTROL);
  m_bWordSelection = FALSE;
  m_bLineSelection = FALSE;
  if (content.x < GetMarginLeft()) {
    if (control) {
      SelectAll();
      return answer;
    }
    if (!shift) m_ptAnchor = POINT{0, pointer.y};
    SelectLines(m_ptAnchor.y, pointer.y);
    m_bLineSelection = TRUE;
  } else {
    m_ptCaret = pointer;
    if (!shift) m_ptAnchor = pointer;
    if (control) {
      SelectWords(m_ptAnchor, m_ptCaret);
      m_bWordSelection = TRUE;
    } else {
      SetSelection(m_ptAnchor, m_ptCaret);
    }
  }
  BeginMouseSelection();
  return answer;
}

LRESULT CQVSEditCtrl::OnPxyLButtonDblClk(int x, int y) {
  const LRESULT answer = CQVSCtrlBase::OnPxyLButtonDblClk(x, y);
  if (m_bMouseSelecting || m_pBuffer == nullptr) return answer;
  const POINT pointer = TextAtPointer(ContentPointOf(x, y));
  m_ptAnchor = pointer;
  SelectWords(pointer, pointer);
  // Dragging on from here grows the selection by whole words.
  m_bLineSelection = FALSE;
  m_bWordSelection = TRUE;
  BeginMouseSelection();
  return answer;
}

LRESULT CQVSEditCtrl::OnPxyMouseMove(int x, int y) {
  const LRESULT answer = CQVSCtrlBase::OnPxyMouseMove(x, y);
  // The view does not scroll here: the auto-scroll timer does.
  if (m_bMouseSelecting) ExtendMouseSelection(ContentPointOf(x, y));
  return answer;
}

LRESULT CQVSEditCtrl::OnPxyLButtonUp(int x, int y) {
  const LRESULT answer = CQVSCtrlBase::OnPxyLButtonUp(x, y);
  if (!m_bMouseSelecting) return answer;
  const POINT content = ContentPointOf(x, y);
  if (m_bLineSelection) {
    SelectLines(m_ptAnchor.y, TextAtPointer(content).y);
  } else if (m_bWordSelection) {
    SelectWords(m_ptAnchor, TextAtPointer(content));
  }
  EnsureVisible(m_ptCaret);
  UpdateCaret();
  EndMouseSelection();
  return answer;
}

BOOL CQVSEditCtrl::OnCaptureChanged(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Another window took the mouse: the selection ends where it is, and its timer with it.
  if (m_bMouseSelecting && reinterpret_cast<HWND>(lParam) != m_hWnd) EndMouseSelection();
  return CQVSCtrlBase::OnCaptureChanged(wParam, lParam, result);
}

int CQVSEditCtrl::OnPxyTimer(UINT offset) {
  if (m_bMouseSelecting && offset == m_nAutoScrollTimer && m_pBuffer != nullptr) AutoScroll();
  return CQVSCtrlBase::OnPxyTimer(offset);
}

void CQVSEditCtrl::AutoScroll() {
  POINT pointer{};
  ::GetCursorPos(&pointer);
  ScreenToSkin(&pointer.x, &pointer.y);
  const RECT content = EditContentRect();
  const int lineHeight = std::max(1, GetLineHeight());
  const int top = m_nTopLine, first = m_nFirstChar;

  int line = top;
  if (pointer.y < content.top) {
    line -= content.top - pointer.y > lineHeight ? 3 : 1;
  } else if (pointer.y >= content.bottom) {
    line += pointer.y - content.bottom < lineHeight ? 1 : 3;
  }
  line = std::clamp(line, 0, std::max(0, GetLineCount() - 1));
  if (line != top) ScrollToLine(line);

  int ch = first;
  if (pointer.x < content.left) {
    --ch;
  } else if (pointer.x >= content.right) {
    ++ch;
  }
  ch = std::clamp(ch, 0, std::max(0, GetMaxLineWidth()));
  if (ch != first) ScrollToChar(ch);

  if (m_nTopLine != top || m_nFirstChar != first)
    ExtendMouseSelection(POINT{pointer.x - content.left, pointer.y - content.top});
}

BOOL CQVSEditCtrl::OnPxySetCursor() {
  POINT pointer{};
  ::GetCursorPos(&pointer);
  ScreenToSkin(&pointer.x, &pointer.y);
  const RECT content = EditContentRect();
  const POINT inside = ContentPointOf(pointer.x, pointer.y);
  if (m_pBuffer == nullptr || !PtInRect(&content, pointer) || inside.x < GetMarginLeft())
    return CQVSCtrlBase::OnPxySetCursor();
  // Over the selection the cursor stays as it is.
  if (!IsInsideSelection(ClampToText(ClientToText(inside)))) SetPxyCursor(::LoadCursorW(nullptr, IDC_IBEAM));
  return TRUE;
}

LRESULT CQVSEditCtrl::OnPxyRButtonDown(int x, int y) {
  const UINT id = GetPxyId();
  SetPanelFocus();
  if (!IsAlive(id)) return 0;
  return CQVSCtrlBase::OnPxyRButtonDown(x, y);
}

LRESULT CQVSEditCtrl::OnPxyRButtonUp(int x, int y) {
  const UINT id = GetPxyId();
  // The menu's commands come back to this window as its edit commands.
  PopupMenu(L"edit", nullptr, m_hWnd, 0);
  if (!IsAlive(id)) return 0;
  return CQVSCtrlBase::OnPxyRButtonUp(x, y);
}
