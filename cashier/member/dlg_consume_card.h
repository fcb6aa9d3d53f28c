// Redeeming a member's card or coupon in the cloud (template 158, skin
// "DlgConsumeCard"), run modally by the card detail: the card's code, the
// redemption code the customer shows, and the cloud's answer in the status
// line. The dialog stays open after a success until the cashier closes it;
// after a failure OK is there for another try.
#pragma once

#include "data/records/customer_card.h"
#include "platform/afx/afxwin.h"

class CTransferNotify;
class CTransferTask;

class CDlgConsumeCard : public CDialog {
  DECLARE_DYNAMIC(CDlgConsumeCard)

 public:
  enum { IDD = 158 };

  // The card is the caller's record: a redemption writes its new state there.
  CDlgConsumeCard(CCustomerCard* pCard, CWnd* pParent);
  ~CDlgConsumeCard() override;

  const CString& GetStatus() const { return m_strStatus; }
  // The redemption call has been made and has not ended yet.
  BOOL IsRunning() const { return m_bRunning; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;

  void SetStatusText(LPCWSTR text);
  void EnableButton(int id, BOOL enable);
  // A redemption ended in doubt: the member's cards are listed from the cloud
  // before another try, and OK lists them again until that succeeds.
  void RefreshCards();
  void OnCardsRefreshed(DWORD result);
  void OnConsumeEnded(CTransferTask* task, DWORD result);
  // The calls' end comes to this dialog.
  CTransferNotify Notify() const;
  // The redemption state of card into the caller's card.
  void TakeCardState(const CCustomerCard& card);

  afx_msg LRESULT OnFileTaskNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CCustomerCard* m_pCard;    // the caller's card, updated once consumed; not owned
  CString m_strCardCode;     // 1018
  CString m_strConsumeCode;  // 1060
  CString m_strStatus;
  BOOL m_bRunning = FALSE;
  BOOL m_bInDoubt = FALSE;     // the last redemption's outcome is not known yet
  BOOL m_bRefreshing = FALSE;  // the member's cards are being listed
  int m_nConsumedBefore = 0;   // the card's stored use count before the redemption
};
