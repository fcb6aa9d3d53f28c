// The member panel of the member view (template 133, skin "customer.info"):
// the member's data and the member commands (register, refresh, recharge,
// pay by member card or voucher, add and write off points).
#pragma once

#include "data/records/customer.h"
#include "platform/afx/afxwin.h"

class CDlgPointsBase;

// What the panel asks of the view that holds it: the member view implements
// it, so the panel never reaches into the view's class.
class CCustomerInfoOwner {
 public:
  virtual CWnd* GetOwnerWnd() = 0;
  virtual DWORD ShowMemberById(UINT id) = 0;
  virtual DWORD RefreshMember() = 0;

 protected:
  ~CCustomerInfoOwner() = default;
};

class CDlgCustomerInfo : public CDialog {
  DECLARE_DYNAMIC(CDlgCustomerInfo)

 public:
  enum { IDD = 133 };

  explicit CDlgCustomerInfo(CCustomerInfoOwner* pView);
  ~CDlgCustomerInfo() override;

  BOOL CreatePanel();
  // The view's current member, shown by UpdateView.
  void SetMember(const CCustomer* pCustomer);
  UINT GetMemberId() const { return m_nCustomerId; }
  void UpdateView();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}

  // The current member, or null (after "请扫描或输入会员卡号") when none is shown.
  const CCustomer* RequireMember();
  // Runs a points dialog and shows the member as stored after it.
  void RunPointsDialog(CDlgPointsBase& dlg);
  void SetElementText(LPCWSTR path, LPCWSTR text);

  afx_msg void OnCmdNewMember();
  afx_msg void OnCmdRefreshMember();
  afx_msg void OnCmdRecharge();
  afx_msg void OnCmdPayByCard();
  afx_msg void OnCmdPayByVoucher();
  afx_msg void OnCmdAddPoint();
  afx_msg void OnCmdReducePoint();
  afx_msg void OnUpdateNewMember(CCmdUI* pCmdUI);
  afx_msg void OnUpdateRefreshMember(CCmdUI* pCmdUI);
  afx_msg void OnUpdateRecharge(CCmdUI* pCmdUI);
  afx_msg void OnUpdatePayByCard(CCmdUI* pCmdUI);
  afx_msg void OnUpdatePayByVoucher(CCmdUI* pCmdUI);
  afx_msg void OnUpdateAlways(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  UINT m_nCustomerId = 0;
  CCustomerInfoOwner* m_pView;             // the member view, parent of this panel
  const CCustomer* m_pCustomer = nullptr;  // the view's member; not owned
};
