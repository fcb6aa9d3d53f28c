// The combo box's drop-down list: a pop-up list box with hot tracking, the
// presses that choose or cancel, and the mouse and focus it takes while shown.
#include "skin/windowed/edits/combobox_wnd_list.h"

#include "skin/elements/draw_element.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/edits/combobox_wnd.h"
#include "skin/windowed/windowed_kinds.h"

// Runs the popup list that a combo box opens under itself. Showing the window takes the mouse
// capture and the focus, so presses outside it arrive here as well; hiding it gives the capture
// back. Mouse moves select the item under the pointer, while presses are reported to the combo box
// as notification codes, and the combo box does the closing and placing.
CQVSComboListBox::CQVSComboListBox(CQVSSet* set, BOOL autoListWidth, HWND hwnd, BOOL skinChildren)
    : CQVSListBox(set, hwnd, skinChildren), m_bAutoListWidth(autoListWidth) {}

CQVSComboListBox::~CQVSComboListBox() = default;

ATOM CQVSComboListBox::RegisterClassW() {
  return QvsRegisterKindClass(L"QVS_COMBOLISTBOX", L"CQVSComboListBox::RegisterClassW",
                              L"register combolistbox class window failed=%d\n");
}

std::unique_ptr<CQVSWndPxy> CQVSComboListBox::CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSComboListBox>(set, FALSE, hwnd, skinChildren);
}

int CQVSComboListBox::Create(CQVSSet* set, const wchar_t* pxyId, const wchar_t* skinName,
                             const wchar_t* windowName, DWORD style, DWORD exStyle, const RECT* rect,
                             HWND parent, HMENU menuOrId) {
  // The combo box passes WS_CHILD, but the list must be a popup to reach beyond the box. Dropping
  // WS_VISIBLE keeps it hidden until ShowDropList shows it.
  style = (style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
  return CQVSListBox::Create(set, pxyId, skinName, windowName, style, exStyle | WS_EX_TOOLWINDOW, rect,
                             parent, menuOrId);
}

void CQVSComboListBox::PrepareItemLayout(CQVSDrawElement* def) {
  if (m_bAutoListWidth) def->PutPropText(L"autowidth", L"true", L"API", nullptr);
}

SIZE CQVSComboListBox::LayoutSize() {
  CQVSDrawElementInst* layout = GetContainer();
  // Without a layout the size is zero, and the combo box then sizes the list from its frame alone
  // unless the skin gives a height.
  if (layout == nullptr) return SIZE{0, 0};
  const RECT& area = layout->GetArea();
  return SIZE{area.right - area.left, area.bottom - area.top};
}

void CQVSComboListBox::CalcContentSize() {
  m_szContentInst = LayoutSize();
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSComboListBox::CalcContentSize", __LINE__,
                 L"ComboListbox content size:cx=%d,cy=%d\n", static_cast<int>(m_szContentInst.cx),
                 static_cast<int>(m_szContentInst.cy));
}

// The combo box places the list again on this code, as scroll bar sizes count in its frame.
void CQVSComboListBox::OnScrollBarsChanged(BOOL, BOOL) { SendCommandNotify(QVS_CBLN_SCROLLBARCHANGED); }

int CQVSComboListBox::SelectString(const wchar_t* text, int start) {
  const int found = FindString(text, start);
  // When nothing matches, the present selection stays.
  if (found >= 0) SelectItem(Items().ItemAt(found), QVS_LVA_PROGRAM, FALSE);
  return found;
}

// --- the mouse ---

bool CQVSComboListBox::InsideWindow(int x, int y) {
  // The point goes from skin to window to screen coordinates, because GetWindowRect answers in
  // screen ones.
  POINT point{x, y};
  SkinToWindow(&point.x, &point.y);
  WindowToScreen(&point);
  RECT window{};
  return GetWindowRect(m_hWnd, &window) && PtInRect(&window, point);
}

LRESULT CQVSComboListBox::OnPxyMouseMove(int x, int y) {
  // Windows can send a move while the pointer rests; skipping an unchanged point keeps such a
  // message from replacing a selection made by text.
  if (x != m_ptLastMove.x || y != m_ptLastMove.y) {
    m_ptLastMove = POINT{x, y};
    if (CQVSListItemLink* item = ItemFromPoint(m_ptLastMove)) SelectItem(item, QVS_LVA_MOUSE, FALSE);
  }
  return CQVSCtrlBase::OnPxyMouseMove(x, y);
}

LRESULT CQVSComboListBox::OnPxyLButtonDown(int x, int y) {
  SetPanelFocus();
  CQVSListItemLink* item = ItemFromPoint(POINT{x, y});
  // The release on the same item ends the choice (the list box's button-up).
  Items().m_pLeftPressed = item;
  if (item != nullptr && item != GetSelected()) {
    SelectItem(item, QVS_LVA_MOUSE, TRUE);
  } else if (item != nullptr) {
    // Hot tracking may have selected the item already, so the press itself sends the code that
    // makes the combo box take the item's text.
    SendCommandNotify(LBN_SELCHANGE);
  } else if (!InsideWindow(x, y)) {
    // A press anywhere else while the list holds the mouse.
    SendCommandNotify(LBN_SELCANCEL);
  }
  return CQVSCtrlBase::OnPxyLButtonDown(x, y);
}

// --- shown and hidden ---

BOOL CQVSComboListBox::OnShowWindow(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (wParam != 0) {
    // Without the capture, a press outside the window would not arrive here and could not cancel
    // the list.
    SetCapture();
    SetPanelFocus();
  } else {
    ReleasePxyCapture();
    // Checked after the engine's own release: a hidden window still holding the system capture
    // would go on receiving the mouse input.
    if (::GetCapture() == m_hWnd) {
      ::ReleaseCapture();
      CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSComboListBox::OnShowWindow", __LINE__,
                     L"Window not really release captured!\n");
    }
  }
  QueueUpdate(nullptr, TRUE, FALSE);
  return CQVSListBox::OnShowWindow(wParam, lParam, result);
}
