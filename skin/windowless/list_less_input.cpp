// The windowless list's mouse and keys: a press selects the row under it
// (and arms the drag delay) or grabs a column edge of the header, the mouse
// drags that edge, a release on the pressed row is a click, and the up and
// down arrows move the selection in the stacked modes.
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "skin/ctrlskins/listview_skin.h"
#include "skin/elements/draw_element.h"
#include "skin/windowless/list_less.h"
#include "skin/windowless/list_less_item.h"

namespace {

void ShowSizingCursor() { ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE)); }

}  // namespace

CQVSListItem* CQVSListLess::RowAt(int x, int y) {
  // Without a known range nothing is hit.
  if (m_pFirstVisible == nullptr || m_pLastVisible == nullptr) return nullptr;
  const POINT point{x, y};
  for (CQVListNode* node = m_pFirstVisible; node != nullptr; node = node->GetNext()) {
    auto* row = static_cast<CQVSListItem*>(node);
    const CQVSDrawElement* def = row->GetDefinition();
    const RECT area{def->m_left.m_scaled, def->m_top.m_scaled, def->m_left.m_scaled + def->m_width.m_scaled,
                    def->m_top.m_scaled + def->m_height.m_scaled};
    if (PtInRect(&area, point)) return row;
    if (node == m_pLastVisible) break;
  }
  return nullptr;
}

LRESULT CQVSListLess::OnPxyMouseMove(int x, int y) {
  if (m_bColumnDrag) {
    ShowSizingCursor();
    ResizeColumn(POINT{x, y});
  } else if (HitTest(POINT{x, y}, nullptr) & QVS_LLH_EDGE) {
    ShowSizingCursor();
  }
  return CQVSWndless::OnPxyMouseMove(x, y);
}

LRESULT CQVSListLess::OnPxyLButtonDown(int x, int y) {
  CQVSListColumn* column = nullptr;
  const DWORD hits = HitTest(POINT{x, y}, &column);
  if ((hits & QVS_LLH_EDGE) && column != nullptr) {
    ShowSizingCursor();
    m_pHeader->SetResizing(column);
    m_pHeader->SetLastX(x);
    m_bColumnDrag = 1;
    SetCapture();
  } else if (hits == 0) {
    if (CQVSListItem* row = RowAt(x, y)) {
      m_pPressed = HandleOf(row);
      SelectItem(HandleOf(row), 1, TRUE);
      // The host may have deleted the row while it heard of the selection.
      if (m_pPressed == HandleOf(row) && ItemOfHandle(m_pPressed) == row) StartDragTimer(x, y);
    }
  }
  return CQVSWndless::OnPxyLButtonDown(x, y);
}

LRESULT CQVSListLess::OnPxyLButtonUp(int x, int y) {
  if (m_bColumnDrag) {
    m_bColumnDrag = 0;
    if (m_pHeader != nullptr) m_pHeader->SetResizing(nullptr);
    ReleasePxyCapture();
  } else if (CQVSListItem* row = RowAt(x, y)) {
    if (HandleOf(row) == m_pPressed) {
      const POINT point{x, y};
      NotifyRows(QVS_LLN_CLICK, 0, nullptr, row, &point);
    }
  }
  m_pPressed = nullptr;
  return CQVSWndless::OnPxyLButtonUp(x, y);
}

BOOL CQVSListLess::OnPxyKeyDown(WPARAM wParam, LPARAM /*lParam*/, LRESULT* /*result*/) {
  CQVSListItem* selected = ItemOfHandle(m_pSelected);
  if (selected == nullptr || GetMode() == QVS_LIST_ICON) return FALSE;
  CQVListNode* node = HandleOf(selected);
  CQVListNode* target = nullptr;
  if (wParam == VK_DOWN)
    target = node->GetNext();
  else if (wParam == VK_UP)
    target = node->GetPrev();
  else
    return FALSE;
  if (target != nullptr) SelectItem(target, 2, TRUE);
  return TRUE;
}
