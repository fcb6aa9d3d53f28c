// The member's orders in the member view (template 130, skin
// "DlgCustomerOrderList", placed by its window text "customer.orderlist").
#pragma once

#include "platform/afx/afxwin.h"

class CDlgCustomerOrderList : public CDialog {
  DECLARE_DYNAMIC(CDlgCustomerOrderList)

 public:
  enum { IDD = 130 };

  CDlgCustomerOrderList();
  ~CDlgCustomerOrderList() override;

  BOOL CreatePanel(CWnd* pParent);
  void SetMember(UINT bid, UINT cid);
  UINT GetMemberId() const { return m_nCustomerId; }
  // The list itself comes later; reloading shows nothing yet.
  void Reload() {}

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}

  UINT m_nBusinessId = 0;
  UINT m_nCustomerId = 0;
};
