// CPrintKitchenBill: the ticket one kitchen printer receives for an order: the
// order bill's header values with the chosen lines of that printer's category,
// by id and in the given order. The kitchen text names the category.
#pragma once

#include "platform/afx/collections.h"
#include "printing/print_order_bill.h"

class CPrintKitchenBill : public CPrintOrderBill {
  DECLARE_DYNCREATE(CPrintKitchenBill)

 public:
  // Type "KitchenBill", no line ids.
  CPrintKitchenBill();
  ~CPrintKitchenBill() override;

  void SetKitchen(LPCTSTR lpszKitchen) { m_strKitchen = lpszKitchen; }
  // A copy of the ids, in their order; an id of 0 ends the table there.
  void SetOrderProducts(const CUIntArray& ids);
  const CUIntArray& GetOrderProducts() const { return m_arrOrderProducts; }

  // The order filter, "kitchen" and "orderProductList". Always 0: a filter
  // failure is logged and the rest is written (read) all the same.
  DWORD SaveData(CMarkup& xml) override;
  DWORD LoadData(CMarkup& xml) override;

  // "products": the lines of the ids that belong to the bill's order, in the ids'
  // order; an id of another order, or one that cannot be read, is passed over;
  // an id of 0 ends the table. "pays" as on the order bill.
  CPrintData* BeginTable(CDC* pDC, CMarkup& xml, LPCWSTR lpszId, CPrintData* pData) override;
  CPrintData* GetNextTableLineData(CDC* pDC, CMarkup& xml, LPCWSTR lpszId, CPrintData* pTable) override;
  void EndTable(CDC* pDC, CMarkup& xml, LPCWSTR lpszId, CPrintData* pData, CPrintData* pTable) override;

 private:
  CUIntArray m_arrOrderProducts;
  int m_nCurrent = -1;  // the next id of an open "products" table; -1 between tables
  UINT m_nTableOrderId = 0;
};
