// The table view (view 3 of the main window, template 178, skin dialog
// "DlgRoomMain"): the dining tables of the current business and station as
// tiles of a skinned grid, a total per table state, the table actions on the
// selected tile (menu, buttons, double click) and a floating detail panel
// while the mouse rests on a tile.
//
// Each tile carries a copy of its table's row as item data, kept by the view;
// the record carries its tile back (viewItem), so the table actions can
// redraw it.
#pragma once

#include <memory>

#include "cashier/base/dlg_main_panel.h"
#include "cashier/base/item_data_store.h"
#include "cashier/room/room_actions.h"
#include "data/records/room.h"
#include "platform/win/types.h"

class CWndRoomDetailFloat;

class CDlgRoomMain : public CDlgMainPanel, public CRoomTilesView {
  DECLARE_DYNCREATE(CDlgRoomMain)

 public:
  enum { IDD = 178 };

  CDlgRoomMain();
  ~CDlgRoomMain() override;

  int OnActivateView(BOOL bActivate, CNewDialog* pOther) override;
  BOOL GetStatusText(CString& text) override;

  // The area tool bar's one item, "全部".
  void LoadRoomArea();
  // Rebuilds every tile from the database, then the totals.
  void LoadRoomList();
  // Writes the tile's elements from the record.
  void UpdateRoomItem(void* tile, CRoom& room) override;
  // Re-reads the table's row into its tile's record and redraws the tile;
  // nothing when no tile shows the table.
  void RefreshRoomItem(UINT rid) override;
  // Recounts the tables of the business and station per state.
  void UpdateRoomCount() override;
  CWnd* GetOwnerWnd() override { return this; }
  void OnRoomChanged(UINT roomId) override;
  // Shows the detail panel for the record at a screen point.
  void ShowRoomDetail(CRoom& room, int x, int y);

  // --- For the table actions and tests ---
  void* GetGrid() const { return m_hGrid; }
  // The tile of the table, or null.
  void* FindRoomItem(UINT rid) const;
  // The record of a tile (null for none), and that of the selected tile.
  CRoom* GetRoomOfItem(void* tile) const;
  CRoom* GetSelectedRoom() const;
  CRoomActions* GetActions() const { return m_pActions.get(); }
  CWndRoomDetailFloat* GetDetailPanel() const { return m_pDetail.get(); }
  UINT GetBusinessId() const { return m_nBusinessId; }
  UINT GetStationId() const { return m_nStationId; }

 protected:
  BOOL OnInitDialog() override;

  // Deletes the tiles, then frees their records.
  void DeleteAllRooms();
  // DoAction on the selected tile's record; nothing without one.
  void ActOnSelected(int nAction);
  // Enables a table command when a tile with a record is selected and the rule holds for it.
  void EnableForSelected(CCmdUI* pCmdUI, bool (*rule)(const CRoom&));

  afx_msg void OnDestroy();
  afx_msg void OnNcDestroy();
  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg void OnGridDeleteItem(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnGridDblClick(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnGridRightClick(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnGridMouseEnter(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnGridMouseLeave(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnCmdReserve();
  afx_msg void OnCmdOpen();
  afx_msg void OnCmdOrder();
  afx_msg void OnCmdPay();
  afx_msg void OnCmdMultiOrder();
  afx_msg void OnCmdChange();
  afx_msg void OnCmdCancel();
  afx_msg void OnCmdForceCancel();
  afx_msg void OnCmdRefresh();
  afx_msg void OnUpdateCmdReserve(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCmdOpen(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCmdOrder(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCmdPay(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCmdChange(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCmdCancel(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCmdForceCancel(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCmdAlways(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  void* m_hToolBar = nullptr;  // skin control 1001
  void* m_hGrid = nullptr;     // skin control 1002
  UINT m_nBusinessId = 0;
  UINT m_nStationId = 0;
  std::unique_ptr<CRoomActions> m_pActions;
  std::unique_ptr<CWndRoomDetailFloat> m_pDetail;
  CItemDataStore<CRoom> m_rooms;  // the tiles' records
};
