// CQVSItemListCtrl: what the engine's list box (listbox_wnd.h) and grid
// (grid_wnd.h) windows share. Both hold copies of item templates in one item
// list (item_list_core.h) whose links are the handles hosts hold, keep one
// selected item, answer the list-box messages (LB_*) on their items, lay the
// items out and keep the visible range, hit test and draw the visible items,
// select by presses and arrow keys and drag the selected item. The windows
// make their own items and content instance and say, through the hooks
// below, where they differ: the item masks of their records, which WM_COMMAND
// codes go out, the drag delay on a press, the item height by message.
#pragma once

#include <memory>

#include "platform/ui/controls/listbox.h"
#include "skin/toolkit/qv_string.h"
#include "skin/window/ctrlbase/ctrl_base.h"
#include "skin/windowed/lists/item_list_core.h"

class CQVSDrawElementGroup;

// WM_COMMAND codes of the item lists beyond the list-box ones.
constexpr UINT QVS_LBN_RETURN = 100;
constexpr UINT QVS_LBN_CLICK = 101;

// An item description (a list-box or grid item info) filled from insertion
// arguments (null: not given); `bits` mark the text, its element, the image
// and its element as given, in the description kind's own bits.
template <class Info>
void QvsDescribeItem(Info* info, const wchar_t* itemTemplate, const wchar_t* id, const wchar_t* textElement,
                     const wchar_t* text, const wchar_t* imageElement, const wchar_t* image,
                     const ULONGLONG (&bits)[4]) {
  info->m_strTemplate.Assign(itemTemplate != nullptr ? itemTemplate : L"");
  info->m_strId.Assign(id != nullptr ? id : L"");
  const struct {
    const wchar_t* value;
    CQVString* field;
  } given[] = {{text, &info->m_strText},
               {textElement, &info->m_strTextElement},
               {image, &info->m_strIcon},
               {imageElement, &info->m_strIconElement}};
  for (int i = 0; i < 4; ++i) {
    if (given[i].value == nullptr) continue;
    given[i].field->Assign(given[i].value);
    info->m_ullBits |= bits[i];
  }
}

// The names the shared operations log under: the window's own class.
struct QVSItemListLogNames {
  const wchar_t* createNewItem;
  const wchar_t* insertItem;
  const wchar_t* findItemById;
  const wchar_t* beginDrag;
  const wchar_t* endDrag;
};

class CQVSItemListCtrl : public CQVSCtrlBase {
 public:
  CQVSItemListCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren, const QVSItemListLogNames& logNames);
  ~CQVSItemListCtrl() override;

  // --- items (item_list_wnd_items.cpp) ---
  // An item from arguments (null: not given) after `after` (an item,
  // QVLIST_HEAD, or 0 and QVLIST_TAIL for the last place); its element, or null.
  virtual CQVSDrawElementInst* InsertItem(const wchar_t* itemTemplate, QVSLISTITEM after, const wchar_t* id,
                                          const wchar_t* textElement, const wchar_t* text,
                                          const wchar_t* imageElement, const wchar_t* image,
                                          const wchar_t* command, const wchar_t* tooltip) = 0;
  virtual void DeleteAllItems() = 0;
  // item null clears the selection.
  void SelectItem(QVSLISTITEM item, UINT action, BOOL notify);
  void EnsureVisible(QVSLISTITEM item);
  // Called by an item whose element is being freed while it is still listed.
  void OnItemFreed(CQVSListItemLink* item);
  // Tells the list window of `ctrl` that `item`, still linked, is being freed.
  static void ItemFreed(CQVSCtrlInst* ctrl, CQVSListItemLink* item);

  // --- reading items (item_list_wnd.cpp) ---
  CQVSDrawElementInst* FindItemById(const wchar_t* id);
  CQVSDrawElementInst* GetItemByText(const wchar_t* text);
  DWORD_PTR GetItemDataAt(int index);
  int SetItemDataAt(int index, DWORD_PTR data);
  int GetItemHeightAt(int index);
  int GetItemIndex(QVSLISTITEM item);
  int GetItemCount() const { return m_list.Count(); }
  CQVSItemListCore& Items() { return m_list; }
  QVSLISTITEM GetSelected() const { return m_list.m_pSelected; }
  int FindString(const wchar_t* pattern, int start) { return m_list.FindString(pattern, start, false); }
  int FindStringExact(const wchar_t* text, int start) { return m_list.FindString(text, start, true); }
  // The skin's scaled item height (32 without the window's skin data).
  virtual int ItemHeight() = 0;

  // --- layout and visible range (item_list_wnd_layout.cpp) ---
  // position: an item, or null.
  void RequestItemRelayout(CQVSListItemLink* position, int kind);
  void UpdateVisibleRange();
  // How often the range timer was started since the range was last computed.
  int GetRangeTimerStarts() const { return m_nRangeTimerStarts; }
  // The item under a skin point, from the first visible item on.
  CQVSListItemLink* ItemFromPoint(POINT point);
  void DoLayout() override;
  void CalcContentSize() override;
  void RelayoutOnContentChanged() override;
  void OnPxyScroll(int bar, int code, int value) override;
  void ScrollContent(int bar, int code, int position) override;
  void ScrollView(int bar, int code, int position) override;
  void ScrollPosition(int bar, int code, int position) override;
  void OnPxyViewRectChanged(const tagQVSPXYACTION* record) override;
  void OnPxyVisibleRectChanged(const tagQVSPXYACTION* record) override;
  int InvalidateElement(const RECT* area, const wchar_t* element, BOOL post) override;
  QVS_DECLARE_CONTENT_HOOK_OVERRIDES()
  int OnPxyTimer(UINT offset) override;

  // --- the window (item_list_wnd.cpp, item_list_wnd_messages.cpp) ---
  BOOL ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL IsFocusable() override { return TRUE; }
  void OnInitSkin() override;
  void OnPxyInstPropChanged(const wchar_t* property) override;

  // --- mouse, keys and drags (item_list_wnd_input.cpp) ---
  QVS_DECLARE_PXY_LBUTTON_OVERRIDES()
  QVS_DECLARE_PXY_RBUTTON_OVERRIDES()
  int OnPxyGetDlgCode(UINT* code) override;
  void OnPxySetFocus(HWND oldWindow, CQVSWndPxy* oldControl) override;
  void OnPxyKillFocus(HWND newWindow, CQVSWndPxy* newControl) override;
  BOOL OnPxyKeyDown(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int OnPxyBeginDrag(int x, int y, RECT* rect, CQVSDrawElementInst** element, void** data) override;
  int OnPxyDrawDragImage(HDC dc, const RECT* rect) override;
  void OnPxyEndDrag(int x, int y, HWND targetWindow, CQVSWndPxy* targetControl) override;

  // --- state ---
  CQVSDrawElementInst* GetContainer() const { return m_pContainer; }

 protected:
  // Where an item template is named in the window's skin data: the name and
  // the id it resolves to (both null without skin data).
  struct TemplateRef {
    const CQVString* name;
    DWORD* id;
  };

  // --- the windows' own parts ---
  virtual TemplateRef ItemTemplateRef() = 0;
  // A new, unattached item of a template.
  virtual std::unique_ptr<CQVSListItemLink> NewItem(const wchar_t* id, CQVSDrawElementGroup* group,
                                                    CQVSObject* window) = 0;
  // Deletes a listed item (free 0 only unlinks); 0 when it is not listed.
  virtual int DeleteListedItem(QVSLISTITEM item, BOOL free) = 0;
  // The content instance the items are attached in; null on failure.
  virtual CQVSDrawElementInst* MakeContainer() = 0;
  // Inserts the items the skin declares, once the content instance is there.
  virtual void InsertDeclaredItems() = 0;
  // LB_SETITEMHEIGHT's new height for the items.
  virtual void PutItemHeight(int height) = 0;
  // The mask the records carry for a mask the shared code asks for.
  virtual UINT RecordMask(UINT mask) { return mask; }
  // WM_COMMAND for a selection change or a click (none by default).
  virtual void ItemCommand(UINT /*code*/) {}
  // WM_COMMAND for focus, Enter and Esc.
  virtual void CtrlCommand(UINT code) { SendCommandNotify(code); }
  // Whether a left press on an item starts the drag delay.
  virtual bool DragsOnPress() const { return false; }
  // Whether the visible range must wait (items are being deleted).
  virtual bool RangeWaits() const { return false; }
  // The least width of an item in the layout.
  virtual int ItemMinWidth(CQVSListItemLink* /*item*/) { return 0; }
  // Forgets the window's own marks of an item that is leaving.
  virtual void ForgetItem(CQVSListItemLink* /*item*/) {}

  int FreeSkinInst() override;

  // --- shared steps ---
  // The item of a template (null: the skin's item template) attached in the
  // content instance after the element of `after`; null with a log line.
  CQVSListItemLink* CreateListItem(const wchar_t* itemTemplate, const wchar_t* id, QVSLISTITEM after);
  // The first steps of inserting from a description: the checks and the new
  // item (template and id as described); null with a log line.
  CQVSListItemLink* BeginInsert(const CQVString& itemTemplate, const CQVString& id, QVSLISTITEM after);
  // The command and tooltip of an item inserted by arguments put on it (null:
  // not given); the item.
  static CQVSDrawElementInst* FinishArgsItem(CQVSDrawElementInst* item, const wchar_t* command,
                                             const wchar_t* tooltip);
  // Takes the item out of the list and of every mark.
  void UnlinkItem(CQVSListItemLink* item) {
    ForgetItem(item);
    m_list.Unlink(item);
  }
  // Scrolls the item waiting for its place into view, once the layout has placed it.
  void ShowPendingItem();
  // Takes a listed item out (the selection moves on, the host is told),
  // frees its element when `free` and requests the relayout; 0 when it is
  // not listed.
  int RemoveListedItem(QVSLISTITEM item, BOOL free);
  // Removes an unlinked item's element from its container, which frees it.
  void DestroyItemElement(CQVSListItemLink* item);
  // The realtime linear layout of scroll mode 2, added to the instance.
  CQVSDrawElementInst* MakeRealtimeContainer();
  // The list notification: action, old and new item with the mask, the point.
  LRESULT Notify(int code, UINT action, CQVSListItemLink* first, CQVSListItemLink* second, UINT mask,
                 const POINT* point);
  // The item's area in the window's skin coordinates (scroll mode 2 moves it).
  RECT ViewArea(CQVSListItemLink* item);
  void StartRangeTimer();

  CQVSItemListCore m_list;
  CQVSDrawElementInst* m_pContainer = nullptr;  // the "layout" group or the realtime layout
  bool m_bUnskinning = false;
  int m_nContentHeight = 0;

 private:
  // The template of an item: the named group, or the skin's item template
  // (its id resolved once); null with the log line.
  CQVSDrawElementGroup* FindItemTemplate(const wchar_t* name);
  // The window description of a template; *failed when the item must not be made.
  CQVSObject* FindTemplateWindow(CQVSDrawElementGroup* group, const wchar_t* name, bool* failed);
  // The list-box messages that read and write items; FALSE for others.
  BOOL OnListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  LRESULT GetTextAt(WPARAM index, wchar_t* buffer, bool lengthOnly);
  LRESULT InsertString(int index, const wchar_t* text);
  // A press: focus, the item under the point becomes *pressed and is selected.
  CQVSListItemLink* Press(int x, int y, CQVSListItemLink** pressed);
  // A release: `code` when the item under the point is *pressed, which is
  // forgotten; whether one was pressed.
  bool Release(int x, int y, CQVSListItemLink** pressed, int code);
  // A double click: `code` for the item under the point, if any.
  CQVSListItemLink* DoubleClick(int x, int y, int code);
  // What a left double click at the point meets: the item the press before
  // it landed on, still where it stood (a double click), unless on an element
  // of the item that takes its own clicks (a press like the first).
  ui::controls::SecondPress SecondPressAt(int x, int y);
  // The view moved along the vertical bar from `old`.
  void NoteScroll(int old);

  const QVSItemListLogNames& m_logNames;
  int m_nRangeTimerStarts = 0;
  // Set by a relayout request, cleared once the layout has placed the items.
  bool m_bPlacing = false;
};
