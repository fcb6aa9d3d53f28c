// The item list the list-like control windows share (the list box and the
// grid): items in display order whose links are the handles hosts hold,
// their cached indexes, the marks the control keeps (visible range,
// selection, pressed and dragged items), look-up by index or text, the
// records of an item, and the visible range that hit tests, mouse states and
// drawing walk. Every handle a host passes is checked against the live
// items before anything of it is read.
#pragma once

#include <unordered_set>

#include "platform/ui/controls/item_press.h"
#include "skin/toolkit/qv_list.h"
#include "skin/windowed/lists/list_records.h"

class CQVSCtrlInst;
class CQVSDrawElementInst;
class CQVSDrawElementGroupInst;
class CQVSWndPxy;
class CQVString;

// Layout flags of a list item.
constexpr DWORD QVS_LIF_OWNWIDTH = 0x1;   // the width is the item's own (the list does not set it)
constexpr DWORD QVS_LIF_OWNHEIGHT = 0x2;  // the height is the item's own

// View-change flags: where the next visible-range pass searches from.
constexpr DWORD QVS_LVC_TOPUP = 0x1;
constexpr DWORD QVS_LVC_TOPDOWN = 0x2;
constexpr DWORD QVS_LVC_NOFIRST = 0x4;
constexpr DWORD QVS_LVC_BOTTOMUP = 0x10;
constexpr DWORD QVS_LVC_BOTTOMDOWN = 0x20;
constexpr DWORD QVS_LVC_NOLAST = 0x40;

// Kinds of a relayout request.
constexpr int QVS_LRL_INSERT = 1;
constexpr int QVS_LRL_DELETE = 2;
constexpr int QVS_LRL_SORT = 3;

// What an item of a list keeps of its place: its link (the handle), its
// cached index, its layout flags, the state bits of the records and the
// host's data.
class CQVSListItemLink : public CQVListNode {
 public:
  // The element instance the item is.
  virtual CQVSDrawElementGroupInst* Instance() = 0;
  // The item's name for the records.
  virtual const wchar_t* GetRecordId() const = 0;
  // The child that shows the item's text; null for the item's own text.
  virtual const wchar_t* TextElement() const = 0;

  int GetIndex() const { return m_nIndex; }
  void SetIndex(int index) { m_nIndex = index; }
  DWORD GetLayoutFlags() const { return m_dwLayoutFlags; }
  void SetLayoutFlags(DWORD flags) { m_dwLayoutFlags = flags; }
  DWORD GetState() const { return m_dwState; }
  void SetState(DWORD state) { m_dwState = state; }
  DWORD_PTR GetData() const { return m_data; }
  void SetData(DWORD_PTR data) { m_data = data; }
  // The area of the item's element.
  const RECT& Area();

 private:
  int m_nIndex = -1;
  DWORD m_dwLayoutFlags = QVS_LIF_OWNHEIGHT;
  DWORD m_dwState = 0;
  DWORD_PTR m_data = 0;
};

class CQVSItemListCore {
 public:
  explicit CQVSItemListCore(CQVList2& items) : m_items(items) {}
  CQVSItemListCore(const CQVSItemListCore&) = delete;
  CQVSItemListCore& operator=(const CQVSItemListCore&) = delete;

  // --- the list ---
  int Count() const { return m_items.GetCount(); }
  CQVSListItemLink* Head() const { return At(m_items.GetHead()); }
  CQVSListItemLink* Tail() const { return At(m_items.GetTail()); }
  static CQVSListItemLink* Next(CQVSListItemLink* item) { return At(item->GetNext()); }
  static CQVSListItemLink* Prev(CQVSListItemLink* item) { return At(item->GetPrev()); }
  // The item of a handle: null for positions, deleted or foreign handles.
  CQVSListItemLink* ItemOf(QVSLISTITEM handle) const;
  // Whether a handle is an insertion position (head, tail or 0) or a live item.
  bool IsPlace(QVSLISTITEM handle) const;
  // Links an item after a live item or a position (0 and the tail value: last).
  void Link(CQVSListItemLink* item, QVSLISTITEM after);
  // Takes the item out of the list and out of every mark.
  void Unlink(CQVSListItemLink* item);
  // Moves a live item before or after a live item or a position.
  void Move(CQVSListItemLink* item, QVSLISTITEM target, bool before);
  // Forgets the item in the visible range, the pressed and dragged marks and
  // the one waiting to be shown (the selection is the control's to change).
  void ForgetMarks(CQVSListItemLink* item);
  void ForgetAllMarks();

  // --- indexes (cached; renumbered from 0 when one is unknown) ---
  int IndexOf(CQVSListItemLink* item);
  CQVSListItemLink* ItemAt(int index);
  // The indexes need renumbering (after an insertion, deletion or move).
  void IndexesChanged() { m_bIndexesValid = false; }

  // --- the last left press, kept past its release ---
  // A left press landed on `item` (null: on none), whose area is `area` in
  // the coordinates of the mouse messages.
  void NoteLeftPress(CQVSListItemLink* item, const RECT& area);
  // What the second press of a double click, on `under`, meets; `area` is
  // where the first press's item stands now (ignored once it has gone).
  ui::controls::SecondPress SecondLeftPress(CQVSListItemLink* under, const RECT& area);
  // Whether the release of the last left press, on `under`, meets the press
  // (ItemPress::ReleaseMeets); `area` as above.
  bool LeftReleaseMeetsPress(CQVSListItemLink* under, const RECT& area);

  // --- text ---
  // The text of the item's text element (the group's own text without one).
  static void TextOf(CQVSListItemLink* item, CQVString* out);
  // From the item at `start` (the head for a negative start) to the tail,
  // then from the head up to it: the first item whose text contains the
  // pattern (case-sensitive) or, exact, equals it in any case; -1 for none.
  int FindString(const wchar_t* pattern, int start, bool exact);
  // The first item whose text equals the text in any case; null for none.
  CQVSListItemLink* FindByText(const wchar_t* text);

  // --- records ---
  void FillItem(tagQVSNMITEM* out, CQVSListItemLink* item, UINT mask) const;
  // The item that holds an element: the element's parent chain reaches the
  // content instance through the item; null when it never does.
  CQVSListItemLink* ItemHolding(CQVSDrawElementInst* element, CQVSDrawElementInst* content) const;

  // --- the visible range ---
  // Flags so that the next range pass searches from the right end after a
  // change at `position` (null: no position).
  void NoteRelayout(CQVSListItemLink* position, int kind);
  // How the view moved from `before` to `after`.
  void NoteViewMove(const RECT& before, const RECT& after);
  // The first and last item meeting the view, searched from the ends the
  // flags name; the flags are cleared.
  void UpdateVisibleRange(const RECT& view);
  // After a pass placed every item from the top down to y: the view flags are
  // cleared, and the container takes the view's width and the height y (kept
  // in *height), realized again when either changed.
  void FitContainer(CQVSCtrlInst* instance, CQVSDrawElementInst* container, const RECT& view, int y,
                    int* height);
  // Both ends unknown: the next pass searches from the list's ends.
  void ResetVisibleRange();
  bool HasVisibleRange() const { return m_pFirstVisible != nullptr && m_pLastVisible != nullptr; }
  // From the first visible item to the end of the list: the first whose area holds the point.
  CQVSListItemLink* ItemFromPoint(POINT point) const;

  // --- the content hooks, over the visible range ---
  CQVSDrawElementInst* HitTestInstance(int x, int y, int displayMask, int flags) const;
  BOOL SetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                     const RECT* within) const;
  BOOL HitTest(int x, int y, int* code) const;
  void Draw(CQVSInstHost* proxy, HDC dc) const;

  CQVSListItemLink* m_pFirstVisible = nullptr;
  CQVSListItemLink* m_pLastVisible = nullptr;
  CQVSListItemLink* m_pSelected = nullptr;
  CQVSListItemLink* m_pLeftPressed = nullptr;
  CQVSListItemLink* m_pRightPressed = nullptr;
  // The item the last left press landed on, kept past its release (null once
  // it has gone): a double click counts only on that item, still in place.
  CQVSListItemLink* m_pLastLeftPress = nullptr;
  ui::controls::ItemPress m_leftPress;
  CQVSListItemLink* m_pDragged = nullptr;
  // The item to scroll into view once the pending layout has placed it.
  CQVSListItemLink* m_pShowPending = nullptr;
  DWORD m_dwViewFlags = 0;

 private:
  static CQVSListItemLink* At(CQVListNode* node) { return static_cast<CQVSListItemLink*>(node); }
  void Renumber();
  // Where the last left press's item stands now, its area being `area`.
  ui::controls::ItemPlace LastPressNow(const RECT& area);

  CQVList2& m_items;
  std::unordered_set<const CQVListNode*> m_live;
  bool m_bIndexesValid = true;
};
