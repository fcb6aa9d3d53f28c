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
  // points a second time blind.
  void OnPointsInDoubt(LPCWSTR number);
  void RefreshMember();
  int OnMemberRefreshed(CTransferTask* pTask, DWORD result);
  void ShowPointsLeft();

  const Texts& m_texts;
  LONG m_lPoints = 0;
  CString m_strInDoubtNumber;  // the member of the call in doubt, until refreshed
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
