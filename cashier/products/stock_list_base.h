// The list mechanics the two pages of the products and stock view share: a
// child dialog that skins itself under its page's window text, pages through
// its records (CPager), lays its columns out from a print-list layout (widths
// dragged and sort arrows clicked are kept in the layout), opens its row menu
// on a right click and collects scanned codes. Each row holds its record's id.
#pragma once

#include "cashier/ui/list_pager.h"
#include "platform/afx/win/dialog_ex.h"
#include "platform/afx/win/list_ctrl.h"

class CPrintList;

class CStockListBase : public CPager<CDialogEx> {
  DECLARE_DYNAMIC(CStockListBase)

 public:
  // What tells one list from the other.
  struct LIST_SETUP {
    UINT nIDTemplate;
    LPCWSTR windowText;     // the text by which the view's tabs hold the page
    LPCWSTR skin;           // the skin window
    LPCWSTR layoutSection;  // the settings section of the column layout
    UINT menuId;            // the row menu (its first popup)
    LPCWSTR tag;            // the log tag
    LPCWSTR countName;      // "get <countName> count=%u"
  };

  BOOL CreatePanel(CWnd* pParent);

  // Empties the list, reads the controls, resets the pager, takes the page
  // size, counts and shows page 0; 0 or the count's error.
  DWORD Reload() override;
  DWORD LoadPage(UINT nPage) override;

  CListCtrl& GetList() { return m_list; }
  // The selected row, -1 when none.
  int GetSelectedRow() const;
  // The record id a row holds; 0 outside the list.
  UINT GetRowId(int row) const;
  int GetSortColumn() const { return m_nSortColumn; }

 protected:
  CStockListBase(const LIST_SETUP& setup, CPrintList& layout);

  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // --- what each list supplies ---
  // The controls into the members (TRUE) or back (FALSE).
  virtual void ExchangeControls(BOOL bSave) { (void)bSave; }
  // Prepares the filter and counts its records.
  virtual DWORD CountRecords(LONG& count) = 0;
  // Appends the rows of one page (AddRow for each record).
  virtual void FillPage(int limit, int offset) = 0;
  // The layout's sort, which the layout's filter keeps.
  virtual void SetOrderBy(int layoutRow, BOOL bAscending) = 0;
  virtual int GetOrderByRow() const = 0;
  virtual BOOL IsOrderAscending() const = 0;

  // A row at the end: the id as its first text, the layout's column texts,
  // the id as its data; the row or -1.
  int AddRow(UINT id, void* pRecord);
  // The layout's column texts of a record into a row.
  void SetRowTexts(int row, void* pRecord);

  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg void OnListRightClick(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnCmdReload() { Reload(); }
  afx_msg void OnUpdateSelected(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  const LIST_SETUP m_setup;
  CPrintList& m_layout;
  CListCtrl m_list;
  UINT m_nBusinessId = 0;
  UINT m_nCashierId = 0;
  int m_nSortColumn = -1;

 private:
  void SetupColumns();
  void SortByColumn(int column);
};
