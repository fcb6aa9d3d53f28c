// Points credited to a member afterwards (补录积分) or written off (核销积分)
// through the cloud. They behave on screen as the direct payments (OK hidden
// and "关闭" once done) but never store an order.
#pragma once

#include "cashier/paydlg/dlg_pay_base.h"

class CDlgPointsBase : public CDlgDirectPay {
  DECLARE_DYNAMIC(CDlgPointsBase)

 public:
  // The texts and the call that tell the two dialogs apart.
  struct Texts {
    LPCWSTR skin;     // skin dialog
    LPCWSTR kind;     // task kind
    LPCWSTR prompt;   // no points typed
    LPCWSTR running;  // the call was accepted
    LPCWSTR failure;  // the call could not start
    LPCWSTR moved;    // the cloud shows the points moved by this call
    int sign;         // +1 when the call adds the points, -1 when it takes them off
  };

  CDlgPointsBase(const Texts& texts, const CCustomer* pCustomer, CWnd* pParent);
  ~CDlgPointsBase() override;

  int OnBeforePay() override;
  void DoPay() override;
  int OnTaskEnd(CTransferTask* pTask, DWORD result, int serverCode, LPCWSTR error) override;
  virtual int SaveData(int save);

  LONG GetPoints() const { return m_lPoints; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The points service's call for the member with that number.
  virtual DWORD CallPoints(LPCWSTR number, LONG points, CString& error, const CTransferNotify& notify) = 0;

  // A points call ended in doubt: the member's points are fetched from the
  // cloud, and OK fetches them again until that succeeds, never sending the
  // points a second time blind. The fetched points decide against those kept
  // when the call was sent: moved by the call, done; unchanged, OK sends
  // again; anything else, this dialog sends no more.
  void OnPointsInDoubt(LPCWSTR number);
  void RefreshMember();
  int OnMemberRefreshed(CTransferTask* pTask, DWORD result);
  void DecideInDoubt();
  void ShowPointsLeft();
  // The member's points as a reply or a fetch of that member's number gave them.
  void TakePoints(const CCustomer& member, LPCWSTR number);

  const Texts& m_texts;
  LONG m_lPoints = 0;
  CString m_strInDoubtNumber;  // the member of the call in doubt, until refreshed
  CString m_strPointsOf;       // the member number whose points m_customer.bcPoint holds
  // The last call as sent: its member's points then (unknown when the number
  // sent was not the one whose points the dialog held) and its signed move.
  BOOL m_bBeforeKnown = FALSE;
  LONG m_lPointsBefore = 0;
  LONG m_lPointsMove = 0;
  // The cloud shows the points moved otherwise than the call asked: another
  // try could move them twice, so OK stays off.
  BOOL m_bMovedElsewhere = FALSE;
};

class CDlgAddPoint : public CDlgPointsBase {
  DECLARE_DYNAMIC(CDlgAddPoint)

 public:
  CDlgAddPoint(const CCustomer* pCustomer, CWnd* pParent);

 protected:
  DWORD CallPoints(LPCWSTR number, LONG points, CString& error, const CTransferNotify& notify) override;
};

class CDlgReducePoint : public CDlgPointsBase {
  DECLARE_DYNAMIC(CDlgReducePoint)

 public:
  CDlgReducePoint(const CCustomer* pCustomer, CWnd* pParent);

 protected:
  DWORD CallPoints(LPCWSTR number, LONG points, CString& error, const CTransferNotify& notify) override;
};
