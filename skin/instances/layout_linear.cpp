// The linear layout: children one after another in a row or a column from an
// edge of the area, a new run at the edge for each new "index", and with
// "multiline" further lines when a child would pass the far edge.
#include <algorithm>

#include "skin/elements/layout_elements.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/ctrl_inst_lists.h"
#include "skin/instances/layout_instances.h"
#include "skin/instances/layout_internal.h"
#include "skin/toolkit/skin_log.h"

using qvs_layout::Unite;

namespace {

constexpr ULONGLONG kLeftSet = 0x10, kTopSet = 0x20, kRightSet = 0x40, kBottomSet = 0x80;
constexpr ULONGLONG kSidesSet = kLeftSet | kTopSet | kRightSet | kBottomSet;
constexpr ULONGLONG kWidthSet = 0x100, kHeightSet = 0x200;
constexpr ULONGLONG kHorzAlignSet = 0x1000, kVertAlignSet = 0x2000;
constexpr int kAlignNear = 1, kAlignCenter = 2, kAlignFar = 3;
enum Direction { kHorzLR = 1, kHorzRL = 2, kVertTB = 3, kVertBT = 4 };

// The area rule on one axis of a child that writes no side there and is
// placed without hints, as a steered child is: a fixed size at the far
// edge, centred or at the near edge by the alignment, else the whole span.
enum AxisMode : unsigned char { kSpan, kAtNear, kCentred, kAtFar };

AxisMode ModeOf(bool fixed, int align) {
  if (!fixed) return kSpan;
  return align == kAlignFar ? kAtFar : align == kAlignCenter ? kCentred : kAtNear;
}

[[gnu::always_inline]] inline void AxisEdges(unsigned char mode, int size, LONG* nearEdge, LONG* farEdge) {
  switch (mode) {
    case kAtNear: *farEdge = *nearEdge + size; break;
    case kCentred:
      *nearEdge += (*farEdge - *nearEdge - size) / 2;
      *farEdge = *nearEdge + size;
      break;
    case kAtFar: *nearEdge = *farEdge - size; break;
    default: break;
  }
}

// A recorded child's area against the running rectangle.
[[gnu::always_inline]] inline RECT AreaOf(const qvs_layout::RecordedChild& slot, const RECT& running) {
  RECT area = running;
  AxisEdges(slot.horzMode, slot.width, &area.left, &area.right);
  AxisEdges(slot.vertMode, slot.height, &area.top, &area.bottom);
  return area;
}

// The rules of one direction: how a child is steered, where a run and a line
// start, when a child overflows and how the running edge moves past it.
class LineRules {
 public:
  explicit LineRules(const CQVSDrawElementLineLearLayout* def)
      : m_dir(def ? def->m_nLayout : 0),
        m_space(def ? def->m_nSpace : 0),
        m_multiline(def && def->m_bMultiline) {}

  bool Steers() const { return m_dir >= kHorzLR && m_dir <= kVertBT; }
  int Direction() const { return m_dir; }
  bool Horizontal() const { return m_dir <= kHorzRL; }
  bool Multiline() const { return m_multiline; }

  // The child's own positions along the line give way to the running rectangle.
  // Written only when they differ: after the first pass they never do, and a
  // definition that is left alone keeps its change stamp.
  void Steer(CQVSDrawElement* def) const {
    const bool alongX = Horizontal() || m_multiline, alongY = !Horizontal() || m_multiline;
    const bool near = m_dir == kHorzLR || m_dir == kVertTB;
    const int horz = Horizontal() && !near ? kAlignFar : kAlignNear;
    const int vert = !Horizontal() && !near ? kAlignFar : kAlignNear;
    ULONGLONG bits = def->m_ullBits;
    if (alongX) bits = (bits & ~(kLeftSet | kRightSet)) | kHorzAlignSet;
    if (alongY) bits = (bits & ~(kTopSet | kBottomSet)) | kVertAlignSet;
    if (bits == def->m_ullBits && (!alongX || def->m_nHorzAlign == horz) &&
        (!alongY || def->m_nVertAlign == vert))
      return;
    def->m_ullBits = bits;
    if (alongX) def->m_nHorzAlign = horz;
    if (alongY) def->m_nVertAlign = vert;
    def->MarkLayoutChanged();
  }
  void StartRun(RECT* running, const RECT& edges) const {
    running->left = m_dir == kHorzRL ? running->left : edges.left;
    running->right = m_dir == kHorzRL ? edges.right : running->right;
    running->top = m_dir == kVertBT ? running->top : edges.top;
    running->bottom = m_dir == kVertBT ? edges.bottom : running->bottom;
  }
  bool Overflows(const RECT& child, const RECT& limit) const {
    switch (m_dir) {
      case kHorzLR: return child.right > limit.right;
      case kHorzRL: return child.left < limit.left;
      case kVertTB: return child.bottom > limit.bottom;
      default: return child.top < limit.top;
    }
  }
  // The next line starts past the far edge, back at the edges' start.
  void NextLine(RECT* running, const RECT& edges, int farEdge) const {
    if (Horizontal()) {
      running->top = farEdge + m_space;
      if (m_dir == kHorzLR)
        running->left = edges.left;
      else
        running->right = edges.right;
    } else {
      running->left = farEdge + m_space;
      if (m_dir == kVertTB)
        running->top = edges.top;
      else
        running->bottom = edges.bottom;
    }
  }
  int FarEdge(const RECT& child) const { return Horizontal() ? child.bottom : child.right; }
  void Advance(RECT* running, const RECT& child) const {
    switch (m_dir) {
      case kHorzLR: running->left = child.right + m_space; break;
      case kHorzRL: running->right = child.left - m_space; break;
      case kVertTB: running->top = child.bottom + m_space; break;
      default: running->bottom = child.top - m_space; break;
    }
  }
  // Whether the area's extent across the lines differs from the wrap extent.
  bool ExtentDiffers(const RECT& area, const RECT& extent) const {
    return Horizontal() ? area.left != extent.left || area.right != extent.right
                        : area.top != extent.top || area.bottom != extent.bottom;
  }
  void StoreExtent(const RECT& area, RECT* extent) const {
    if (Horizontal()) {
      extent->left = area.left;
      extent->right = area.right;
    } else {
      extent->top = area.top;
      extent->bottom = area.bottom;
    }
  }

 private:
  int m_dir;
  int m_space;
  bool m_multiline;
};

// What a steering pass carries from child to child.
struct LineState {
  LineState(const RECT& area, const CQVSDrawElementInstContainer& children, bool yOrdered, bool settledDefs)
      : running(area), yOrder(children, yOrdered), settled(settledDefs) {}

  RECT running;
  int previousIndex = -1;
  int line = 0;
  int farEdge = 0;              // the largest bottom (or right) of the shown children so far
  qvs_layout::Repaint repaint;  // what placing the recorded children leaves to repaint
  qvs_layout::YOrderWatch yOrder;
  bool settled;  // no definition changed since the last pass
};

}  // namespace

CQVSDrawElementLineLearLayoutInst::CQVSDrawElementLineLearLayoutInst(CQVSDrawElement* definition,
                                                                     CQVSCtrl* controlDefinition,
                                                                     CQVSCtrlInst* ctrl, CQVSObject* itemSkin)
    : CQVSDrawElementGroupInst(definition, controlDefinition, ctrl, itemSkin) {}

int CQVSDrawElementLineLearLayoutInst::RealizeChildArea(CQVSInstHost* proxy, HDC dc, RECT* update,
                                                        const RECT* content, int extra) {
  CQVMlogMethod trace(g_pQVMlog, L'D', L"CQVSDrawElementLineLearLayoutInst::RealizeChildArea", __LINE__, this,
                      L"IN: id=%s\n", m_pDef ? m_pDef->GetId().GetString() : L"");
  m_children.List(QVS_LIST_DIRTY).RemoveAll();
  m_nPendingRelayouts = 0;
  CQVList2& children = m_children.List(QVS_LIST_CHILD);
  if (children.GetCount() == 0) return QVS_OK;
  const RECT area = content ? *content : m_rcArea;
  const LineRules rules(dynamic_cast<CQVSDrawElementLineLearLayout*>(m_pDef));

  if (!rules.Steers()) {
    for (CQVListNode* node = children.GetHead(); node; node = node->GetNext()) {
      CQVSDrawElementInst* child = FromNode(node);
      child->RealizeArea(proxy, dc, update, &area, nullptr, 0, 0, 0, extra);
      child->m_bRelayout = 0;
    }
  } else {
    if (m_nRecordedLayout != rules.Direction() || m_bRecordedMultiline != rules.Multiline()) {
      m_record.Forget();
      m_nRecordedLayout = rules.Direction();
      m_bRecordedMultiline = rules.Multiline();
    }
    LineState pass{area, m_children, m_record.YInChildOrder(m_children), m_record.Settled()};
    // One child at the running rectangle: a new run at the edge for a new
    // index, placed (placeAt), a new line when it overflows, the running
    // edge past it when it shows (shown, asked once it is placed).
    const auto step = [&](LineState & s, CQVSDrawElementInst * child, int index, auto placeAt, auto shown)
        __attribute__((always_inline)) {
      ++s.line;
      if (index != s.previousIndex) {
        rules.StartRun(&s.running, area);
        s.previousIndex = index;
        if (rules.Multiline()) s.line = 0;
      }
      placeAt();
      if (!shown()) return;
      // A line holds at least two children: a wrap needs the counter above 1.
      if (rules.Multiline() && s.line > 1 && rules.Overflows(child->GetArea(), area)) {
        s.line = 0;
        rules.NextLine(&s.running, area, s.farEdge);
        CQVMlog::Write(g_pQVMlog, L'D', this, L"CQVSDrawElementLineLearLayoutInst::RealizeChildArea",
                       __LINE__, L"wrap:element=%s,left=%d,top=%d\n", child->GetName(),
                       static_cast<int>(s.running.left), static_cast<int>(s.running.top));
        placeAt();
      }
      s.farEdge = std::max(s.farEdge, rules.FarEdge(child->GetArea()));
      rules.Advance(&s.running, child->GetArea());
      s.yOrder.Placed(child);
    };
    // Through the definition, steered, and the area rule; the slot then records it.
    const auto take = [&](LineState & s, CQVSDrawElementInst * child, qvs_layout::RecordedChild & slot)
        __attribute__((noinline)) {
      child->m_bRelayout = 0;
      CQVSDrawElement* def = child->GetDefinition();
      if (def == nullptr) return;
      rules.Steer(def);
      step(
          s, child, def->m_nIndex,
          [&] { child->RealizeArea(proxy, dc, update, &s.running, nullptr, 0, 0, 0, extra); },
          [&] { return def->m_bVisible != 0; });
      Record(child, def, &slot);
    };
    // From the record: the definition is as this layout steered it. Only a
    // position listener, told while the child is placed, could change its
    // visibility meanwhile.
    const auto place = [&](LineState & s, CQVSDrawElementInst * child, qvs_layout::RecordedChild & slot)
        __attribute__((always_inline)) {
      if (!qvs_layout::Current(slot, s.settled)) return false;
      child->m_bRelayout = 0;
      step(
          s, child, slot.index,
          [&]() __attribute__((always_inline)) {
            PlaceChildAt(child, s.running, AreaOf(slot, s.running), &s.repaint);
          },
          [&]() __attribute__((always_inline)) {
            return child->m_bListened ? slot.def->m_bVisible != 0 : slot.visible;
          });
      return true;
    };
    m_record.ForEach(m_children, pass, place, take);
    pass.repaint.Into(update);
    // Measuring wraps against the area of the last layout: a new one lays
    // the layout out again, so a size that follows the lines is measured anew.
    if (rules.Multiline() && rules.ExtentDiffers(area, m_rcWrap)) {
      rules.StoreExtent(area, &m_rcWrap);
      if (m_pParent != nullptr)
        m_pParent->RequestRealize(this, TRUE);
      else if (m_pCtrl != nullptr)
        m_pCtrl->RequestRealize(this, TRUE);
    }
    m_record.NoteYOrder(m_children, pass.yOrder.Finish(m_children));
    return QVS_OK;
  }
  m_children.SortYList();
  return QVS_OK;
}

void CQVSDrawElementLineLearLayoutInst::Record(CQVSDrawElementInst* child, CQVSDrawElement* def,
                                               qvs_layout::RecordedChild* slot) {
  slot->def = def;
  slot->stamp = def->GetLayoutStamp();
  slot->visible = def->m_bVisible != 0;
  slot->index = def->m_nIndex;
  // The sizes as the base size rule gives them.
  const ULONGLONG bits = def->m_ullBits;
  slot->width = def->m_width.m_scaled;
  slot->height = def->m_height.m_scaled;
  const bool widthFixed = (bits & kWidthSet) != 0 || def->GetFixedWidth(&slot->width);
  const bool heightFixed = (bits & kHeightSet) != 0 || def->GetFixedHeight(&slot->height);
  slot->horzMode = ModeOf(widthFixed, def->m_nHorzAlign);
  slot->vertMode = ModeOf(heightFixed, def->m_nVertAlign);
  // Only a kind of the base area and size rules, without a part and with no
  // side of its own left by the steering; and only when the record gives
  // the area the rule just gave.
  slot->placeable =
      child->m_nPlainSize == 1 && def->m_strCtlPart.GetString()[0] == L'\0' && (bits & kSidesSet) == 0 &&
      qvs_layout::Same(qvs_layout::Placed(AreaOf(*slot, child->m_rcReference)), child->m_rcArea);
}

int CQVSDrawElementLineLearLayoutInst::CheckChildArea(CQVSInstHost* proxy, HDC dc, const RECT* reference,
                                                      int extra, RECT* bounds) {
  const RECT start = reference ? *reference : RECT{};
  const LineRules rules(dynamic_cast<CQVSDrawElementLineLearLayout*>(m_pDef));
  RECT measured{};
  bool any = false;
  RECT running = start;
  int previousIndex = -1;
  int line = 0;  // not restarted by a new run, unlike when placing
  for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetHead(); node; node = node->GetNext()) {
    CQVSDrawElementInst* child = FromNode(node);
    CQVSDrawElement* def = child->GetDefinition();
    if (def == nullptr) continue;
    if (!rules.Steers()) {
      child->CheckArea(proxy, dc, &start, 0, 0, 0, 0, extra);
      if (def->m_bVisible) Unite(&measured, &any, child->GetCheckArea());
      continue;
    }
    ++line;
    rules.Steer(def);
    if (def->m_nIndex != previousIndex) {
      rules.StartRun(&running, start);
      previousIndex = def->m_nIndex;
    }
    child->CheckArea(proxy, dc, &running, 0, 0, 0, 0, extra);
    if (!def->m_bVisible) continue;
    // The start rectangle may not know the width yet: the lines break where
    // the last layout broke them.
    if (rules.Multiline() && line > 1 && rules.Overflows(child->GetCheckArea(), m_rcWrap)) {
      line = 0;
      const int farEdge = any ? rules.FarEdge(measured) : rules.Horizontal() ? start.top : start.left;
      rules.NextLine(&running, start, farEdge);
      child->CheckArea(proxy, dc, &running, 0, 0, 0, 0, extra);
    }
    rules.Advance(&running, child->GetCheckArea());
    Unite(&measured, &any, child->GetCheckArea());
  }
  if (bounds) *bounds = measured;
  return QVS_OK;
}

int CQVSDrawElementLineLearLayoutInst::RealizeChangedArea(CQVSInstHost* proxy, HDC dc, RECT* update,
                                                          const RECT* reference, int extra) {
  if (m_nPendingRelayouts > 0) {
    const RECT content = ContentRect();
    return RealizeChildArea(proxy, dc, update, &content, extra);
  }
  return CQVSDrawElementGroupInst::RealizeChangedArea(proxy, dc, update, reference, extra);
}
