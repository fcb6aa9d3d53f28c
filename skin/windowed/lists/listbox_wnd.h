// CQVSListBox: the engine's own list-box window ("QVS_LISTBOX", control type
// 67). Its items are copies of item templates of the list box's skin,
// stacked one below the other; their links in the item list are the handles
// hosts hold, and every handle a host passes is checked against the live
// items before anything of it is read. The list box keeps one selected item,
// answers the list-box messages (LB_*), moves, sorts (through the host's
// comparison) and deletes items, reports clicks, selection changes,
// deletions and drags with the records of list_records.h, and sends
// WM_COMMAND notifications unless its skin says "disablecommandnotify".
#pragma once

#include <memory>

#include "skin/windowed/lists/item_list_wnd.h"

class CQVSListBoxItem;
class CQVSListViewItemInfo;
class CQVSListBoxInfoData;
class CQVSDrawElement;

class CQVSListBox : public CQVSItemListCtrl {
 public:
  explicit CQVSListBox(CQVSSet* set, HWND hwnd = nullptr, BOOL skinChildren = FALSE);
  ~CQVSListBox() override;

  // Registers "QVS_LISTBOX" as the engine's classes are (nothing when it
  // exists); 0 and a log line on failure.
  static ATOM RegisterClassW();
  // The control of a "QVS_LISTBOX" window, for the control tables.
  static std::unique_ptr<CQVSWndPxy> CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  const wchar_t* GetWindowClassName() override { return L"QVS_LISTBOX"; }
  int GetCtrlType() override { return QVS_TYPE_LISTBOX; }
  // The list box's script object ("skinListBox").
  int CreateDispatchPxy() override;

  // --- items (listbox_wnd_items.cpp) ---
  // An item from its description after `after` (an item, QVLIST_HEAD, or 0
  // and QVLIST_TAIL for the last place); its element, or null.
  CQVSDrawElementInst* InsertItem(const CQVSListViewItemInfo* info, QVSLISTITEM after);
  // The same from arguments (null: not given); command and tooltip go on the new item.
  CQVSDrawElementInst* InsertItem(const wchar_t* itemTemplate, QVSLISTITEM after, const wchar_t* id,
                                  const wchar_t* textElement, const wchar_t* text,
                                  const wchar_t* imageElement, const wchar_t* image, const wchar_t* command,
                                  const wchar_t* tooltip) override;
  // The item of a template (null: the skin's "itemtemplate") attached in the
  // content instance after the element of `after`; null with a log line.
  CQVSListBoxItem* CreateNewItem(const wchar_t* itemTemplate, const wchar_t* id, QVSLISTITEM after);
  // free 0 only unlinks (the element is being destroyed by someone else).
  int DeleteItemInst(QVSLISTITEM item, BOOL free);
  int DeleteItem(const wchar_t* id);
  void DeleteAllItems() override;
  int MoveBeforeItem(QVSLISTITEM item, QVSLISTITEM target);
  int MoveAfterItem(QVSLISTITEM item, QVSLISTITEM target);

  // --- reading items (listbox_wnd.cpp) ---
  CQVSListBoxItem* ItemOf(QVSLISTITEM handle) const;
  int GetItemText(const wchar_t* id, CQVString* out, const wchar_t* element);
  // The skin's scaled "itemheight" (32 without a list-box skin).
  int ItemHeight() override;

  // --- sorting and finding (listbox_wnd_sort.cpp) ---
  void SortAll();
  void SortItem(QVSLISTITEM item);

  // --- layout (listbox_wnd_layout.cpp) ---
  void CalcContentSize() override;

  // --- the window (listbox_wnd.cpp) ---
  int OnPxyUnskin(BOOL unskinChildren) override;
  LRESULT NotifyCmdUI(tagQVSCMDUI* record) override;
  LRESULT NotifyClick(CQVSDrawElementInst* element, UINT_PTR value1, UINT_PTR value2) override;

  // --- state ---
  // Whether the deleting flag is up (the visible range waits meanwhile).
  BOOL IsDeleting() const { return m_nDeleting != 0; }

 protected:
  // The definition of the item layout, its properties set, before the layout
  // is made of it (a derived list adds its own).
  virtual void PrepareItemLayout(CQVSDrawElement* /*def*/) {}

  // --- the list box's parts of the shared window ---
  TemplateRef ItemTemplateRef() override;
  std::unique_ptr<CQVSListItemLink> NewItem(const wchar_t* id, CQVSDrawElementGroup* group,
                                            CQVSObject* window) override;
  int DeleteListedItem(QVSLISTITEM item, BOOL free) override { return DeleteItemInst(item, free); }
  CQVSDrawElementInst* MakeContainer() override;
  void InsertDeclaredItems() override;
  // The list-box data answers no property by name: the value is parsed (and
  // scaled) into it as the skin's own would be.
  void PutItemHeight(int height) override;
  void ItemCommand(UINT code) override { CommandNotify(code); }
  void CtrlCommand(UINT code) override { CommandNotify(code); }
  bool DragsOnPress() const override { return true; }
  bool RangeWaits() const override { return m_nDeleting != 0; }
  int ItemMinWidth(CQVSListItemLink* item) override;

 private:
  // The list-box data of the skin (null without one).
  CQVSListBoxInfoData* ListInfo();
  // Sends WM_COMMAND with the control id unless "disablecommandnotify".
  void CommandNotify(UINT code);
  // Moves the item's element in the content instance to match its place in the list.
  void PlaceInstance(CQVSListItemLink* item);
  int MoveItem(QVSLISTITEM item, QVSLISTITEM target, bool before);
  LRESULT Compare(CQVSListItemLink* a, CQVSListItemLink* b);
  void SortMoved();

  int m_nDeleting = 0;
};
