// The add-product dialog (template 105, skin "DlgAddOrderProduct"): sets up
// one order line before the order view adds it, or changes a line of the
// order: count or weight, an extra fee, one option per product attribute, a
// remark and the line's name. The line's prices follow every change. For a
// product kept in regional stock the cloud is asked for the stock of the
// member's region, and OK stays disabled until that region has some.
//
//   dlg_add_order_product.cpp     opening, the inputs, keys, OK, the regional stock
//   add_order_product_price.cpp   the price formula, the name, the attribute rows
#pragma once

#include <memory>

#include "cashier/ui/entry_guard.h"
#include "data/records/customer.h"
#include "data/records/order_product.h"
#include "data/records/product.h"
#include "platform/afx/afxwin.h"
#include "platform/win/cstring.h"

class COPAttribute;
class COPAttributeSelector;

class CDlgAddOrderProduct : public CDialog {
  DECLARE_DYNAMIC(CDlgAddOrderProduct)

 public:
  enum { IDD = 105 };
  // opid 0: a new line of the product; pCustomer may be null (no member).
  CDlgAddOrderProduct(UINT pid, UINT opid, const CCustomer* pCustomer, CWnd* pParent);
  ~CDlgAddOrderProduct() override;

  // The finished line (after IDOK) and the product it is of.
  COrderProduct& GetOrderProduct() { return m_orderProduct; }
  // An existing line as stored when the dialog showed it.
  const COrderProduct& GetShownLine() const { return m_shownLine; }
  const CProduct& GetProduct() const { return m_product; }
  // The attribute choices, and the same handed over to the caller.
  COPAttributeSelector* GetAttributeSelector() const { return m_pSelector.get(); }
  std::unique_ptr<COPAttributeSelector> TakeAttributeSelector();
  // The weight in hundredths of the product's unit.
  UINT GetWeight() const { return m_nWeight; }
  // The formula the price line shows.
  const CString& GetPriceText() const { return m_strPriceText; }
  BOOL IsEditingName() const { return m_bEditName; }

  // "12.00 x 1.50 = 18.00" and the like, from the line and the weight.
  static CString MakePriceText(const COrderProduct& line, UINT weight, UINT productPrice);
  // The line's prices from the product's price, its fee, the weight and the
  // attribute fee (opPrice = base x weight / 100 rounded half away from zero).
  static void CalcPrice(COrderProduct& line, UINT productPrice, UINT weight, LONG attributeFee);
  // What the line would cost with that count, other fee and weight, unbounded.
  static LONGLONG LineTotal(const COrderProduct& line, UINT productPrice, UINT weight, LONG attributeFee,
                            ULONGLONG count, LONGLONG otherFee);
  // Why the line cannot hold that count, other fee and weight (its columns
  // are INT), or empty when it can.
  CString RefusalOf(ULONGLONG count, LONGLONG otherFee, UINT weight) const;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  afx_msg void OnCountChange();
  afx_msg void OnWeightChange();
  afx_msg void OnFeeChange();
  afx_msg void OnCountUp();
  afx_msg void OnCountDown();
  afx_msg void OnWeightUp();
  afx_msg void OnWeightDown();
  afx_msg void OnFeeUp();
  afx_msg void OnFeeDown();
  afx_msg void OnCmdEditName();
  afx_msg void OnNameKillFocus();
  afx_msg LRESULT OnFileTaskNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  // --- add_order_product_price.cpp ---
  void UpdatePrice();
  void ShowName();
  void EndEditName();
  void InsertAttribute(const COPAttribute& attribute);
  // An option element was clicked: "attribute.option".
  void OnOptionClicked(LPCWSTR element);
  // Reads each attribute's chosen option and rebuilds the attribute text and fee.
  void ReadSelections();
  void ShowAttributes();

  // --- dlg_add_order_product.cpp ---
  void QueryStock();
  void ShowStock(LPCWSTR text, BOOL canBuy);
  // Writes count, weight and fee into their edits.
  void FillControls();
  void SetOkEnabled(BOOL enabled);
  // Says why a step of a button or OK was not taken and shows the held values again.
  void Refuse(const CString& why, int edit);
  // The guard of a typed count, weight or fee (null for another control).
  CEntryGuard* EntryOf(int edit);

 private:
  CProduct m_product;
  COrderProduct m_orderProduct;
  UINT m_nWeight = 100;  // hundredths of the product's unit
  CString m_strFee;      // the fee edit's text
  CCustomer m_customer;  // a copy of the member given (id 0: none)
  std::unique_ptr<COPAttributeSelector> m_pSelector;
  UINT m_nStoredCount = 0;  // an existing line's count when the dialog opened
  COrderProduct m_shownLine;
  BOOL m_bEditName = FALSE;
  BOOL m_bStockOk = TRUE;   // a regional-stock product may be confirmed
  BOOL m_bFilling = FALSE;  // the edits are being written by the dialog itself
  CString m_strPriceText;
  // What is typed into the count, the weight and the fee is taken or refused whole.
  CEntryGuard m_countEntry, m_weightEntry, m_feeEntry;
};
