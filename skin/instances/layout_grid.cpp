// The grid layout: children in cells of "itemwidth" by "itemheight", row by
// row, in a fixed number of columns or flowing to the area's right edge.
#include "skin/elements/layout_elements.h"
#include "skin/instances/ctrl_inst_lists.h"
#include "skin/instances/layout_instances.h"
#include "skin/instances/layout_internal.h"
#include "skin/model/script_hooks.h"
#include "skin/toolkit/skin_log.h"

namespace {

constexpr ULONGLONG kLeftSet = 0x10, kTopSet = 0x20, kRightSet = 0x40, kBottomSet = 0x80;
constexpr ULONGLONG kWidthSet = 0x100, kHeightSet = 0x200;

// The cells of one pass: where the next child goes, and the walk to the cell
// after it (device pixels throughout).
class GridCells {
 public:
  GridCells(const CQVSDrawElementGridLayout& def, const RECT& area, int columns)
      : m_def(def), m_area(area), m_columns(columns), m_x(area.left), m_y(area.top) {}

  // Places the child's definition in the current cell, measured from the
  // area's top-left corner, at the item size. Written only when it differs,
  // so that a pass over an unchanged grid leaves the definitions alone.
  void Steer(CQVSDrawElement* child) const {
    constexpr ULONGLONG kPlaced = kLeftSet | kTopSet | kWidthSet | kHeightSet;
    const ULONGLONG bits = (child->m_ullBits & ~(kRightSet | kBottomSet)) | kPlaced;
    const int x = m_x - m_area.left, y = m_y - m_area.top;
    if (bits == child->m_ullBits && InCell(child->m_left, QVS_SIDE_LEFT, x) &&
        InCell(child->m_top, QVS_SIDE_TOP, y) && SameSize(child->m_width, m_def.m_itemWidth) &&
        SameSize(child->m_height, m_def.m_itemHeight))
      return;
    SetOffset(&child->m_left, QVS_SIDE_LEFT, x);
    SetOffset(&child->m_top, QVS_SIDE_TOP, y);
    child->m_width = m_def.m_itemWidth;
    child->m_height = m_def.m_itemHeight;
    child->m_ullBits = bits;
    child->MarkLayoutChanged();
  }
  void Next() {
    const int itemWidth = m_def.m_itemWidth.m_scaled;
    m_x += itemWidth + m_def.m_columnSpace.m_scaled;
    const bool rowDone = m_columns > 0 ? ++m_column == m_columns : m_x + itemWidth > m_area.right;
    if (!rowDone) return;
    m_column = 0;
    m_x = m_area.left;
    m_y += m_def.m_itemHeight.m_scaled + m_def.m_rowSpace.m_scaled;
  }

 private:
  // Names come from skin text, so an empty one has no first letter (and the
  // per-child check stays a load, not a call).
  static bool InCell(const CQVSPosValue& position, BYTE side, int offset) {
    return position.m_strRef.GetString()[0] == L'\0' && position.m_side == side &&
           position.m_offset == offset && position.m_scaled == offset;
  }
  static bool SameSize(const CQVSSizeValue& a, const CQVSSizeValue& b) {
    return a.m_value == b.m_value && a.m_scaled == b.m_scaled;
  }
  static void SetOffset(CQVSPosValue* position, BYTE side, int offset) {
    if (position->m_strRef.GetString()[0] != L'\0') position->m_strRef.Clear();
    position->m_side = side;
    position->m_offset = offset;
    position->m_scaled = offset;
  }

  const CQVSDrawElementGridLayout& m_def;
  const RECT m_area;
  const int m_columns;  // 0: flowing
  int m_column = 0;
  int m_x;
  int m_y;
};

}  // namespace

CQVSDrawElementGridLayoutInst::CQVSDrawElementGridLayoutInst(CQVSDrawElement* definition,
                                                             CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl,
                                                             CQVSObject* itemSkin)
    : CQVSDrawElementGroupInst(definition, controlDefinition, ctrl, itemSkin) {}

int CQVSDrawElementGridLayoutInst::CreateDispatch() {
  if (m_pDisp == nullptr)
    m_pDisp = CQVSScriptHooks::Get().MakeElementObject(QvsScriptKind::kGridLayout, this);
  return QVS_OK;
}

void CQVSDrawElementGridLayoutInst::ApplyChange(const QVSINSTCHANGE& change) {
  CQVSDrawElementGroupInst::ApplyChange(change);
}

int CQVSDrawElementGridLayoutInst::ColumnCount(int areaWidth) {
  const auto* def = dynamic_cast<CQVSDrawElementGridLayout*>(m_pDef);
  if (def != nullptr && def->m_nColumns > 0) return def->m_nColumns;
  if (def != nullptr && def->m_nRows > 0)
    return (m_children.GetChildCount() + def->m_nRows - 1) / def->m_nRows;
  return areaWidth == 0 ? 1 : 0;
}

int CQVSDrawElementGridLayoutInst::RealizeChildArea(CQVSInstHost* proxy, HDC dc, RECT* update,
                                                    const RECT* content, int extra) {
  CQVMlogMethod trace(g_pQVMlog, L'D', L"CQVSDrawElementGridLayoutInst::RealizeChildArea", __LINE__, this,
                      L"IN: id=%s\n", m_pDef ? m_pDef->GetId().GetString() : L"");
  m_children.List(QVS_LIST_DIRTY).RemoveAll();
  m_nPendingRelayouts = 0;
  const auto* def = dynamic_cast<CQVSDrawElementGridLayout*>(m_pDef);
  if (def == nullptr) return QVS_OK;
  // Without an area rectangle the children go in one column.
  const RECT area = content ? *content : m_rcArea;
  GridCells cells(*def, area, ColumnCount(content ? area.right - area.left : 0));
  qvs_layout::YOrderWatch yOrder(m_children.List(QVS_LIST_Y));
  qvs_inst::ForEachNodeAhead(m_children, QVS_LIST_CHILD, [&](CQVSDrawElementInst* child) {
    child->m_bRelayout = 0;
    if (child->GetDefinition() == nullptr) return;
    cells.Steer(child->GetDefinition());
    child->RealizeArea(proxy, dc, update, &area, nullptr, 0, 0, 0, extra);
    yOrder.Placed(child);
    cells.Next();
  });
  yOrder.Finish(m_children);
  return QVS_OK;
}

int CQVSDrawElementGridLayoutInst::CheckChildArea(CQVSInstHost* proxy, HDC dc, const RECT* reference,
                                                  int extra, RECT* bounds) {
  RECT measured{};
  bool any = false;
  const auto* def = dynamic_cast<CQVSDrawElementGridLayout*>(m_pDef);
  if (def != nullptr) {
    const RECT start = reference ? *reference : RECT{};
    GridCells cells(*def, start, ColumnCount(start.right - start.left));
    for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetHead(); node; node = node->GetNext()) {
      CQVSDrawElementInst* child = FromNode(node);
      if (child->GetDefinition() == nullptr) continue;
      cells.Steer(child->GetDefinition());
      child->CheckArea(proxy, dc, &start, 0, 0, 0, 0, extra);
      qvs_layout::Unite(&measured, &any, child->GetCheckArea());
      cells.Next();
    }
  }
  if (bounds) *bounds = measured;
  return QVS_OK;
}
