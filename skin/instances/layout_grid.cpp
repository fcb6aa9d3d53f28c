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
      : m_itemWidth(def.m_itemWidth.m_scaled),
        m_itemHeight(def.m_itemHeight.m_scaled),
        m_stepX(def.m_itemWidth.m_scaled + def.m_columnSpace.m_scaled),
        m_stepY(def.m_itemHeight.m_scaled + def.m_rowSpace.m_scaled),
        m_left(area.left),
        m_top(area.top),
        m_right(area.right),
        m_columns(columns),
        m_x(area.left),
        m_y(area.top) {}

  // Places the child's definition in the current cell, measured from the
  // area's top-left corner, at the item size. Written only when it differs,
  // so that a pass over an unchanged grid leaves the definitions alone.
  void Steer(CQVSDrawElement* child, const CQVSDrawElementGridLayout& grid) const {
    constexpr ULONGLONG kPlaced = kLeftSet | kTopSet | kWidthSet | kHeightSet;
    const ULONGLONG bits = (child->m_ullBits & ~(kRightSet | kBottomSet)) | kPlaced;
    if (bits == child->m_ullBits && InCell(child->m_left, QVS_SIDE_LEFT, OffsetX()) &&
        InCell(child->m_top, QVS_SIDE_TOP, OffsetY()) && SameSize(child->m_width, grid.m_itemWidth) &&
        SameSize(child->m_height, grid.m_itemHeight))
      return;
    MoveTo(child, OffsetX(), OffsetY());
    child->m_width = grid.m_itemWidth;
    child->m_height = grid.m_itemHeight;
    child->m_ullBits = bits;
  }
  // The cell of a definition steered before and not changed since: only
  // its offsets move.
  static void MoveTo(CQVSDrawElement* child, int x, int y) {
    SetOffset(&child->m_left, QVS_SIDE_LEFT, x);
    SetOffset(&child->m_top, QVS_SIDE_TOP, y);
    child->MarkLayoutChanged();
  }
  int OffsetX() const { return m_x - m_left; }
  int OffsetY() const { return m_y - m_top; }
  // The area a steered child takes in the current cell.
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

  LONG m_itemWidth, m_itemHeight;
  LONG m_stepX, m_stepY;
  LONG m_left, m_top, m_right;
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
  // Through the definition, steered into its cell, and the area rule; the
  // slot then records it.
  const auto take = [&](GridState & s, CQVSDrawElementInst * child, qvs_layout::RecordedChild & slot)
      __attribute__((noinline)) {
    child->m_bRelayout = 0;
    CQVSDrawElement* childDef = child->GetDefinition();
    if (childDef == nullptr) return;
    s.cells.Steer(childDef, *def);
    child->RealizeArea(proxy, dc, update, &area, nullptr, 0, 0, 0, extra);
    s.yOrder.Placed(child);
    Record(child, childDef, &slot, s.cells.OffsetX(), s.cells.OffsetY(), s.cells.Cell(), area);
    s.cells.Next();
  };
  // From the record: the definition is as this layout steered it, in
  // another cell at most. A move writes the definition (a script reads the
  // cell's offsets there) and keeps the slot's stamp with it.
  const auto place = [&](GridState & s, CQVSDrawElementInst * child, qvs_layout::RecordedChild & slot)
      __attribute__((always_inline)) {
    if (!qvs_layout::Current(slot, s.settled)) return false;
    child->m_bRelayout = 0;
    const int x = s.cells.OffsetX(), y = s.cells.OffsetY();
    if (x != slot.cellX || y != slot.cellY) {
      GridCells::MoveTo(slot.def, x, y);
      slot.cellX = x;
      slot.cellY = y;
      slot.stamp = slot.def->GetLayoutStamp();
    }
    PlaceChildAt(child, area, s.cells.Cell(), &s.repaint);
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
                                           qvs_layout::RecordedChild* slot, int x, int y, const RECT& cell,
                                           const RECT& area) {
  slot->def = def;
  slot->stamp = def->GetLayoutStamp();
  slot->cellX = x;
  slot->cellY = y;
  // Only a kind of the base area and size rules, without a part; and only
  // when the rule just gave it its cell.
  slot->placeable = child->m_nPlainSize == 1 && def->m_strCtlPart.GetString()[0] == L'\0' &&
                    qvs_layout::Same(qvs_layout::Placed(cell), child->m_rcArea) &&
                    qvs_layout::Same(area, child->m_rcReference);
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
      cells.Steer(child->GetDefinition(), *def);
      child->CheckArea(proxy, dc, &start, 0, 0, 0, 0, extra);
      qvs_layout::Unite(&measured, &any, child->GetCheckArea());
      cells.Next();
    }
  }
  if (bounds) *bounds = measured;
  return QVS_OK;
}
