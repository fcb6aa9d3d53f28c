// The record a layout keeps of its children from pass to pass, so that a
// pass over children whose definitions did not change places them from it
// instead of through their definitions and the area rule.
#pragma once

#include <vector>

#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst_lists.h"
#include "skin/instances/element_instance.h"

namespace qvs_layout {

// One child of a layout as its last pass left it, for a pass that places it
// from the record instead of through its definition and the area rule.
// Taken and checked by the layout; a child it cannot place so (a kind with
// its own area or size rule, a part, a side the layout does not steer) is
// recorded as such and goes through RealizeArea.
struct RecordedChild {
  CQVSDrawElementInst* child = nullptr;  // null: nothing recorded in this slot
  CQVSDrawElement* def = nullptr;        // the child's definition (fixed for its life)
  DWORD stamp = 0;                       // the definition's layout stamp when recorded
  bool placeable = false;                // the fields below give its area
  bool visible = false;
  // The linear layout's: how the area follows the running rectangle across
  // and along (see layout_linear.cpp), at the width and height given.
  unsigned char horzMode = 0, vertMode = 0;
  int index = 0;
  int width = 0, height = 0;
  // The grid's: the cell offsets from the area written into the definition.
  int cellX = 0, cellY = 0;
};

// The slot holds the child and its definition has not changed since (settled:
// no definition has, see ChildRecord::Settled).
[[gnu::always_inline]] inline bool Current(const RecordedChild& slot, bool settled) {
  return slot.placeable && (settled || slot.def->GetLayoutStamp() == slot.stamp);
}

// The lines a recorded child's placing touches, asked for from the
// record's addresses: the instance's child and y list nodes, its area
// block and, unless no definition changed (settled), the definition's stamp
// (declared after the cursor fields). Always inlined: a function of
// prefetches only counts as one without effects, and a call to it left
// standing is dropped.
// A walk that need not follow the child list's links (linked) or read the
// y list's nodes (yOrdered) leaves their lines alone; a layout that moves
// its children's positions (positions) asks for their lines too.
[[gnu::always_inline]] inline void PrefetchRecorded(const RecordedChild& slot, bool settled, bool linked,
                                                    bool yOrdered, bool positions) {
  if (slot.child == nullptr) return;
  const char* hot = reinterpret_cast<const char*>(&slot.child->GetArea());
  if (!linked) __builtin_prefetch(slot.child);
  if (!yOrdered) __builtin_prefetch(&slot.child->Node(QVS_LIST_Y));
  __builtin_prefetch(hot, 1);
  __builtin_prefetch(hot + 48, 1);
  if (slot.def == nullptr) return;
  if (positions) {
    __builtin_prefetch(&slot.def->m_left, 1);
    __builtin_prefetch(&slot.def->m_top, 1);
  }
  if (!settled) __builtin_prefetch(&slot.def->m_nSysCursor);
}

// A layout's record of its children, one slot each in child order, kept
// from pass to pass.
class ChildRecord {
 public:
  // positions: the layout writes its children's positions each pass (read ahead too).
  explicit ChildRecord(bool positions = false) : m_bPositions(positions) {}

  // Whether no definition changed since the last pass, which changed none
  // itself: every slot's stamp then still holds without reading it. Asked
  // before a pass.
  bool Settled() const { return m_generation != 0 && m_generation == CQVSDrawElement::LayoutGeneration(); }
  // Whether the y list ran in child order when the last pass ended (see
  // NoteYOrder) and neither list linked or unlinked a node since: a pass
  // then tells whether it still does from the areas alone.
  bool YInChildOrder(const CQVSDrawElementInstContainer& container) const {
    return m_bYInChildOrder && container.List(QVS_LIST_Y).GetChanges() == m_yLinks &&
           container.List(QVS_LIST_CHILD).GetChanges() == m_childLinks;
  }
  // At the end of a pass: whether it left the y list in child order.
  void NoteYOrder(const CQVSDrawElementInstContainer& container, bool inChildOrder) {
    m_bYInChildOrder = inChildOrder;
    m_yLinks = container.List(QVS_LIST_Y).GetChanges();
    m_childLinks = container.List(QVS_LIST_CHILD).GetChanges();
  }

  // Visits each child in child order with the pass's state: place(state,
  // child, slot) when its slot holds it (false: the slot is of no use, and
  // the child is taken instead), else take(state, child, slot) with the
  // slot cleared for take to fill. The record is walked as an array,
  // reading ahead without following list links, and each child's place in
  // the list is checked against it (a list box moves its items without
  // inserting them) unless the list has not linked or unlinked a node since
  // the last pass, which ended with the record in its order; the first link
  // that moves sends the rest of the walk along the list's links. Once
  // children were inserted or removed (an address may
  // then be another instance's) the record is taken anew over a plain walk;
  // so is it after a call inserted or removed one (a position listener),
  // the rest of that pass going on from the visited child's list node as a
  // plain walk would. The walk of the record, the one a pass makes again
  // and again, inlines place and keeps the state to itself, handing it to
  // take and back, so that it can stay in registers.
  template <class State, class Place, class Take>
  void ForEach(CQVSDrawElementInstContainer& container, State& state, Place place, Take take) {
    CQVList2& list = container.List(QVS_LIST_CHILD);
    const DWORD changes = container.Changes();
    const unsigned links = list.GetChanges();
    const size_t count = static_cast<size_t>(list.GetCount());
    const ULONGLONG generation = CQVSDrawElement::LayoutGeneration();
    const bool settled = Settled(), yOrdered = YInChildOrder(container);
    // A pass that changed no definition (nor did anything it called)
    // leaves the next one settled while no other write comes between; one
    // that moved no link of the list leaves the record in its order.
    struct Settle {
      ChildRecord* record;
      const CQVList2& list;
      ULONGLONG generation;
      unsigned links;
      ~Settle() {
        record->m_generation = CQVSDrawElement::LayoutGeneration() == generation ? generation : 0;
        record->m_bInOrder = list.GetChanges() == links;
        record->m_links = links;
      }
    } settle{this, list, generation, links};
    if (m_slots.size() != count || m_changes != changes) {
      m_slots.assign(count, RecordedChild{});
      TakeAnew(container, changes, state, take);
      return;
    }
    constexpr size_t kAhead = 10;
    State local = state;
    bool linked = m_bInOrder && m_links == links;
    CQVListNode* node = linked ? nullptr : list.GetHead();
    for (size_t k = 0; k < count && (linked || node != nullptr); ++k) {
      if (k + kAhead < count) PrefetchRecorded(m_slots[k + kAhead], settled, linked, yOrdered, m_bPositions);
      RecordedChild& slot = m_slots[k];
      const bool held = linked || (slot.child != nullptr && &slot.child->Node(QVS_LIST_CHILD) == node);
      if (!held || !place(local, slot.child, slot)) {
        if (!held) slot = RecordedChild{CQVSDrawElementInstPos::FromNode(node)};
        state = local;
        take(state, slot.child, slot);
        local = state;
      }
      // No link moved (nor, then, a child came or went): the next slot
      // holds the next child.
      if (linked && list.GetChanges() == links) continue;
      linked = false;
      node = slot.child->Node(QVS_LIST_CHILD).GetNext();
      if (container.Changes() != changes) {
        m_slots.clear();
        state = local;
        RecordedChild scratch;
        for (; node != nullptr; node = node->GetNext()) {
          scratch = RecordedChild{CQVSDrawElementInstPos::FromNode(node)};
          take(state, scratch.child, scratch);
        }
        return;
      }
    }
    state = local;
  }
  // The layout's own rule changed: every child is taken anew.
  void Forget() {
    m_slots.clear();
    m_generation = 0;
  }

 private:
  template <class State, class Take>
  void TakeAnew(CQVSDrawElementInstContainer& container, DWORD changes, State& state, Take& take) {
    size_t k = 0;
    RecordedChild scratch;
    qvs_inst::ForEachNodeAhead(container, QVS_LIST_CHILD, [&](CQVSDrawElementInst* child) {
      const bool intact = container.Changes() == changes && k < m_slots.size();
      RecordedChild& slot = intact ? m_slots[k++] : scratch;
      slot = RecordedChild{child};
      take(state, child, slot);
    });
    if (container.Changes() != changes) m_slots.clear();
    m_changes = changes;
  }

  std::vector<RecordedChild> m_slots;
  DWORD m_changes = 0;            // the container's count of insertions and removals the slots hold for
  unsigned m_links = 0;           // the child list's link count when the last pass started
  bool m_bInOrder = false;        // and no link moved during it: the slots are in the list's order
  bool m_bYInChildOrder = false;  // see YInChildOrder
  unsigned m_yLinks = 0, m_childLinks = 0;
  ULONGLONG m_generation = 0;  // the stamps' generation the last pass left settled, or 0
  bool m_bPositions;
};

}  // namespace qvs_layout
