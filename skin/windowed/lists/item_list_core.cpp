// The shared item list of the list-like control windows: handles, marks,
// indexes, look-up by text, records and the visible range.
#include "skin/windowed/lists/item_list_core.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/toolkit/qv_string.h"

// Holds a control's items in display order and answers handles, indexes, texts and points against
// them. Link and Unlink keep the linked list and the set of live handles in step; changes that may
// shift items drop the cached indexes, which IndexOf and ItemAt rebuild on demand. Layout and view
// changes leave flags, and UpdateVisibleRange walks from the old ends to the new first and last
// visible items and clears them. Hit tests, mouse states and drawing start at that first item, so
// they find nothing while the range is unknown.
const RECT& CQVSListItemLink::Area() { return Instance()->GetArea(); }

// --- the list ---

CQVSListItemLink* CQVSItemListCore::ItemOf(QVSLISTITEM handle) const {
  // The look-up compares pointer values only, so a stale handle is rejected without being
  // dereferenced.
  if (handle == nullptr || m_live.count(handle) == 0) return nullptr;
  return At(handle);
}

bool CQVSItemListCore::IsPlace(QVSLISTITEM handle) const {
  return handle == nullptr || handle == QVLIST_HEAD || handle == QVLIST_TAIL || ItemOf(handle) != nullptr;
}

void CQVSItemListCore::Link(CQVSListItemLink* item, QVSLISTITEM after) {
  m_items.InsertAfter(item, after);
  m_live.insert(item);
  // An item added at the end numbers itself: filling a list item by item
  // renumbers nothing.
  CQVSListItemLink* prev = Prev(item);
  if (m_bIndexesValid && Next(item) == nullptr && (prev == nullptr || prev->GetIndex() >= 0)) {
    item->SetIndex(prev != nullptr ? prev->GetIndex() + 1 : 0);
    return;
  }
  // Anywhere else the items behind shift: inserted after index 0 of three, the old 1 and 2 must
  // become 2 and 3. An append also lands here while the cache is already invalid.
  item->SetIndex(-1);
  IndexesChanged();
}

void CQVSItemListCore::Unlink(CQVSListItemLink* item) {
  ForgetMarks(item);
  // ForgetMarks leaves the selection alone, so it is cleared here before the item goes.
  if (m_pSelected == item) m_pSelected = nullptr;
  m_live.erase(item);
  // The owner check skips the removal for an item that is no longer linked in this list.
  if (item->GetOwner() == &m_items) m_items.Remove(item);
  item->SetIndex(-1);
  IndexesChanged();
}

void CQVSItemListCore::Move(CQVSListItemLink* item, QVSLISTITEM target, bool before) {
  if (before)
    m_items.MoveBefore(item, target);
  else
    m_items.MoveAfter(item, target);
  // The live set stays as it is, so the item's handle remains valid across a move.
  IndexesChanged();
}

void CQVSItemListCore::ForgetMarks(CQVSListItemLink* item) {
  // Losing either visible end makes HasVisibleRange false, which stops hit tests, mouse states and
  // drawing until both ends are set again.
  for (CQVSListItemLink** mark : {&m_pFirstVisible, &m_pLastVisible, &m_pLeftPressed, &m_pRightPressed,
                                  &m_pLastLeftPress, &m_pDragged, &m_pShowPending})
    if (*mark == item) *mark = nullptr;
}

void CQVSItemListCore::ForgetAllMarks() {
  m_pFirstVisible = m_pLastVisible = m_pSelected = m_pLeftPressed = m_pRightPressed = m_pDragged = nullptr;
  m_pLastLeftPress = m_pShowPending = nullptr;
}

// --- the last left press ---

void CQVSItemListCore::NoteLeftPress(CQVSListItemLink* item, const RECT& area) {
  m_pLastLeftPress = item;
  // The index is taken at press time, so a later comparison can tell that the item has moved in
  // the list.
  const ui::controls::ItemPlace place{item != nullptr ? IndexOf(item) : -1, area};
  m_leftPress.Land(item != nullptr ? &place : nullptr);
}

ui::controls::ItemPlace CQVSItemListCore::LastPressNow(const RECT& area) {
  // Its index tells a move before the layout has placed the items again.
  return ui::controls::ItemPlace{IndexOf(m_pLastLeftPress), area};
}

ui::controls::SecondPress CQVSItemListCore::SecondLeftPress(CQVSListItemLink* under, const RECT& area) {
  CQVSListItemLink* first = m_pLastLeftPress;
  const ui::controls::ItemPlace now = LastPressNow(area);
  // The null check matters: with no remembered item, a press on no item would otherwise compare
  // equal to it.
  return m_leftPress.Second(first != nullptr && under == first, first != nullptr ? &now : nullptr);
}

bool CQVSItemListCore::LeftReleaseMeetsPress(CQVSListItemLink* under, const RECT& area) {
  CQVSListItemLink* first = m_pLastLeftPress;
  const ui::controls::ItemPlace now = LastPressNow(area);
  // Unlike the second press, a release also tells whether it is on any item at all, not just on
  // the pressed one.
  return m_leftPress.ReleaseMeets(under != nullptr, first != nullptr && under == first,
                                  first != nullptr ? &now : nullptr);
}

// --- indexes ---

void CQVSItemListCore::Renumber() {
  int index = 0;
  for (CQVSListItemLink* item = Head(); item != nullptr; item = Next(item)) item->SetIndex(index++);
  m_bIndexesValid = true;
}

int CQVSItemListCore::IndexOf(CQVSListItemLink* item) {
  if (item == nullptr) return -1;
  // Renumbering reaches listed items only, so an unlinked item still answers -1.
  if (!m_bIndexesValid || item->GetIndex() < 0) Renumber();
  return item->GetIndex();
}

CQVSListItemLink* CQVSItemListCore::ItemAt(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  if (!m_bIndexesValid) Renumber();
  // Walk from the nearer end.
  if (index <= Count() / 2) {
    CQVSListItemLink* item = Head();
    for (int i = 0; i < index; ++i) item = Next(item);
    return item;
  }
  // With 10 items and index 7, this starts at 9 and takes two steps back instead of seven forward.
  CQVSListItemLink* item = Tail();
  for (int i = Count() - 1; i > index; --i) item = Prev(item);
  return item;
}

// --- text ---

void CQVSItemListCore::TextOf(CQVSListItemLink* item, CQVString* out) {
  item->Instance()->GetText(out, item->TextElement());
}

int CQVSItemListCore::FindString(const wchar_t* pattern, int start, bool exact) {
  if (pattern == nullptr) return -1;
  // A start at or past the count finds no item and ends the search with -1; it does not wrap to
  // the head.
  CQVSListItemLink* first = start < 0 ? Head() : ItemAt(start);
  if (first == nullptr) return -1;
  CQVString text;
  CQVSListItemLink* item = first;
  // The start item is tested first and the walk wraps once: five items from start 3 are tried as
  // 3, 4, 0, 1, 2.
  do {
    TextOf(item, &text);
    const wchar_t* value = text.GetString();
    // An empty pattern is contained in every text, so without exact the start item matches at
    // once.
    const bool match = exact ? wcscasecmp(value, pattern) == 0 : wcsstr(value, pattern) != nullptr;
    if (match) return IndexOf(item);
    item = Next(item);
    if (item == nullptr) item = Head();
  } while (item != first);
  return -1;
}

CQVSListItemLink* CQVSItemListCore::FindByText(const wchar_t* text) {
  if (text == nullptr) return nullptr;
  CQVString value;
  for (CQVSListItemLink* item = Head(); item != nullptr; item = Next(item)) {
    TextOf(item, &value);
    if (wcscasecmp(value.GetString(), text) == 0) return item;
  }
  return nullptr;
}

// --- records ---

void CQVSItemListCore::FillItem(tagQVSNMITEM* out, CQVSListItemLink* item, UINT mask) const {
  if (out == nullptr || item == nullptr) return;
  out->mask = mask;
  out->hItem = item;
  // The id is filled only when the mask equals this value; otherwise pszId stays as the caller
  // left it, while handle, state and data are filled for every mask.
  if (mask == QVS_LVIF_ITEMID) out->pszId = item->GetRecordId();
  out->state = item->GetState();
  out->lParam = item->GetData();
}

CQVSListItemLink* CQVSItemListCore::ItemHolding(CQVSDrawElementInst* element,
                                                CQVSDrawElementInst* content) const {
  if (content == nullptr) return nullptr;
  for (CQVSDrawElementInst* at = element; at != nullptr; at = at->GetParent()) {
    if (at->GetParent() != content) continue;
    // This ancestor is a direct child of the content, but it may be no item or one already
    // unlinked; both give null.
    auto* item = dynamic_cast<CQVSListItemLink*>(at);
    return item != nullptr && m_live.count(item) != 0 ? item : nullptr;
  }
  return nullptr;
}

// --- the visible range ---

void CQVSItemListCore::NoteRelayout(CQVSListItemLink* position, int kind) {
  if (kind == QVS_LRL_SORT) return;
  if (position == nullptr) {
    if (m_pFirstVisible == nullptr) m_dwViewFlags |= QVS_LVC_NOFIRST;
    if (m_pLastVisible == nullptr) m_dwViewFlags |= QVS_LVC_NOLAST;
    // 0x11 joins TOPUP and BOTTOMUP, 0x22 joins TOPDOWN and BOTTOMDOWN: an insertion moves both
    // ends towards the head, a deletion towards the tail.
    if (m_pFirstVisible != nullptr) m_dwViewFlags |= kind == QVS_LRL_INSERT ? 0x11 : 0x22;
    return;
  }
  if (kind == QVS_LRL_INSERT) {
    if (m_pLastVisible == nullptr) m_dwViewFlags |= QVS_LVC_NOLAST;
    if (m_pFirstVisible == nullptr) {
      m_dwViewFlags |= QVS_LVC_NOFIRST;
      return;
    }
    // With items 2 to 5 visible, an insertion at 1 flags both ends up, one at 3 only the bottom
    // up, and one at 5 or later the bottom down.
    if (CQVList2::CompareOrder(position, m_pFirstVisible) < 0 && position != m_pFirstVisible) {
      m_dwViewFlags |= 0x11;
    } else if (m_pLastVisible != nullptr) {
      const bool atOrAfter =
          position == m_pLastVisible || CQVList2::CompareOrder(position, m_pLastVisible) > 0;
      m_dwViewFlags |= atOrAfter ? QVS_LVC_BOTTOMDOWN : QVS_LVC_BOTTOMUP;
    }
    return;
  }
  // A deletion.
  if (m_pFirstVisible == nullptr) {
    // Unlink empties this mark when the first visible item goes; the given position then becomes
    // the start of the next search.
    m_pFirstVisible = position;
  } else if (m_pLastVisible == nullptr) {
    m_dwViewFlags |= QVS_LVC_BOTTOMDOWN;
    m_pLastVisible = position;
  } else if (CQVList2::CompareOrder(position, m_pFirstVisible) < 0 && position != m_pFirstVisible) {
    m_dwViewFlags |= 0x22;
  } else if (CQVList2::CompareOrder(position, m_pLastVisible) < 0 && position != m_pLastVisible) {
    // Inside the range only the bottom end has to move down to fill the gap. A deletion behind the
    // last visible item sets no flag.
    m_dwViewFlags |= QVS_LVC_BOTTOMDOWN;
  }
}

void CQVSItemListCore::NoteViewMove(const RECT& before, const RECT& after) {
  if (after.top < before.top) m_dwViewFlags |= QVS_LVC_TOPUP;
  // Flags add up until the next pass: a view going from 0-100 to 30-130 sets TOPDOWN and
  // BOTTOMDOWN when both ends are known.
  if (after.top > before.top) m_dwViewFlags |= m_pFirstVisible != nullptr ? QVS_LVC_TOPDOWN : QVS_LVC_NOFIRST;
  if (after.bottom < before.bottom) m_dwViewFlags |= QVS_LVC_BOTTOMUP;
  if (after.bottom > before.bottom)
    m_dwViewFlags |= m_pLastVisible != nullptr ? QVS_LVC_BOTTOMDOWN : QVS_LVC_NOLAST;
}

void CQVSItemListCore::ResetVisibleRange() {
  m_pFirstVisible = m_pLastVisible = nullptr;
  m_dwViewFlags |= QVS_LVC_NOFIRST | QVS_LVC_NOLAST;
}

void CQVSItemListCore::UpdateVisibleRange(const RECT& view) {
  // Each end is searched from where it was (from the list's end when it is
  // unknown) in both directions: the flags tell which way the view moved, and
  // the walk only passes over the items the view moved over.
  // Items may stand side by side in rows (the grid): the walks compare the
  // neighbour's edge, so a range always takes whole rows. For stacked items
  // the neighbour's edge is the item's own.
  CQVSListItemLink* first = m_pFirstVisible != nullptr ? m_pFirstVisible : Head();
  // Touching edges do not count as meeting. For ten stacked items 20 high and a view from 50 to
  // 100, the first end stops at item 2 (40-60) and the last at item 4 (80-100), since item 5
  // starts at 100.
  if (first != nullptr) {
    while (Prev(first) != nullptr && view.top < Prev(first)->Area().bottom) first = Prev(first);
    while (view.top >= first->Area().bottom && Next(first) != nullptr) first = Next(first);
  }
  m_pFirstVisible = first;

  CQVSListItemLink* last = m_pLastVisible != nullptr ? m_pLastVisible : Tail();
  if (last != nullptr) {
    while (last->Area().top >= view.bottom && Prev(last) != nullptr) last = Prev(last);
    while (Next(last) != nullptr && Next(last)->Area().top < view.bottom) last = Next(last);
    // A view above every item (or an empty list) meets none.
    if (last->Area().top >= view.bottom && CQVList2::CompareOrder(last, first) < 0) last = first;
  }
  // In a list with items both ends are set by now, even if the view meets none of them; only an
  // empty list leaves them null.
  m_pLastVisible = last;
  m_dwViewFlags = 0;
}

CQVSListItemLink* CQVSItemListCore::ItemFromPoint(POINT point) const {
  for (CQVSListItemLink* item = m_pFirstVisible; item != nullptr; item = Next(item)) {
    // PtInRect leaves out the right and bottom edges, so a point on a shared border belongs to the
    // following item.
    if (PtInRect(&item->Area(), point)) return item;
    // The items are stacked: none below the point holds it.
    if (item->Area().top > point.y) break;
  }
  return nullptr;
}

void CQVSItemListCore::FitContainer(CQVSCtrlInst* instance, CQVSDrawElementInst* container, const RECT& view,
                                    int y, int* height) {
  m_dwViewFlags = 0;
  CQVSDrawElement* def = container->GetDefinition();
  const int viewWidth = std::max(1, static_cast<int>(view.right - view.left));
  // Realizing again only on a change keeps a pass with the same result from asking for another
  // layout.
  if (def != nullptr && (y != *height || def->m_width.m_scaled != viewWidth)) {
    *height = y;
    def->PutPropText(L"width", std::to_wstring(viewWidth).c_str(), L"API", nullptr);
    // An empty list has y 0: *height keeps 0 for the next comparison, while the property gets at
    // least 1.
    def->PutPropText(L"height", std::to_wstring(std::max(1, y)).c_str(), L"API", nullptr);
    instance->RequestRealize(container, TRUE);
  }
}

// --- the content hooks ---

CQVSDrawElementInst* CQVSItemListCore::HitTestInstance(int x, int y, int displayMask, int flags) const {
  if (!HasVisibleRange()) return nullptr;
  const POINT point{x, y};
  for (CQVSListItemLink* item = m_pFirstVisible; item != nullptr; item = Next(item)) {
    if (PtInRect(&item->Area(), point)) {
      CQVSDrawElementInst* inner = item->Instance()->ChildFromPoint(x, y, displayMask, flags);
      // A point in the item but on none of its children still hits the item itself.
      return inner != nullptr ? inner : item->Instance();
    }
    if (item->Area().top > y) break;
  }
  return nullptr;
}

BOOL CQVSItemListCore::SetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                                     const RECT* within) const {
  BOOL changed = FALSE;
  if (!HasVisibleRange()) return changed;
  for (CQVSListItemLink* item = m_pFirstVisible; item != nullptr; item = Next(item)) {
    // The walk does not stop at the item under the mouse, so an item the mouse has just left gets
    // the new position too.
    if (item->Instance()->SetMouseState(proxy, mouseState, x, y, update, within)) changed = TRUE;
    if (item == m_pLastVisible) break;
  }
  return changed;
}

BOOL CQVSItemListCore::HitTest(int x, int y, int* code) const {
  if (!HasVisibleRange()) return FALSE;
  for (CQVSListItemLink* item = m_pFirstVisible; item != nullptr; item = Next(item)) {
    // The item's own test decides here, not its area, so a point inside an item can still miss.
    if (item->Instance()->HitTest(x, y, code)) return TRUE;
    // Items side by side share a top, so the rest of a row is still tried before the walk ends.
    if (item->Area().top > y) break;
  }
  return FALSE;
}

void CQVSItemListCore::Draw(CQVSInstHost* proxy, HDC dc) const {
  if (!HasVisibleRange()) return;
  for (CQVSListItemLink* item = m_pFirstVisible; item != nullptr; item = Next(item)) {
    item->Instance()->Draw(proxy, dc, nullptr, 0, nullptr);
    // Checked after drawing, so the last visible item is included.
    if (item == m_pLastVisible) break;
  }
}
