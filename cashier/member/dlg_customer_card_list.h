// The member's cards and coupons in the member view (template 135, skin
// "dlgCustomerCardList", placed by its window text "customer.cardlist").
#pragma once

#include "data/records/customer.h"
#include "platform/afx/afxwin.h"

class CDlgCustomerCardList : public CDialog {
  DECLARE_DYNAMIC(CDlgCustomerCardList)

 public:
  enum { IDD = 135 };

  CDlgCustomerCardList();
  ~CDlgCustomerCardList() override;

  BOOL CreatePanel(CWnd* pParent);
  void SetMember(const CCustomer* pCustomer, UINT bid, UINT cid);
  UINT GetMemberId() const { return m_nCustomerId; }
  void ClearBusy() { m_bBusy = 0; }
  int IsBusy() const { return m_bBusy; }
  // The list itself comes later; reloading shows nothing yet.
  void Reload() {}

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}

  const CCustomer* m_pCustomer = nullptr;
  UINT m_nBusinessId = 0;
  UINT m_nCustomerId = 0;
  int m_bBusy = 0;
};
