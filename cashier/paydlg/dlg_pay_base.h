// The base of every pay dialog that goes through the cloud (template 143): it
// holds the order being paid and the amount, uploads the order first when
// the dialog asks for it, receives the end of its cloud tasks as
// WM_FILE_TASK_NOTIFY, interprets the payment result, queries the order's
// paid state when the result says so and ends when the payment is complete.
//
// CDlgDirectPay is the base of the dialogs that pay without an order of the
// order view: they store an order of their own ("ONLYPAY") just before the
// first payment and delete or cancel it again when the cashier gives up.
#pragma once

#include "data/records/customer.h"
#include "data/records/order.h"
#include "platform/afx/afxwin.h"
#include "platform/win/cstring.h"

class CTransferTask;
class CTransferNotify;

class CDlgPayBase : public CDialog {
  DECLARE_DYNAMIC(CDlgPayBase)

 public:
  enum { IDD = 143 };
  // The pay state of the dialogs that read a card or pay code into edit 1018.
  enum { PAY_STATE_READY = 0, PAY_STATE_WAITING = 1, PAY_STATE_ENDED = 2 };

  CDlgPayBase(COrder* pOrder, const CCustomer* pCustomer, CWnd* pParent);
  ~CDlgPayBase() override;

  // --- Virtual operations of the family, in slot order ---
  virtual void SetStatusText(LPCWSTR text);
  virtual void CheckPaidStatus();
  virtual void OnPaySuccess(CTransferTask* pTask);
  // TRUE when the result was handled (0, 44, 58).
  virtual int OnPayResult(CTransferTask* pTask, DWORD result, int serverCode, LPCWSTR error);
  virtual int OnBeforePay() { return 1; }
  virtual void EnableInput() {}
  virtual void DoPay() {}
  // TRUE when the dialog handled the end of its own task.
  virtual int OnTaskEnd(CTransferTask* pTask, DWORD result, int serverCode, LPCWSTR error);

  // The fee is bound to the amount edit in fen (DDX_Money): this only logs
  // "save=%d,uFee=%u,fFee=%s", the yuan written from the fen.
  void UpdateFee(int save);
  void UpdateFee(UINT fen);

  // --- What the callers read and set around DoModal ---
  int m_nPart = 1;          // the payment may cover part of the order; 0 for recharge orders
  int m_bUploadFirst = 0;   // upload the order before paying
  int m_bOrderChanged = 0;  // a paid-status query replaced the order's paid state
  int m_bPaid = 0;
  int m_bUploaded = 0;     // the order is known to be on the server
  int m_bFeeEditable = 1;  // the cash pay dialog only
  DWORD m_dwLastResult = 0;
  CCustomer m_customer;  // a copy of the member given (empty when none)
  // The pay view's: a payment that pays the order in full completes it in the
  // same write. Off, the payment is booked only.
  int m_bCompleteWhenPaid = 0;

  COrder* GetPayOrder() const { return m_pOrder; }
  UINT GetFee() const { return m_nFee; }
  const CString& GetStatus() const { return m_strStatus; }  // the last status text shown
  // A cloud task of this dialog (upload, payment or paid-status query) has
  // been started and has not ended yet. Cancel still closes the dialog: the
  // dialog's relay follows the tasks up (cashier/paydlg/pay_call_relay.h).
  BOOL IsTaskRunning() const { return m_nRunningTasks > 0; }
  // A payment call of this dialog ended in doubt and its follow-up has not
  // settled it yet: the cloud may have charged the customer.
  BOOL IsPaymentInDoubt() const;
  // The code-entry dialogs' pay state (PAY_STATE_*).
  int GetPayState() const { return m_nPayState; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // The shared steps (also used by the derived dialogs).
  void UploadOrder();
  void RestoreInput();
  // The notify target of a payment call: {UI kind, 6, the relay's window, 0}.
  CTransferNotify MakeNotify() const;
  // Where the dialog's calls report: its relay, else the dialog itself.
  HWND NotifyWindow() const;
  // The "start a payment call" step: the call's return value decides;
  // pState, when given, is the dialog's pay state.
  void AfterPayCall(DWORD ret, int* pState);
  // The "end of a payment task" step for the dialog's own kind; returns 1.
  int EndPayTask(CTransferTask* pTask, DWORD result, int serverCode, LPCWSTR error, int* pState);
  // The code-entry keyboard filter on edit 1018; TRUE when the message was taken.
  BOOL FilterCodeEntry(MSG* pMsg, int& payState);
  // Counts a task that was handed to the transfer manager; its end event
  // (OnFileTaskNotify) counts it off again.
  void OnTaskStarted();
  // FALSE (logged, and said in the status line) while a call of this dialog
  // runs or an earlier call on the order is not settled: paying again then
  // could charge the customer twice.
  BOOL CanPayAgain(const char* what);
  // The dialog is closing with its calls still running or in doubt: the relay
  // takes them over and follows them up; giveUpOid as CPayCallRelay::Release.
  void LeaveRunningCalls(UINT giveUpOid);
  // A payment call ended without the cloud deciding it: the dialog waits for
  // its follow-up (WM_PAY_FOLLOWED_UP) and pays again only once it is settled.
  void OnPayInDoubt();
  // The follow-up found the payment in doubt and booked it: the dialog ends as paid.
  void OnPaymentFound();
  // OK and Cancel (and, once a direct payment is done, OK hidden and Cancel "关闭").
  void EnableOkCancel(BOOL enable);
  // Focuses the window unless the focus is already inside the dialog.
  void KeepFocusInside(HWND preferred);

  afx_msg LRESULT OnFileTaskNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFollowedUp(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  // Keeps a control of the active dialog focused (derived maps with their
  // own WM_KICKIDLE call it).
  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  COrder* m_pOrder = nullptr;  // not owned
  UINT m_nStationId = 0;
  UINT m_nCashierId = 0;
  UINT m_nUserId = 0;
  UINT m_nFee = 0;  // fen, bound to the amount edit 1019 (DDX_Money)
  CString m_strPassword;
  CString m_strStatusPath = L"line1/status";
  CString m_strStatus;
  UINT m_nBusinessId = 0;
  int m_nRunningTasks = 0;  // tasks started by this dialog and not ended yet
  int m_nPayState = PAY_STATE_READY;
  // The relay's window (it owns itself: known by handle, so a relay gone at
  // shut-down is not reached).
  HWND m_hRelay = nullptr;
  BOOL m_bLeft = FALSE;  // closed with its calls running: their ends are the relay's
};

class CDlgDirectPay : public CDlgPayBase {
  DECLARE_DYNAMIC(CDlgDirectPay)

 public:
  CDlgDirectPay(const CCustomer* pCustomer, CWnd* pParent);
  ~CDlgDirectPay() override;

  // Fills the own order before it is first stored.
  virtual void InitOrder();

  COrder& GetOwnOrder() { return m_order; }

  int OnBeforePay() override;
  void OnPaySuccess(CTransferTask* pTask) override;

 protected:
  void OnOK() override;
  void OnCancel() override;

  COrder m_order;  // the base's order points here
};
