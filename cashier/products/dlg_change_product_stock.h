// The stock and price of one product (template 173, skin
// "DlgChangeProductStock"). The caller sets the product's id; OK writes the
// stock (both the stock and the salable stock), the price and the modified
// flag, and closes with IDOK leaving the record as written.
#pragma once

#include "data/records/product.h"
#include "platform/afx/win/dialog_ex.h"
#include "platform/win/cstring.h"

class CDlgChangeProductStock : public CDialogEx {
  DECLARE_DYNAMIC(CDlgChangeProductStock)

 public:
  enum { IDD = 173 };

  explicit CDlgChangeProductStock(CWnd* pParent = nullptr);
  ~CDlgChangeProductStock() override;

  // The typed stock and price (yuan) read into fen; FALSE with the message
  // to show when either cannot be stored: not a number, negative, or a price
  // beyond what a price holds.
  static BOOL ParseInput(const CString& strStock, const CString& strPrice, int& stock, UINT& price,
                         CString& error);

  CProduct m_product;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

  int m_nStock = 0;    // 1018
  CString m_strPrice;  // 1015
};
