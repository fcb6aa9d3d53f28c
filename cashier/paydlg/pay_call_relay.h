// Where a pay dialog's cloud calls report: a hidden window of its own that
// the dialog makes when it opens and that owns itself. While the dialog is
// open it passes each begin and end of a call on to it.
//
// A payment call that ends in doubt (sync/payments/pay_task.h: its reply
// lost, cut or unreadable, the cloud failed in itself) is followed up at
// once, with its dialog open or not: the relay asks the cloud for the order's
// paid state and books a payment the cloud took without the till hearing it
// (CFindPaymentTask); when that answer leaves the payment open it asks again
// after the next sync, or when the cashier asks to pay again. A payment found
// settles it, and so does the order found unpaid twice. An open dialog hears
// each step (WM_PAY_FOLLOWED_UP) and pays again only once the call is settled.
//
// The cashier may close the dialog while a call runs (a silent cloud keeps a
// call for minutes) or is followed up. The relay then stays for them, and
// once a payment call of the order has ended it asks for the paid state in
// the same way, whatever the call's end. A payment that arrives (the late
// reply or the paid state) is told to the cashier. The relay goes when
// nothing is left to follow, or at shut-down with the UI manager's event
// window, whose child it is.
//
// Each payment call is stored as waiting on the cloud before it is sent
// (data/pay_follow_ups.h), naming the till that sent it, and removed once
// settled: by its booked reply or a decided end on its worker, or by the
// relay when its follow-up is done; a booking settles the row in its own
// transaction, so a payment is booked once however many hear of it. What the
// till closed on is followed up the same way at the next log-in
// (ResumeStored); a row of another till (another machine, whatever 收银台 it
// is bound to, or a row stored before tills were told apart by machine) only
// once the call can no longer be running there (CPayTask::kLongestRunSeconds). The stored rows keep the
// order from being paid again on every till that shares the database.
//
// Only answers that decide the call settle it: a payment found (booked), or
// the order unpaid twice with a sync run ended between the two. An unknown
// paid state counts for nothing, and an order the cloud does not know is
// sent first and asked again.
//
// All of it runs on the GUI thread; the dialog and the relay know each other
// only by window handle, so neither can reach the other once it is gone.
#pragma once

#include <memory>
#include <vector>

#include "platform/afx/afxwin.h"
#include "sync/manager/sync_listeners.h"

class CPayTask;
class CFindPaymentTask;
class CTransferTask;

// Sent (posted) to the dialog while its call in doubt is followed up:
// wParam the step, lParam the amount found (fen) with PAY_FOLLOW_UP_FOUND.
constexpr UINT WM_PAY_FOLLOWED_UP = WM_USER + 203;
enum EPayFollowUp {
  PAY_FOLLOW_UP_ASKING = 0,   // the paid state is being asked
  PAY_FOLLOW_UP_WAITING = 1,  // not known yet: asked again after the next sync
  PAY_FOLLOW_UP_FOUND = 2,    // the cloud took it: booked
  PAY_FOLLOW_UP_UNPAID = 3,   // settled unpaid: the order may be paid again
};

class CPayCallRelay : public CWnd, public CSyncEventListener {
 public:
  // A relay for the dialog's window; null when there is no UI manager window
  // to make it under (the dialog's calls then report to the dialog itself).
  static CPayCallRelay* Create(HWND dialog);
  // A pay dialog opened again over an order whose call this till follows
  // since an earlier dialog let go: the dialog takes the follow-up over (its
  // answers go to it, as to the first one). Null when none may be taken: no
  // such call, or another till's call that may still run there.
  static CPayCallRelay* TakeOver(UINT oid, HWND dialog);

  // A call with this window as its notify target was started for the order (0: none).
  void OnTaskStarted(UINT oid);
  // A call of the dialog ended in doubt and is not settled yet.
  BOOL IsFollowingUp() const { return m_pFollowUp != nullptr; }
  // The cashier wants to pay again: asks for the paid state now rather than
  // after the next sync (an unpaid answer settles the call only when a sync
  // run ended since the first).
  void AskAgain();
  // The dialog lets go. Calls still running are followed up; giveUpOid (not
  // 0) is the dialog's own order, given up for the user as its Cancel would
  // have done once the follow-up finds it unpaid. Without running calls the
  // relay goes.
  void Release(UINT giveUpOid = 0, UINT userId = 0);

  // An earlier call on the order is not settled yet: it is stored as waiting
  // on the cloud (by this till or another on the same database), or runs on
  // after its dialog closed, or its follow-up is asking the cloud. Paying
  // again now could charge the customer twice.
  static BOOL IsUnsettled(UINT oid);
  // Relays following a closed dialog's calls up (running, asking or waiting for a sync).
  static int Following();
  // Follows up every stored payment call that no relay of this run follows
  // (the till closed before they were settled); asks at once.
  static void ResumeStored();
  // "云端正在确认此订单的<kind>，请稍后再试" while an earlier call on the order is
  // unsettled (see IsUnsettled), else empty.
  static CString UnsettledText(UINT oid);
  // The same for a recharge of the member's card that waits on the cloud
  // ("" when none does): a new recharge of the card waits for it.
  static CString UnsettledRechargeText(UINT customerId);

  // CSyncEventListener, on the sync manager's thread: only posts.
  void OnEndSync(DWORD result) override;
  // This till as the stored rows name it: the machine's installation, not
  // the 收银台 it is bound to (empty when it has none: then no row is its own).
  static CString ThisTill();

 protected:
  afx_msg LRESULT OnFileTaskNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSynced(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTurn(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

 private:
  CPayCallRelay();
  ~CPayCallRelay() override;

  // After a call ended or an answer came: ask, wait, or (the dialog gone) finish.
  void Next();
  // The follow-up is done: found (fee > 0) or settled unpaid; overpaid: what
  // the found payment left beyond the price of an order paid otherwise.
  void Conclude(UINT fee, LPCWSTR orderNumber, BOOL recharge, UINT overpaid = 0);
  // Tells the open dialog how its call in doubt stands.
  void TellDialog(EPayFollowUp step, UINT fee = 0);
  // The member of a payment found later takes the cloud's balance and points.
  void RefreshMember();
  void OnCallEnded(CPayTask& call, DWORD result);
  void OnFound(CFindPaymentTask& find, DWORD result);
  // The cloud does not know the order: it is sent as the sync would send it, then asked again.
  void SendOrder();
  void OnOrderSent(DWORD result);
  // Every stored row it follows is gone: another till or follow-up settled them.
  bool RowsGone() const;
  // Drops the rows settled elsewhere from those it follows.
  void ForgetSettledRows();
  // A stored call of another till may still run until then (0: none).
  bool MayStillRunElsewhere() const;
  // Asks the cloud for the paid state, when no other call on the order is under way.
  void Ask();
  // Starts a task whose end comes back to this window; one that cannot start
  // waits for the next sync. False then.
  bool StartOrWait(CTransferTask& task, LPCWSTR what);
  void WaitForSync();
  // Done: the dialog's own order given up when nothing was paid, then the window goes.
  void Finish();
  // A payment that arrived after the dialog closed.
  void Tell(LPCWSTR orderNumber, UINT fee, BOOL recharge, UINT overpaid);
  // The floating message that names the order and the payment that arrived,
  // and what the order was overpaid by when it was paid otherwise meanwhile.
  void ShowArrived(LPCWSTR orderNumber, UINT fee, UINT overpaid);
  // Ends the wait for a sync (the listener stays while a call is followed).
  void StopWaitingForSync();
  void Listen();
  void StopListening();
  // The stored calls this relay followed up are settled.
  void Settle();
  void GiveUpOrder();
  // Lets relays that wait for their turn on this order ask (posted).
  void PassTurn();
  BOOL IsBusy() const { return m_nRunning > 0 || m_bAsking || m_bSendingOrder; }

  HWND m_hDialog = nullptr;  // while the dialog holds the relay
  HWND m_hSelf = nullptr;    // set once made; read by the sync thread's post
  UINT m_nOrderId = 0;
  int m_nRunning = 0;  // started calls not ended yet (the follow-up's query aside)
  // The query for the payment call that ended in doubt or after the dialog
  // let go, until the follow-up is concluded; each asking starts a copy.
  std::unique_ptr<CFindPaymentTask> m_pFollowUp;
  // The stored rows of the ended calls it follows (0 once settled by a booked reply).
  std::vector<UINT> m_followUpIds;
  CString m_strKind;  // the last call's kind of payment, for the cashier
  UINT m_nGiveUpOid = 0;
  UINT m_nUserId = 0;
  bool m_bReleased = false;
  bool m_bPaid = false;             // the late reply or a found payment booked it
  bool m_bAsked = false;            // the query after the call's end has answered once
  bool m_bUnpaidOnce = false;       // the cloud said unpaid once
  bool m_bSyncSinceUnpaid = false;  // and a sync run has ended since
  bool m_bSendingOrder = false;     // the order goes to the cloud that did not know it
  bool m_bOrderSent = false;        // sent since the last sync run
  bool m_bListening = false;        // hears the sync runs while it follows a call
  LONGLONG m_llNotBefore = 0;       // another till's call may still run until then
  bool m_bAsking = false;           // a query is under way
  bool m_bWaitingTurn = false;      // another call on the order is under way
  bool m_bWaitingSync = false;
  // Handlers on the stack: a relay that is done goes once they have returned.
  int m_nDepth = 0;
  bool m_bFinishPending = false;
  friend class CRelayScope;
};
