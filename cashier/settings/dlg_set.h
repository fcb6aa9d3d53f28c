// The settings window (template 138, skin "dlgSetting"): a tree of setting
// pages at the left and the chosen page in the panel beside it. Apply lets
// every created page store its values and saves the cashier record's marked
// columns; OK then uploads the cashier's print and sync choices to the cloud
// and closes the window once the upload has ended well.
#pragma once

#include <memory>

#include "cashier/settings/cashier_setting_page.h"
#include "platform/afx/afxwin.h"

class CCashier;
struct CRuntimeClass;

// One entry of the page table, indexed by its type.
struct SETTING_PAGE_ENTRY {
  int nType;
  BOOL bLeaf;
  int nParentType;
  int nShowInstead;    // the type shown for an entry without a page of its own
  LPCWSTR lpszItemId;  // the tree item; null for the root
  UINT nIDTemplate;
  CRuntimeClass* pClass;                       // null: the entry has no page
  std::unique_ptr<CCashierSettingPage> pPage;  // created on first use; a child window of the settings window
};

class CDlgSet : public CDialog, public CSettingWindowContext {
  DECLARE_DYNAMIC(CDlgSet)

 public:
  enum { IDD = 138 };
  static constexpr int kPageCount = 9;
  // The field mask of the upload: cCustomBillPrint, cCustomRechargeBill and cCustomSync.
  static constexpr ULONGLONG kUploadFields = 0x10500;

  CDlgSet(UINT nBusinessId, UINT nStationId, CWnd* pParent = nullptr);
  ~CDlgSet() override;

  // The record the pages edit: the main window's current cashier.
  void SetCashier(CCashier* pCashier) { m_pCashier = pCashier; }
  CCashier* GetCashier() const override { return m_pCashier; }
  UINT GetBusinessId() const override { return m_nBusinessId; }
  UINT GetStationId() const override { return m_nStationId; }

  // Shows the page (or group) of that type: 1 when shown, 0 when it has none.
  int ChangePage(int nType);
  // 1 when every created page accepted its values and the cashier record was saved.
  int Apply();

  int GetCurrentType() const { return m_nCurType; }
  CCashierSettingPage* GetCurrentPage() const { return m_pCurPage; }
  CCashierSettingPage* GetPage(int nType) const;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnApply();
  afx_msg void OnTreeClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnPlacePage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFileTaskNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  int ShowPage(int nType, CCashierSettingPage* pPrevious);
  CCashierSettingPage* CreatePage(SETTING_PAGE_ENTRY& entry);
  void SelectTreeItem(const SETTING_PAGE_ENTRY& entry);
  void UpdatePanelRect();
  void EnableCloseButtons(BOOL bEnable);
  void DeletePages();

  UINT m_nBusinessId;
  UINT m_nStationId;
  CCashier* m_pCashier = nullptr;  // the main window's; not owned
  void* m_pTree = nullptr;         // a skin handle
  void* m_hSystemItem = nullptr;
  void* m_hPrintItem = nullptr;
  int m_nCurType = 0;
  CCashierSettingPage* m_pCurPage = nullptr;  // one of m_pages
  RECT m_rcPanel{0, 0, 0, 0};
  BOOL m_bUploading = FALSE;
  SETTING_PAGE_ENTRY m_pages[kPageCount];
};
