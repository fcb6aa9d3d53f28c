// The member view (view 5 of the main window, template 131, skin
// "DlgCustomerMain"): a member found by member number, mobile or card number
// typed or scanned into the search field, locally first and else in the
// cloud; the member panel, the member's cards and coupons and the member's
// orders below it, each a child dialog of its own.
#pragma once

#include <memory>

#include "cashier/base/dlg_main_panel.h"
#include "cashier/member/dlg_customer_info.h"
#include "data/records/customer.h"

class CDlgCustomerCardList;
class CDlgCustomerOrderList;

class CDlgCustomerMain : public CDlgMainPanel, public CCustomerInfoOwner {
  DECLARE_DYNCREATE(CDlgCustomerMain)

 public:
  enum { IDD = 131 };
  // The cloud query under way.
  enum { REMOTE_NONE = 0, REMOTE_REFRESH = 1, REMOTE_FIND = 2 };
  // The search field: idle, waiting for the cloud (typing swallowed), showing
  // a result (the next character empties it first).
  enum { INPUT_IDLE = 0, INPUT_WAITING = 1, INPUT_RESULT = 2 };

  CDlgCustomerMain();
  ~CDlgCustomerMain() override;

  int OnActivateView(BOOL bActivate, CNewDialog* pOther) override;
  BOOL CanLogout() override { return TRUE; }
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // Looks a member up, here and else in the cloud, and shows it.
  DWORD FindMember(LPCWSTR key);
  void ShowMember();
  // Reads the current member (id given, or the current one's) and shows it.
  DWORD ShowMemberById(UINT id) override;
  // Asks the cloud for the current member.
  DWORD RefreshMember() override;
  CWnd* GetOwnerWnd() override { return this; }

  const CCustomer& GetCustomer() const { return m_customer; }
  int GetRemoteMode() const { return m_nRemoteMode; }
  int GetInputState() const { return m_nInputState; }
  CDlgCustomerInfo* GetInfoPanel() const { return m_pInfo.get(); }
  CDlgCustomerCardList* GetCardList() const { return m_pCardList.get(); }
  CDlgCustomerOrderList* GetOrderList() const { return m_pOrderList.get(); }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}

  // Forgets the pending cloud query and its floating message.
  void ClearPending();
  // The notify target of a cloud query: the UI manager's kind, event 6, this window.
  UINT LoggedInUserId() const;

  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFileTaskNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void OnNcDestroy();
  DECLARE_MESSAGE_MAP()

  int m_nRemoteMode = REMOTE_NONE;
  int m_nInputState = INPUT_IDLE;
  UINT m_nPendingId = 0;
  CString m_strPendingKey;
  CString m_strSearch;
  CCustomer m_customer;
  std::unique_ptr<CDlgCustomerInfo> m_pInfo;
  std::unique_ptr<CDlgCustomerCardList> m_pCardList;
  std::unique_ptr<CDlgCustomerOrderList> m_pOrderList;
};
