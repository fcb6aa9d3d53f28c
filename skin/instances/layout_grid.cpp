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
// after it (device pixels throughout). A child is placed against its cell,
// at its top-left corner: what its definition holds for that does not depend
// on the cell, so moving cells (a resize) leaves the definitions alone.
class GridCells {
 public:
  GridCells(const CQVSDrawElementGridLayout& def, const RECT& area, int columns)
      : m_itemWidth(def.m_itemWidth.m_scaled),
        m_itemHeight(def.m_itemHeight.m_scaled),
        m_stepX(def.m_itemWidth.m_scaled + def.m_columnSpace.m_scaled),
        m_stepY(def.m_itemHeight.m_scaled + def.m_rowSpace.m_scaled),
        m_left(area.left),
        m_right(area.right),
        m_columns(columns),
        m_x(area.left),
        m_y(area.top) {}

  // Places the child's definition at its cell's top-left corner at the item
  // size. Written only when it differs, so that only the first pass over a
  // child (or one after its definition changed) writes it.
  static void Steer(CQVSDrawElement* child, const CQVSDrawElementGridLayout& grid) {
    constexpr ULONGLONG kPlaced = kLeftSet | kTopSet | kWidthSet | kHeightSet;
    const ULONGLONG bits = (child->m_ullBits & ~(kRightSet | kBottomSet)) | kPlaced;
    if (bits == child->m_ullBits && AtCorner(child->m_left, QVS_SIDE_LEFT) &&
        AtCorner(child->m_top, QVS_SIDE_TOP) && SameSize(child->m_width, grid.m_itemWidth) &&
        SameSize(child->m_height, grid.m_itemHeight))
      return;
    SetCorner(&child->m_left, QVS_SIDE_LEFT);
    SetCorner(&child->m_top, QVS_SIDE_TOP);
    child->m_width = grid.m_itemWidth;
    child->m_height = grid.m_itemHeight;
    child->m_ullBits = bits;
    child->MarkLayoutChanged();
  }
  // The current cell: the reference a steered child is placed against, and
  // the area it takes there.
  RECT Cell() const { return RECT{m_x, m_y, m_x + m_itemWidth, m_y + m_itemHeight}; }
  void Next() {
    m_x += m_stepX;
    const bool rowDone = m_columns > 0 ? ++m_column == m_columns : m_x + m_itemWidth > m_right;
    if (!rowDone) return;
    m_column = 0;
    m_x = m_left;
    m_y += m_stepY;
  }

 private:
  // Names come from skin text, so an empty one has no first letter.
  static bool AtCorner(const CQVSPosValue& position, BYTE side) {
    return position.m_strRef.GetString()[0] == L'\0' && position.m_side == side && position.m_offset == 0 &&
           position.m_scaled == 0;
  }
  static bool SameSize(const CQVSSizeValue& a, const CQVSSizeValue& b) {
    return a.m_value == b.m_value && a.m_scaled == b.m_scaled;
  }
  static void SetCorner(CQVSPosValue* position, BYTE side) {
    if (position->m_strRef.GetString()[0] != L'\0') position->m_strRef.Clear();
    position->m_side = side;
    position->m_offset = 0;
    position->m_scaled = 0;
  }

  LONG m_itemWidth, m_itemHeight;
  LONG m_stepX, m_stepY;
  LONG m_left, m_right;
  int m_columns;  // 0: flowing
  int m_column = 0;
  LONG m_x;
  LONG m_y;
};

// What a pass carries from child to child.
struct GridState {
  GridCells cells;
  qvs_layout::Repaint repaint;  // what placing the recorded children leaves to repaint
  qvs_layout::YOrderWatch yOrder;
  bool settled;  // no definition changed since the last pass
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
  if (!(m_recordedWidth == def->m_itemWidth && m_recordedHeight == def->m_itemHeight)) {
    m_record.Forget();
    m_recordedWidth = def->m_itemWidth;
    m_recordedHeight = def->m_itemHeight;
  }
  GridState pass{GridCells(*def, area, ColumnCount(content ? area.right - area.left : 0)),
                 {},
                 qvs_layout::YOrderWatch(m_children, m_record.YInChildOrder(m_children)),
                 m_record.Settled()};
  // Through the definition, steered, and the area rule against its cell;
  // the slot then records it.
  const auto take = [&](GridState & s, CQVSDrawElementInst * child, qvs_layout::RecordedChild & slot)
      __attribute__((noinline)) {
    child->m_bRelayout = 0;
    CQVSDrawElement* childDef = child->GetDefinition();
    if (childDef == nullptr) return;
    GridCells::Steer(childDef, *def);
    const RECT cell = s.cells.Cell();
    child->RealizeArea(proxy, dc, update, &cell, nullptr, 0, 0, 0, extra);
    s.yOrder.Placed(child);
    Record(child, childDef, &slot, cell);
    s.cells.Next();
  };
  // From the record: the definition is as this layout steered it, and the
  // cell gives the area.
  const auto place = [&](GridState & s, CQVSDrawElementInst * child, qvs_layout::RecordedChild & slot)
      __attribute__((always_inline)) {
    if (!qvs_layout::Current(slot, s.settled)) return false;
    child->m_bRelayout = 0;
    const RECT cell = s.cells.Cell();
    PlaceChildAt(child, cell, cell, &s.repaint);
    s.yOrder.Placed(child);
    s.cells.Next();
    return true;
  };
  m_record.ForEach(m_children, pass, place, take);
  pass.repaint.Into(update);
  m_record.NoteYOrder(m_children, pass.yOrder.Finish(m_children));
  return QVS_OK;
}

void CQVSDrawElementGridLayoutInst::Record(CQVSDrawElementInst* child, CQVSDrawElement* def,
                                           qvs_layout::RecordedChild* slot, const RECT& cell) {
  slot->def = def;
  slot->stamp = def->GetLayoutStamp();
  // Only a kind of the base area and size rules, without a part; and only
  // when the rule just gave it its cell.
  slot->placeable = child->m_nPlainSize == 1 && def->m_strCtlPart.GetString()[0] == L'\0' &&
                    qvs_layout::Same(qvs_layout::Placed(cell), child->m_rcArea) &&
                    qvs_layout::Same(cell, child->m_rcReference);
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
      GridCells::Steer(child->GetDefinition(), *def);
      const RECT cell = cells.Cell();
      child->CheckArea(proxy, dc, &cell, 0, 0, 0, 0, extra);
      qvs_layout::Unite(&measured, &any, child->GetCheckArea());
      cells.Next();
    }
  }
  if (bounds) *bounds = measured;
  return QVS_OK;
}
