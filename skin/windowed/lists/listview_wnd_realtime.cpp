// The list control's content layout, and its realtime scroll mode: the rows
// are placed by the control from their running height, the view moves over
// them without any relayout, and only the rows of the visible range are hit,
// drawn and given mouse states.
#include <algorithm>
#include <string>

#include "skin/ctrlskins/listview_skin.h"
#include "skin/elements/layout_pos.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/layout_instances.h"
#include "skin/windowed/lists/item_templates.h"
#include "skin/windowed/lists/listview_wnd.h"
#include "skin/windowed/lists/listview_wnd_item.h"

bool CQVSListCtrl::MakeContainer() {
  if (GetScrollMode() == 2) {
    m_pContainer = AddItemContainer({{L"layout", L"verttb"}, {L"space", L"0"}},
                                    {{L"multiline", L"false"}, {L"disparea", L"client"}});
    return m_pContainer != nullptr;
  }
  const bool icon = Mode() == QVS_LIST_ICON;
  // Rows stack; icons stand where the layout pass puts them.
  const auto def = QvsMakeLineLayout(GetSkinSet(), icon ? L"undef" : L"verttb");
  if (icon) {
    def->PutPropText(L"right", L"default:right,0", L"API", nullptr);
  } else {
    def->PutPropText(L"autowidth", L"true", L"API", nullptr);
  }
  def->PutPropText(L"autoheight", L"true", L"API", nullptr);
  return m_pInstance->CreateInstance(def.get(), L"layout", nullptr, nullptr, &m_pContainer) == QVS_OK;
}

void CQVSListCtrl::PlaceRows(int width) {
  const RECT view = ItemViewRect();
  m_list.m_pFirstVisible = m_list.m_pLastVisible = nullptr;
  int y = 0;
  for (CQVSListItemLink* link = m_list.Head(); link != nullptr; link = CQVSItemListCore::Next(link)) {
    auto* row = static_cast<CQVSListCtrlItem*>(link);
    CQVSDrawElement* def = row->GetDefinition();
    if (def == nullptr) continue;
    def->SetLayoutBits(QVS_ELMBIT_TOP, 0);
    QvsSetLayoutPos(def, &def->m_top, y, true);
    // The top offset places the row against the content's origin.
    const RECT reference{0, 0, std::max(width, static_cast<int>(def->m_width.m_scaled)),
                         y + def->m_height.m_scaled};
    RECT update{};
    row->RealizeArea(this, nullptr, &update, &reference, nullptr, 0, 0, 0, 0);
    row->SetMouseState(this, 0, -1, -1, &update, nullptr);
    const int top = y;
    y += row->GetArea().bottom - row->GetArea().top;
    if (top < view.bottom && y > view.top) {
      if (m_list.m_pFirstVisible == nullptr) m_list.m_pFirstVisible = link;
      m_list.m_pLastVisible = link;
    }
  }
  m_list.FitContainer(m_pInstance, m_pContainer, view, y, &m_nContentHeight);
}

// Both ends are searched again from where they were, in the direction the
// view moved, so a page costs the rows passed over.
void CQVSListCtrl::ScrollPosition(int bar, int code, int position) {
  const int old = GetBar(1).si.nPos;
  CQVSCtrlBase::ScrollPosition(bar, code, position);
  if (bar != 1) return;
  m_list.m_dwViewFlags |= GetBar(1).si.nPos > old ? 0x22 : 0x11;
  UpdateVisibleRange();
}

CQVSDrawElementInst* CQVSListCtrl::ContentHitTestInstance(int x, int y, int displayMask, int flags) {
  return m_list.HitTestInstance(x, y, displayMask, flags);
}

BOOL CQVSListCtrl::ContentSetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                                        const RECT* within) {
  return m_list.SetMouseState(proxy, mouseState, x, y, update, within);
}

BOOL CQVSListCtrl::ContentHitTest(int x, int y, int* code) { return m_list.HitTest(x, y, code); }

int CQVSListCtrl::ContentRealizeChildArea(CQVSInstHost*, HDC, RECT*, const RECT*) {
  // The layout pass places the rows itself.
  return QVS_OK;
}
