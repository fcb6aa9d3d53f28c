// CQVSHeaderCtrl: the engine's column header window ("QVS_HEADER", control
// type 61). Its items are copies of item templates of the header's skin,
// placed from left to right by a horizontal layout; the header keeps one
// selected item, reports item clicks and double clicks, and lets the user
// resize an item by dragging its right edge (5 pixels wide), telling the
// host before, during and after the drag with the 92-byte records below.
// The list control uses a header as its column header.
#pragma once

#include <memory>

#include "skin/window/ctrlbase/ctrl_base.h"
#include "skin/windowed/lists/item_list_core.h"

class CQVSHeaderCtrlItem;
class CQVSHeaderInfoData;
class CQVSListViewColumn;

constexpr int QVS_TYPE_HEADER = 61;

// Notification codes of the header.
constexpr int QVS_HDN_ITEMCLICK = -302;
constexpr int QVS_HDN_ITEMDBLCLICK = -303;
constexpr int QVS_HDN_DIVIDERDBLCLICK = -305;
constexpr int QVS_HDN_BEGINTRACK = -306;
constexpr int QVS_HDN_ENDTRACK = -307;
constexpr int QVS_HDN_TRACK = -308;
constexpr int QVS_HDN_ITEMDELETED = -320;
constexpr int QVS_HDN_SELCHANGED = -321;

// Hit flags of HitTestItem.
constexpr UINT QVS_HHT_ONITEM = 0x1;
constexpr UINT QVS_HHT_ONDIVIDER = 0x2;

// The width of an item's right edge that starts a width drag.
constexpr int QVS_HEADER_EDGE = 5;

// One item of a header record (36 bytes); zero when the record names no item.
struct tagQVSNMHDITEM {
  UINT mask;  // 0x40C
  CQVListNode* hItem;
  UINT reserved1;
  const wchar_t* pszId;  // the name of the item's definition copy, valid while the notification runs
  UINT reserved2[3];
  DWORD fmt;
  UINT lParam;
};

struct tagQVSNMHEADER {
  NMHDR hdr;
  int iOrder;
  int iButton;
  tagQVSNMHDITEM itemOld;
  tagQVSNMHDITEM itemNew;
};

class CQVSHeaderCtrl : public CQVSCtrlBase {
 public:
  explicit CQVSHeaderCtrl(CQVSSet* set, HWND hwnd = nullptr, BOOL skinChildren = FALSE);
  ~CQVSHeaderCtrl() override;

  static ATOM RegisterClassW();
  static std::unique_ptr<CQVSWndPxy> CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  const wchar_t* GetWindowClassName() override { return L"QVS_HEADER"; }
  int GetCtrlType() override { return QVS_TYPE_HEADER; }

  // --- items (header_wnd.cpp) ---
  // An item from a column description, at the right end; its element, or null.
  CQVSDrawElementInst* InsertItem(const CQVSListViewColumn* info);
  // The item of a template (null: the skin's "itemtemplate") at the right end; null silently.
  CQVSHeaderCtrlItem* CreateNewItem(const wchar_t* itemTemplate, const wchar_t* id);
  // Unlinks the item (its element stays: the caller frees it).
  void DeleteItem(CQVSHeaderCtrlItem* item);
  void DeleteAllItems();
  // Called by an item whose element is being freed while it is still listed.
  void OnItemFreed(CQVSHeaderCtrlItem* item);
  // item null clears the selection; -321 goes out whatever the action.
  void SelectItem(CQVSHeaderCtrlItem* item, UINT action);
  CQVSItemListCore& Items() { return m_list; }
  CQVSHeaderCtrlItem* GetSelected() const;
  CQVSHeaderCtrlItem* GetTracked() const { return m_pTracked; }
  BOOL IsTracking() const { return m_bTracking; }

  // --- mouse and keys (header_wnd_input.cpp) ---
  // The visible item under a skin point and its hit flags; null off the items.
  CQVSHeaderCtrlItem* HitTestItem(POINT point, UINT* flags);
  LRESULT OnPxyMouseMove(int x, int y) override;
  LRESULT OnPxyLButtonDown(int x, int y) override;
  LRESULT OnPxyLButtonUp(int x, int y) override;
  LRESULT OnPxyLButtonDblClk(int x, int y) override;
  BOOL OnPxyKeyDown(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // --- layout and visible range (header_wnd_layout.cpp) ---
  void UpdateVisibleRange();
  int InvalidateElement(const RECT* area, const wchar_t* element, BOOL post) override;
  int OnPxyTimer(UINT offset) override;
  void CalcContentSize() override;
  void RelayoutOnContentChanged() override;
  void OnPxyViewRectChanged(const tagQVSPXYACTION* record) override;
  void OnPxyVisibleRectChanged(const tagQVSPXYACTION* record) override;

  void OnInitSkin() override;
  int OnPxyUnskin(BOOL unskinChildren) override;

 protected:
  int FreeSkinInst() override;

 private:
  CQVSHeaderInfoData* HeaderInfo();
  // The header record with the old and new item; its reply.
  LRESULT Notify(int code, CQVSHeaderCtrlItem* oldItem, CQVSHeaderCtrlItem* newItem, int button);
  void WriteSelect(CQVSHeaderCtrlItem* item, bool selected);
  void ForgetItem(CQVSHeaderCtrlItem* item);
  // One step of a width drag to the mouse's x.
  void TrackTo(int x);
  // Ends a width drag: -307, the capture let go.
  void EndTrack();
  void StartRangeTimer();

  CQVSItemListCore m_list;
  CQVSDrawElementInst* m_pContainer = nullptr;  // the "layout" of the items
  CQVSHeaderCtrlItem* m_pTracked = nullptr;
  int m_nLastX = 0;
  BOOL m_bTracking = FALSE;
  int m_nButton = 0;
  bool m_bUnskinning = false;
};
