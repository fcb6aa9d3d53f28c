// The stacking pass over a plan of compact child records (see layout_plan.h).
#include "skin/instances/layout_plan.h"

#include <algorithm>
#include <cstring>

#include "skin/instances/ctrl_inst_lists.h"
#include "skin/instances/instance_container.h"

using qvs_area::AxisRule;
using qvs_inst::Of;

namespace {

constexpr DWORD kStackPlacement[4] = {QVS_PLACE_LEFT, QVS_PLACE_RIGHT, QVS_PLACE_TOP, QVS_PLACE_BOTTOM};
constexpr size_t kAhead = 16;  // records whose instances are asked for ahead of the one placed

// The line of an instance a pass reads and writes (its area block), asked for ahead.
[[gnu::always_inline]] inline void Prefetch(const CQVSDrawElementInst* instance) {
  __builtin_prefetch(&instance->GetArea(), 1);
}

// The running edge after a placed child: the far side of its area in the
// stacking direction, when it shows (by its own flag across, by its
// definition otherwise).
[[gnu::always_inline]] inline int Advance(int mode, int chain, const CQVSDrawElementInst* child, bool shown) {
  const RECT& area = child->GetArea();
  switch (mode) {
    case 1: return child->IsVisible() ? area.right : chain;
    case 2: return shown ? area.left : chain;
    case 3: return shown ? area.bottom : chain;
    default: return shown ? area.top : chain;
  }
}

bool DefinitionShown(const CQVSDrawElementInst* child) {
  return child->GetDefinition() != nullptr && child->GetDefinition()->m_bVisible;
}

int IndexOf(const CQVSDrawElementInst* child) {
  return child->GetDefinition() != nullptr ? child->GetDefinition()->m_nIndex : 0;
}

// The reference of a child by its display area (see CQVSPassReference).
int AreaSlot(const CQVSDrawElement* def) {
  const int area = def != nullptr && def->m_nDispArea != 0 ? def->m_nDispArea : QVS_DISP_CLIENT;
  return area == QVS_DISP_CLIENT ? 0 : 1;
}

// One child by its own rule, with the stacking hint when it follows its run.
[[gnu::noinline]] void PlaceByRule(CQVSDrawElementInst* child, bool follows, int chain, int mode,
                                   CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* reference,
                                   const wchar_t* part) {
  const int hint = follows ? chain : 0;
  child->RealizeArea(proxy, dc, update, reference, part, mode <= 2 ? hint : 0, mode > 2 ? hint : 0,
                     follows ? kStackPlacement[mode - 1] : 0, 0);
}

}  // namespace

// Folds what an axis's rule does into the sources and offsets of its near
// and far side (as read so far); true for a centred axis, left as read.
bool CQVSStackPlan::Fold(qvs_area::AxisRule rule, int size, Record* record, int nearSide, int farSide) {
  unsigned char& nearSource = record->source[nearSide];
  unsigned char& farSource = record->source[farSide];
  int& nearOffset = record->offset[nearSide];
  int& farOffset = record->offset[farSide];
  switch (rule) {
    case AxisRule::kKeep: break;
    case AxisRule::kCenter: return true;
    case AxisRule::kNearPlus:
      farSource = nearSource;
      farOffset = nearOffset + size;
      break;
    case AxisRule::kFarMinus:
      nearSource = farSource;
      nearOffset = farOffset - size;
      break;
    case AxisRule::kHintNear:
      nearSource = farSource = kRunningEdge;
      nearOffset = 0;
      farOffset = size;
      break;
    case AxisRule::kHintFar:
      nearSource = farSource = kRunningEdge;
      nearOffset = -size;
      farOffset = 0;
      break;
    case AxisRule::kNearToHint:
      nearSource = kRunningEdge;
      nearOffset = 0;
      break;
    case AxisRule::kFarToHint:
      farSource = kRunningEdge;
      farOffset = 0;
      break;
  }
  return false;
}

CQVSStackPlan& CQVSDrawElementInstContainer::StackPlan() {
  if (m_stackPlan == nullptr) m_stackPlan = std::make_unique<CQVSStackPlan>();
  return *m_stackPlan;
}

bool CQVSStackPlan::Holds(const CQVList2& children, int mode) {
  if (!m_built || m_mode != mode || m_listChanges != children.GetChanges() ||
      m_records.size() != static_cast<size_t>(children.GetCount()))
    return false;
  const ULONGLONG generation = CQVSDrawElement::LayoutGeneration();
  if (generation == m_generation) return true;
  // Some definition changed somewhere: these hold if none of theirs did.
  for (size_t k = 0; k < m_records.size(); ++k) {
    const CQVSDrawElement* def = m_records[k].instance->GetDefinition();
    if ((def != nullptr ? def->GetLayoutStamp() : 0) != m_resolved[k].stamp) return false;
  }
  m_generation = generation;
  return true;
}

void CQVSStackPlan::Build(const CQVList2& children, int mode) {
  m_records.clear();
  m_resolved.clear();
  m_records.reserve(static_cast<size_t>(children.GetCount()));
  m_resolved.reserve(static_cast<size_t>(children.GetCount()));
  m_yEdges = 0;
  m_yFromEdges = true;
  m_ySorted = false;
  // The axis that takes the hint, and at which edge.
  const bool hintNearX = mode == 1, hintFarX = mode == 2, hintNearY = mode == 3, hintFarY = mode == 4;
  int previous = -1;
  for (CQVListNode* node = children.GetHead(); node != nullptr; node = node->GetNext()) {
    CQVSDrawElementInst* child = Of(node);
    CQVSDrawElement* def = child->GetDefinition();
    Record record{};
    Resolved resolved{def != nullptr ? def->GetLayoutStamp() : 0, 0, 0};
    record.instance = child;
    const int index = IndexOf(child);
    const bool follows = index == previous;
    previous = index;
    record.reference = AreaSlot(def) != 0 ? kWindowEdges : 0;
    record.flags = (follows ? kFollows : 0) | (DefinitionShown(child) ? kShown : 0);
    // Resolved only for the base size rule, no part (the proxy's part
    // rectangle, the title bar) and no side naming an instance (its anchor
    // is looked up and logged by the rule).
    bool plain = def != nullptr && def->m_strCtlPart.IsEmpty() && child->PlainSize();
    const ULONGLONG bits = plain ? def->m_ullBits : 0;
    for (int side = 0; plain && side < 4; ++side) {
      const CQVSPosValue& position = side == 0   ? def->m_left
                                     : side == 1 ? def->m_top
                                     : side == 2 ? def->m_right
                                                 : def->m_bottom;
      const bool written = (bits & qvs_area::kSideSet[side]) != 0;
      if (written && qvs_area::NamesInstance(position)) plain = false;
      record.source[side] =
          static_cast<unsigned char>(record.reference + (written ? qvs_area::EdgeOf(side, position) : side));
      record.offset[side] = written ? position.m_scaled : 0;
    }
    if (plain) {
      int w = def->m_width.m_scaled, h = def->m_height.m_scaled;
      BOOL widthFixed = FALSE, heightFixed = FALSE;
      qvs_area::BaseFixedSize(*def, &widthFixed, &w, &heightFixed, &h);
      // What the rule writes back on every pass, once here.
      if (!(bits & QVS_ELMBIT_WIDTH)) def->SetLayoutField(&def->m_width.m_scaled, w);
      if (!(bits & QVS_ELMBIT_HEIGHT)) def->SetLayoutField(&def->m_height.m_scaled, h);
      const bool left = bits & QVS_ELMBIT_LEFT, right = bits & QVS_ELMBIT_RIGHT, top = bits & QVS_ELMBIT_TOP,
                 bottom = bits & QVS_ELMBIT_BOTTOM;
      resolved.width = w;
      resolved.height = h;
      if (Fold(qvs_area::ChooseAxisRule(widthFixed && !(left && right), left, right, def->m_nHorzAlign,
                                        follows && hintNearX, follows && hintFarX),
               w, &record, 0, 2))
        record.flags |= kCentreX;
      if (Fold(qvs_area::ChooseAxisRule(heightFixed && !(top && bottom), top, bottom, def->m_nVertAlign,
                                        follows && hintNearY, follows && hintFarY),
               h, &record, 1, 3))
        record.flags |= kCentreY;
      // A centred axis reads both its sides' values too.
      for (const int side : {1, 3}) {
        if (record.source[side] == kRunningEdge)
          m_yFromEdges = false;
        else
          m_yEdges |= 1u << record.source[side];
      }
      for (int side = 0; side < 4; ++side) {
        if (record.source[side] != kRunningEdge) continue;
        record.running |= static_cast<unsigned char>(1u << side);
        record.source[side] = 0;
      }
    } else {
      record.flags |= kGeneral;
      m_yFromEdges = false;
    }
    m_records.push_back(record);
    m_resolved.push_back(resolved);
  }
  m_listChanges = children.GetChanges();
  m_generation = CQVSDrawElement::LayoutGeneration();
  m_mode = mode;
  m_built = true;
}

bool CQVSStackPlan::Run(CQVSDrawElementInstContainer& container, int mode, CQVSInstHost* proxy,
                        const std::function<HDC()>& dc, RECT* update, const RECT* const references[2],
                        const wchar_t* part) {
  const CQVList2& children = container.List(QVS_LIST_CHILD);
  if (!Holds(children, mode)) Build(children, mode);
  // The edges the sides start from: the client area's reference, then the window's.
  Values values = {};
  for (int slot = 0; slot < 2; ++slot) {
    if (references[slot] == nullptr) continue;
    std::memcpy(&values[slot * kWindowEdges], references[slot], sizeof(RECT));
  }
  // A pass for one part places the children of that part only, and one
  // without both references every child: each asks itself.
  const bool whole = part == nullptr || *part == L'\0';
  const unsigned char byRule =
      whole && references[0] != nullptr && references[1] != nullptr ? kGeneral : 0xFF;
  const Pass pass{proxy, &dc, update, references, part, byRule};
  bool clean;
  switch (mode) {
    case 1: clean = Place<1>(children, pass, values); break;
    case 2: clean = Place<2>(children, pass, values); break;
    case 3: clean = Place<3>(children, pass, values); break;
    default: clean = Place<4>(children, pass, values); break;
  }
  m_passClean = clean && m_yFromEdges;
  std::copy(std::begin(values), std::end(values), std::begin(m_passValues));
  const CQVList2& yList = container.List(QVS_LIST_Y);
  if (m_passClean && m_ySorted && yList.GetChanges() == m_yChanges &&
      yList.GetCount() == static_cast<int>(m_records.size()) && YEdgesMovedAlike(values)) {
    std::copy(std::begin(values), std::end(values), std::begin(m_yValues));
    return true;
  }
  m_ySorted = false;
  return false;
}

void CQVSStackPlan::YListSorted(const CQVSDrawElementInstContainer& container) {
  m_ySorted = m_passClean;
  if (!m_ySorted) return;
  m_yChanges = container.List(QVS_LIST_Y).GetChanges();
  std::copy(std::begin(m_passValues), std::end(m_passValues), std::begin(m_yValues));
}

bool CQVSStackPlan::YEdgesMovedAlike(const Values& values) const {
  bool first = true;
  long long delta = 0;
  for (unsigned i = 0; i < std::size(m_yValues); ++i) {
    if (!(m_yEdges & (1u << i))) continue;
    const long long moved = static_cast<long long>(values[i]) - m_yValues[i];
    if (!first && moved != delta) return false;
    delta = moved;
    first = false;
  }
  return true;
}

template <int kMode>
bool CQVSStackPlan::Place(const CQVList2& children, const Pass& pass, const Values& values) {
  const unsigned changes = children.GetChanges();
  for (size_t k = 0; k < kAhead && k < m_records.size(); ++k) Prefetch(m_records[k].instance);
  Walk walk{};
  walk.clean = true;
  for (;;) {
    // Without both references, or in a part pass, every child is placed by its own rule.
    const Stop stop = pass.byRule == kGeneral     ? Stretch<kMode>(walk, values)
                      : walk.k < m_records.size() ? Stop::kByRule
                                                  : Stop::kEnd;
    if (stop == Stop::kEnd) break;
    const Record& record = m_records[walk.k];
    CQVSDrawElementInst* child = record.instance;
    walk.clean = false;
    if (stop == Stop::kTell) {
      // The area rule's last step, listeners told.
      RECT old;
      child->TakeArea(walk.area, &old);
      walk.grown.Add(walk.area);
      walk.grown.Add(old);
    } else {
      PlaceByRule(child, (record.flags & kFollows) != 0, walk.chain, kMode, pass.proxy, (*pass.dc)(),
                  pass.update, pass.references[record.reference != 0 ? 1 : 0], pass.part);
    }
    walk.chain = Advance(kMode, walk.chain, child, (record.flags & kShown) != 0);
    // A listener told of a new area (or a child's own rule) may have
    // inserted or removed a child: the records after this one may be gone,
    // so the list takes the pass on.
    if (children.GetChanges() != changes) {
      PlaceRest(child, walk.chain, kMode, pass, walk.grown);
      return false;
    }
    ++walk.k;
  }
  walk.grown.Into(pass.update);
  return walk.clean;
}

template <int kMode>
CQVSStackPlan::Stop CQVSStackPlan::Stretch(Walk& walk, const Values& edges) const {
  // The walk in registers, the edges on the stack: the loop makes no call.
  // Only the sides of the axis the hint runs along (x when stacking across,
  // y when down) can start from the running edge.
  constexpr int kNear = kMode <= 2 ? 0 : 1, kFar = kNear + 2, kCrossNear = 1 - kNear,
                kCrossFar = kCrossNear + 2;
  Values values;
  std::copy(std::begin(edges), std::end(edges), std::begin(values));
  const Record* const first = m_records.data();
  const Record* const end = first + m_records.size();
  const Record* record = first + walk.k;
  LONG chain = walk.chain;
  qvs_area::Bounds grown = walk.grown;
  Stop stop = Stop::kEnd;
  for (; record != end; ++record) {
    if (end - record > static_cast<ptrdiff_t>(kAhead)) Prefetch(record[kAhead].instance);
    const unsigned flags = record->flags;
    if (flags & kGeneral) [[unlikely]] {
      stop = Stop::kByRule;
      break;
    }
    CQVSDrawElementInst* child = record->instance;
    LONG sides[4];
    sides[kCrossNear] = values[record->source[kCrossNear]] + record->offset[kCrossNear];
    sides[kCrossFar] = values[record->source[kCrossFar]] + record->offset[kCrossFar];
    sides[kNear] =
        (record->running & (1u << kNear) ? chain : values[record->source[kNear]]) + record->offset[kNear];
    sides[kFar] =
        (record->running & (1u << kFar) ? chain : values[record->source[kFar]]) + record->offset[kFar];
    RECT area{sides[0], sides[1], sides[2], sides[3]};
    if (flags & (kCentreX | kCentreY)) [[unlikely]]
      Centre(static_cast<size_t>(record - first), &area);
    // What the area rule does with the area (see RealizeArea and TakeArea).
    child->m_bNeedRealize = 0;
    std::memcpy(&child->m_rcReference, &values[record->reference], sizeof(RECT));
    if (area.left > area.right || area.top > area.bottom) [[unlikely]] {
      area = RECT{};
      walk.clean = false;
    }
    RECT& kept = child->m_rcArea;
    const bool moved = kept.left != area.left || kept.top != area.top || kept.right != area.right ||
                       kept.bottom != area.bottom;
    if (moved && child->m_bListened) [[unlikely]] {
      walk.area = area;
      stop = Stop::kTell;
      break;
    }
    // The update box takes the old area in even when it did not move: it
    // is the new one then.
    grown.Add(kept);
    grown.Add(area);
    kept = area;
    child->m_bAppearanceChanged = 1;
    chain = Advance(kMode, chain, child, (flags & kShown) != 0);
  }
  walk.k = static_cast<size_t>(record - first);
  walk.chain = chain;
  walk.grown = grown;
  return stop;
}

[[gnu::always_inline]] inline void CQVSStackPlan::Centre(size_t k, RECT* area) const {
  const Record& record = m_records[k];
  if (record.flags & kCentreX)
    qvs_area::ApplyAxisRule(AxisRule::kCenter, area->left, area->right, m_resolved[k].width, 0);
  if (record.flags & kCentreY)
    qvs_area::ApplyAxisRule(AxisRule::kCenter, area->top, area->bottom, m_resolved[k].height, 0);
}

void CQVSStackPlan::PlaceRest(CQVSDrawElementInst* from, int chain, int mode, const Pass& pass,
                              qvs_area::Bounds grown) {
  m_built = false;
  grown.Into(pass.update);
  int previous = IndexOf(from);
  for (CQVListNode* node = from->Node(QVS_LIST_CHILD).GetNext(); node != nullptr; node = node->GetNext()) {
    CQVSDrawElementInst* child = Of(node);
    const int index = IndexOf(child);
    const bool follows = index == previous;
    previous = index;
    PlaceByRule(child, follows, chain, mode, pass.proxy, (*pass.dc)(), pass.update,
                pass.references[AreaSlot(child->GetDefinition())], pass.part);
    chain = Advance(mode, chain, child, DefinitionShown(child));
  }
}
