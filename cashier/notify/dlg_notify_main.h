// The notification view (view 7 of the main window, template 205, skin
// "DlgNotifyManager"): the stored notifications page by page, filtered by a
// keyword of the sender and a send-time range, sorted by a clicked column,
// with the column layout kept under "PelkCashierNotifyListColumns".
#pragma once

#include "cashier/base/dlg_main_panel.h"
#include "cashier/base/item_data_store.h"
#include "cashier/ui/list_pager.h"
#include "data/records/notify.h"
#include "platform/afx/win/list_ctrl.h"
#include "printing/print_notify_list.h"

class CDlgNotifyMain : public CPager<CDlgMainPanel> {
  DECLARE_DYNCREATE(CDlgNotifyMain)

 public:
  enum { IDD = 205 };

  CDlgNotifyMain();
  ~CDlgNotifyMain() override;

  void OnLogin() override;
  int OnActivateView(BOOL bActivate, CNewDialog* pOther) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  DWORD Reload() override;
  DWORD LoadPage(UINT nPage) override;

  CListCtrl& GetList() { return m_list; }
  CPrintNotifyList& GetColumnLayout() { return m_columns; }
  const CNotifyQueryCondition1& GetCondition() const { return m_condition; }
  // The record of the selected row, null when none is selected.
  const CNotify* GetSelectedNotify() const;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnOK() override {}
  void OnCancel() override {}
  // No notification has a code to scan: the code is told as not found.
  void OnScanCode(const CString& strCode) override;

  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg void OnReload();
  afx_msg void OnUpdateReload(CCmdUI* pCmdUI);
  afx_msg void OnViewOrder();
  afx_msg void OnUpdateViewOrder(CCmdUI* pCmdUI);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  // Empties the list, freeing the rows' records.
  void DeleteAllRows();
  void AddRow(const CNotify& notify);
  void OnHeaderEndTrack(const NMHEADERW* pHeader);
  void OnHeaderItemClick(const NMHEADERW* pHeader);
  // The stored settings of the filter (rows 26 to 29).
  void WriteSettings();

  CItemDataStore<CNotify> m_rows;  // the rows' records; outlives the list
  CListCtrl m_list;
  CPrintNotifyList m_columns;
  UINT m_nBusinessId = 0;
  UINT m_nCashierId = 0;
  CNotify m_query;
  CString m_strExtra;
  CNotifyQueryCondition1 m_condition;
  int m_bTimeFilter = FALSE;
  __time64_t m_tFromDate = 0;
  __time64_t m_tFromTime = 0;
  __time64_t m_tToDate = 0;
  __time64_t m_tToTime = 0;
  LONG m_nCheckAll = 0;
};
