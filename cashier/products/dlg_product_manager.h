// The product list, the first page of the products and stock view (template
// 171, skin "DlgProductManager"): the live products page by page with a name
// search, a bar-code lookup for the scanner, the stock and price of one
// product changed, and product and stock syncs with the cloud.
#pragma once

#include "cashier/products/stock_list_base.h"
#include "data/records/product.h"
#include "platform/win/cstring.h"
#include "printing/print_product_list.h"

class CDBStatement;

class CDlgProductManager : public CStockListBase {
  DECLARE_DYNAMIC(CDlgProductManager)

 public:
  enum { IDD = 171 };

  CDlgProductManager();
  ~CDlgProductManager() override;

  const CString& GetSearchText() const { return m_strSearch; }
  const CPrintProductList& GetLayout() const { return m_layout; }

  // The commands' work, each with its result.
  // Opens the stock dialog for a row; IDOK rewrites the row.
  INT_PTR ChangeStock(int row);
  // 34 when this till may not upload (or the cashier says no), else PromptSync's run and 0.
  DWORD UploadStock();
  DWORD DownloadStock();
  DWORD SyncProducts();
  // A scanned code: 0 when a live product has that bar code, 5 (with a
  // floating message) when none does.
  DWORD LookupBarcode(const CString& strCode);

  // The search condition over name, long name and pinyin: the typed text
  // travels as bound values and matches literally; empty for no text.
  static void BuildSearchCondition(LPCTSTR text, CDBStatement& condition);

 protected:
  void ExchangeControls(BOOL bSave) override;
  DWORD CountRecords(LONG& count) override;
  void FillPage(int limit, int offset) override;
  void SetOrderBy(int layoutRow, BOOL bAscending) override {
    m_layout.SetOrderByColumn(layoutRow, bAscending);
  }
  int GetOrderByRow() const override { return m_layout.GetOrderByColumnIndex(); }
  BOOL IsOrderAscending() const override { return m_layout.IsAscending(); }
  void OnScanCode(const CString& strCode) override { LookupBarcode(strCode); }

  afx_msg void OnListDblClick(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnCmdSyncProducts() { SyncProducts(); }
  afx_msg void OnCmdChangeStock() { ChangeStock(GetSelectedRow()); }
  afx_msg void OnCmdUploadStock() { UploadStock(); }
  afx_msg void OnCmdDownloadStock() { DownloadStock(); }
  DECLARE_MESSAGE_MAP()

  CPrintProductList m_layout;
  CProduct m_filter;
  CString m_strSearch;  // 1018
};
