// The member's usable cards and coupons in the member view (template 135,
// skin "dlgCustomerCardList", placed by its window text "customer.cardlist"),
// page by page; a refresh from the cloud, and a card's detail on a double
// click.
#pragma once

#include "cashier/ui/list_pager.h"
#include "data/records/customer.h"
#include "data/records/customer_card.h"

class CCard;
#include "platform/afx/win/dialog_ex.h"
#include "platform/afx/win/list_ctrl.h"

class CDlgCustomerCardList : public CPager<CDialogEx> {
  DECLARE_DYNAMIC(CDlgCustomerCardList)

 public:
  enum { IDD = 135 };

  CDlgCustomerCardList();
  ~CDlgCustomerCardList() override;

  BOOL CreatePanel(CWnd* pParent);
  // The member shown by the member view (null and 0 while none is).
  void SetMember(const CCustomer* pCustomer, UINT bid, UINT cid);
  UINT GetMemberId() const { return m_nCustomerId; }
  void ClearBusy() { m_bBusy = 0; }
  int IsBusy() const { return m_bBusy; }

  // The member's usable cards recounted and page 0 shown; 6 without a member.
  DWORD Reload() override;
  DWORD LoadPage(UINT nPage) override;
  // Asks the cloud for the member's cards; 32 while one runs or without a member.
  DWORD RefreshFromCloud();

  CListCtrl& GetList() { return m_list; }

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override {}
  void OnCancel() override {}

  void SetupColumns();
  void AppendRow(const CCustomerCard& card, const CCard& definition);
  LPCTSTR ExtraCondition() const;
  // The logged-in user (0 without a main window).
  UINT LoggedInUserId() const;

  afx_msg LRESULT OnFileTaskNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void OnListDblClick(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnCmdQuery();
  afx_msg void OnCmdRefresh();
  afx_msg void OnUpdateQuery(CCmdUI* pCmdUI);
  afx_msg void OnUpdateRefresh(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  CListCtrl m_list;
  CString m_strExtraCondition;  // always empty here
  CCustomerCard m_query;
  const CCustomer* m_pCustomer = nullptr;  // the view's member; not owned
  UINT m_nBusinessId = 0;
  UINT m_nCustomerId = 0;
  int m_bBusy = 0;
};
