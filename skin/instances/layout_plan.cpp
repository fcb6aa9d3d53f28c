// The stacking pass over a plan of compact child records (see layout_plan.h).
#include "skin/instances/layout_plan.h"

#include "skin/instances/ctrl_inst_lists.h"
#include "skin/instances/instance_container.h"

using qvs_area::AxisRule;
using qvs_inst::Of;

namespace {

constexpr DWORD kStackPlacement[4] = {QVS_PLACE_LEFT, QVS_PLACE_RIGHT, QVS_PLACE_TOP, QVS_PLACE_BOTTOM};
constexpr size_t kAhead = 16;  // records whose instances are asked for ahead of the one placed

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
    if ((def != nullptr ? def->GetLayoutStamp() : 0) != m_stamps[k]) return false;
  }
  m_generation = generation;
  return true;
}

void CQVSStackPlan::Build(const CQVList2& children, int mode) {
  m_records.clear();
  m_stamps.clear();
  m_records.reserve(static_cast<size_t>(children.GetCount()));
  m_stamps.reserve(static_cast<size_t>(children.GetCount()));
  // The axis that takes the hint, and at which edge.
  const bool hintNearX = mode == 1, hintFarX = mode == 2, hintNearY = mode == 3, hintFarY = mode == 4;
  int previous = -1;
  for (CQVListNode* node = children.GetHead(); node != nullptr; node = node->GetNext()) {
    CQVSDrawElementInst* child = Of(node);
    CQVSDrawElement* def = child->GetDefinition();
    Record record{};
    record.instance = child;
    const int index = IndexOf(child);
    const bool follows = index == previous;
    previous = index;
    record.flags = (follows ? kFollows : 0) | (AreaSlot(def) != 0 ? kWindowArea : 0) |
                   (DefinitionShown(child) ? kShown : 0);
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
      record.source[side] = static_cast<unsigned char>(written ? qvs_area::EdgeOf(side, position) : side);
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
      record.width = w;
      record.height = h;
      if (Fold(qvs_area::ChooseAxisRule(widthFixed && !(left && right), left, right, def->m_nHorzAlign,
                                        follows && hintNearX, follows && hintFarX),
               w, &record, 0, 2))
        record.flags |= kCentreX;
      if (Fold(qvs_area::ChooseAxisRule(heightFixed && !(top && bottom), top, bottom, def->m_nVertAlign,
                                        follows && hintNearY, follows && hintFarY),
               h, &record, 1, 3))
        record.flags |= kCentreY;
    } else {
      record.flags |= kGeneral;
    }
    m_records.push_back(record);
    m_stamps.push_back(def != nullptr ? def->GetLayoutStamp() : 0);
  }
  m_listChanges = children.GetChanges();
  m_generation = CQVSDrawElement::LayoutGeneration();
  m_mode = mode;
  m_built = true;
}

void CQVSStackPlan::Run(CQVSDrawElementInstContainer& container, int mode, CQVSInstHost* proxy, HDC dc,
                        RECT* update, const RECT* const references[2], const wchar_t* part) {
  const CQVList2& children = container.List(QVS_LIST_CHILD);
  if (!Holds(children, mode)) Build(children, mode);
  const Pass pass{proxy, dc, update, references, part};
  switch (mode) {
    case 1: Place<1>(children, pass); break;
    case 2: Place<2>(children, pass); break;
    case 3: Place<3>(children, pass); break;
    default: Place<4>(children, pass); break;
  }
}

template <int kMode>
void CQVSStackPlan::Place(const CQVList2& children, const Pass& pass) {
  // A pass for one part places the children of that part only: each asks itself.
  const bool whole = pass.part == nullptr || *pass.part == L'\0';
  // Without both references (or in a part pass) every child asks itself.
  const unsigned char byRule =
      whole && pass.references[0] != nullptr && pass.references[1] != nullptr ? kGeneral : 0xFF;
  const unsigned changes = children.GetChanges();
  const Record* const records = m_records.data();
  const size_t count = m_records.size();
  for (size_t k = 0; k < kAhead && k < count; ++k) Prefetch(records[k].instance);
  // The values the sides start from: the edges of the reference (the client
  // area's or the window's), then the running edge.
  LONG values[2][5] = {};
  for (int slot = 0; slot < 2; ++slot) {
    if (pass.references[slot] == nullptr) continue;
    const RECT& reference = *pass.references[slot];
    values[slot][0] = reference.left;
    values[slot][1] = reference.top;
    values[slot][2] = reference.right;
    values[slot][3] = reference.bottom;
  }
  int chain = 0;
  // The planned children's old and new areas, united into the update
  // rectangle once after the walk.
  qvs_area::Bounds grown;
  for (size_t k = 0; k < count; ++k) {
    if (k + kAhead < count) Prefetch(records[k + kAhead].instance);
    const Record& record = records[k];
    CQVSDrawElementInst* child = record.instance;
    const unsigned slot = (record.flags & kWindowArea) ? 1 : 0;
    if (record.flags & byRule) [[unlikely]] {
      PlaceByRule(child, (record.flags & kFollows) != 0, chain, kMode, pass.proxy, pass.dc, pass.update,
                  pass.references[slot], pass.part);
      chain = Advance(kMode, chain, child, (record.flags & kShown) != 0);
      if (children.GetChanges() != changes) return PlaceRest(child, chain, kMode, pass, grown);
      continue;
    }
    LONG* from = values[slot];
    from[kRunningEdge] = chain;
    RECT area{from[record.source[0]] + record.offset[0], from[record.source[1]] + record.offset[1],
              from[record.source[2]] + record.offset[2], from[record.source[3]] + record.offset[3]};
    if (record.flags & (kCentreX | kCentreY)) [[unlikely]]
      Centre(record, &area);
    child->m_bNeedRealize = 0;
    child->m_rcReference = RECT{from[0], from[1], from[2], from[3]};
    RECT old;
    const bool moved = child->TakeArea(area, &old);
    grown.Add(area);
    if (moved) grown.Add(old);
    chain = Advance(kMode, chain, child, (record.flags & kShown) != 0);
    // A listener told of a new area may have inserted or removed a child:
    // the records after this one may be gone, so the list takes the pass on.
    if (moved && child->m_bListened && children.GetChanges() != changes) [[unlikely]]
      return PlaceRest(child, chain, kMode, pass, grown);
  }
  grown.Into(pass.update);
}

void CQVSStackPlan::Centre(const Record& record, RECT* area) {
  if (record.flags & kCentreX)
    qvs_area::ApplyAxisRule(AxisRule::kCenter, area->left, area->right, record.width, 0);
  if (record.flags & kCentreY)
    qvs_area::ApplyAxisRule(AxisRule::kCenter, area->top, area->bottom, record.height, 0);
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
    PlaceByRule(child, follows, chain, mode, pass.proxy, pass.dc, pass.update,
                pass.references[AreaSlot(child->GetDefinition())], pass.part);
    chain = Advance(mode, chain, child, DefinitionShown(child));
  }
}
