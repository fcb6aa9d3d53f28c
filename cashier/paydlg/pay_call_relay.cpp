#include "cashier/paydlg/pay_call_relay.h"

#include <algorithm>
#include <vector>

#include "cashier/paydlg/pay_dlg_log.h"
#include "cashier/paydlg/recharge_bill.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "cashier/ui/window_class.h"
#include "data/data_manager.h"
#include "data/order_book.h"
#include "data/pay_follow_ups.h"
#include "data/records/order.h"
#include "data/records/record_time.h"
#include "foundation/framework/installation_id.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/money_helpers.h"
#include "printing/print_order_bill.h"
#include "sync/members/member_tasks.h"
#include "sync/orders/order_tasks.h"
#include "sync/payments/find_payment_task.h"
#include "sync/payments/pay_task.h"
#include "transfer/transfer_types.h"

#define RELAY_LOG(level, function, ...) PAYDLG_LOG(level, "CPayCallRelay", function, __VA_ARGS__)
// For the static members, which have no relay to name.
#define RELAYS_LOG(level, function, ...) \
  __LogOutputA(level, L"CPayCallRelay", nullptr, "CPayCallRelay::" function, __LINE__, __VA_ARGS__)

namespace {

constexpr wchar_t kRelayClass[] = L"PELKCASHIER::PayCallRelay";
// Posted by the sync listener when a sync run has ended.
constexpr UINT WM_RELAY_SYNCED = WM_USER + 201;
// Posted by a relay whose calls on the order have ended to one that waits for its turn.
constexpr UINT WM_RELAY_TURN = WM_USER + 202;
// The cloud's code for an order it does not hold.
constexpr LONG kOrderUnknown = 10010;

// Every relay there is, on the GUI thread (the relays own themselves). The
// list is never freed: a relay may still go with its parent window while the
// program's statics are destroyed.
std::vector<CPayCallRelay*>& Relays() {
  static auto* relays = new std::vector<CPayCallRelay*>;  // never freed, see above
  return *relays;
}

// The payment call a stored row records, as it can be followed up (its
// secrets are not kept); null when the row cannot be read back.
std::unique_ptr<CPayTask> StoredCall(const PELK_PAY_FOLLOW_UP& row) {
  std::unique_ptr<CObject> made(CRuntimeClass::CreateObject(row.callClass));
  auto* call = dynamic_cast<CPayTask*>(made.get());
  if (call == nullptr) {
    RELAYS_LOG('e', "StoredCall", L"unknown stored call:id=%u,class=%s", row.id, row.callClass.GetString());
    return nullptr;
  }
  made.release();
  std::unique_ptr<CPayTask> owned(call);
  call->ftBusinessId = row.businessId;
  call->ftUserId = row.userId;
  call->ftTaskData = row.callParams;
  if (call->LoadTaskData() != RESULT_OK || call->GetOrder()->id != row.orderId) {
    RELAYS_LOG('e', "StoredCall", L"stored call unreadable:id=%u,oid=%u", row.id, row.orderId);
    return nullptr;
  }
  return owned;
}

// The pay method of the order's latest stored call; stored tells whether the
// order has any ("" and false when none is stored or they cannot be read).
CString StoredMethod(UINT oid, bool& stored) {
  stored = false;
  std::vector<PELK_PAY_FOLLOW_UP> rows;
  if (PelkListPayFollowUps(rows) != RESULT_OK) return CString();
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    if (row->orderId != oid) continue;
    stored = true;
    const std::unique_ptr<CPayTask> call = StoredCall(*row);
    if (call) return call->BookedMethod();
  }
  return CString();
}

}  // namespace

// Counts a handler of the relay on the stack; the last one to return destroys
// a relay that is done, so no handler touches a deleted relay.
class CRelayScope {
 public:
  explicit CRelayScope(CPayCallRelay& relay) : m_relay(relay) { ++relay.m_nDepth; }
  ~CRelayScope() {
    if (--m_relay.m_nDepth == 0 && m_relay.m_bFinishPending) m_relay.DestroyWindow();
  }
  CRelayScope(const CRelayScope&) = delete;
  CRelayScope& operator=(const CRelayScope&) = delete;

 private:
  CPayCallRelay& m_relay;
};

BEGIN_MESSAGE_MAP(CPayCallRelay, CWnd)
ON_MESSAGE(WM_FILE_TASK_NOTIFY, OnFileTaskNotify)
ON_MESSAGE(WM_RELAY_SYNCED, OnSynced)
ON_MESSAGE(WM_RELAY_TURN, OnTurn)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CPayCallRelay::CPayCallRelay() = default;
CPayCallRelay::~CPayCallRelay() = default;

CPayCallRelay* CPayCallRelay::Create(HWND dialog) {
  CMyUIManager* ui = CMyUIManager::GetInstance();
  HWND parent = ui != nullptr ? ui->GetEventWindow() : nullptr;
  if (parent == nullptr) return nullptr;
  static const BOOL registered = PelkRegisterWindowClass(kRelayClass, TRUE);
  // The relay window owns itself: it deletes itself in PostNcDestroy, after its last message.
  auto* relay = new CPayCallRelay;
  if (!registered || !relay->CreateEx(0, kRelayClass, L"", WS_CHILD, 0, 0, 0, 0, parent, nullptr)) {
    delete relay;  // no window was made, so none will delete it
    return nullptr;
  }
  relay->m_hDialog = dialog;
  relay->m_hSelf = relay->m_hWnd;
  Relays().push_back(relay);
  return relay;
}

CPayCallRelay* CPayCallRelay::TakeOver(UINT oid, HWND dialog) {
  if (oid == 0 || dialog == nullptr) return nullptr;
  for (CPayCallRelay* relay : Relays()) {
    if (relay->m_nOrderId != oid || relay->m_hDialog != nullptr || !relay->m_bReleased ||
        relay->m_pFollowUp == nullptr || relay->m_bFinishPending || relay->MayStillRunElsewhere())
      continue;
    RELAYS_LOG('i', "TakeOver", L"a dialog opened again takes the follow-up over:oid=%u", oid);
    relay->m_hDialog = dialog;
    relay->m_bReleased = false;
    // The new dialog gives its order up itself, as any other would.
    relay->m_nGiveUpOid = 0;
    return relay;
  }
  return nullptr;
}

void CPayCallRelay::OnTaskStarted(UINT oid) {
  if (oid != 0) m_nOrderId = oid;
  ++m_nRunning;
}

void CPayCallRelay::Release(UINT giveUpOid, UINT userId) {
  CRelayScope scope(*this);
  m_hDialog = nullptr;
  m_bReleased = true;
  m_nGiveUpOid = giveUpOid;
  m_nUserId = userId;
  if (m_nRunning > 0)
    RELAY_LOG('i', "Release", L"dialog closed with calls running:calls=%d,oid=%u", m_nRunning, m_nOrderId);
  Next();
}

BOOL CPayCallRelay::IsUnsettled(UINT oid) { return !UnsettledText(oid).IsEmpty(); }

CString CPayCallRelay::UnsettledText(UINT oid) {
  CString text;
  if (oid == 0) return text;
  // A stored call waits on the cloud, whichever till sent it.
  bool stored = false;
  CString method = StoredMethod(oid, stored);
  const CPayCallRelay* following = nullptr;
  for (const CPayCallRelay* relay : Relays()) {
    if (relay->m_nOrderId != oid) continue;
    // Waiting for a sync counts: the cloud has not said yet whether it took the money.
    const bool unsettled = relay->IsBusy() || relay->m_bWaitingTurn || relay->m_bWaitingSync;
    if ((relay->m_bReleased && unsettled) || relay->m_pFollowUp != nullptr) {
      following = relay;
      break;
    }
  }
  if (!stored && following == nullptr) return text;
  if (following != nullptr && !following->m_strKind.IsEmpty()) method = following->m_strKind;
  const LPCWSTR kind = method.IsEmpty() ? L"" : CPrintOrderBill::PayMethodCaption(method);
  text.Format(L"云端正在确认此订单的付款%s%s%s，请稍后再试", *kind ? L"（" : L"", kind, *kind ? L"）" : L"");
  return text;
}

CString CPayCallRelay::UnsettledRechargeText(UINT customerId) {
  CDataManager* data = CDataManager::GetInstance();
  if (customerId == 0 || data == nullptr) return CString();
  // The orders with a call waiting: stored on any till, or followed here.
  std::vector<UINT> oids;
  std::vector<PELK_PAY_FOLLOW_UP> rows;
  if (PelkListPayFollowUps(rows) == RESULT_OK)
    for (const PELK_PAY_FOLLOW_UP& row : rows) oids.push_back(row.orderId);
  for (const CPayCallRelay* relay : Relays()) oids.push_back(relay->m_nOrderId);
  std::sort(oids.begin(), oids.end());
  oids.erase(std::unique(oids.begin(), oids.end()), oids.end());
  for (UINT oid : oids) {
    if (oid == 0) continue;
    COrder order;
    order.id = oid;
    order.m_ullMask = OrderCol::oType | OrderCol::oCustomerId;
    order.m_ullWhere = OrderCol::id;
    if (data->GetOrder(order) != RESULT_OK || !order.IsRecharge() || order.oCustomerId != customerId)
      continue;
    const CString text = UnsettledText(oid);
    if (!text.IsEmpty()) return text;
  }
  return CString();
}

int CPayCallRelay::Following() {
  return static_cast<int>(
      std::count_if(Relays().begin(), Relays().end(), [](const CPayCallRelay* r) { return r->m_bReleased; }));
}

LRESULT CPayCallRelay::OnFileTaskNotify(WPARAM wParam, LPARAM lParam) {
  CRelayScope scope(*this);
  auto* task = reinterpret_cast<CTransferTask*>(lParam);
  const bool ended = wParam == TRANSFER_TASK_EVENT_END && task != nullptr;
  if (auto* find = ended ? dynamic_cast<CFindPaymentTask*>(task) : nullptr) {
    OnFound(*find, task->GetResult());
    return 0;
  }
  if (ended && m_bSendingOrder && dynamic_cast<CAddOrderTask*>(task) != nullptr) {
    OnOrderSent(task->GetResult());
    return 0;
  }
  if (ended && m_nRunning > 0) --m_nRunning;
  auto* call = ended ? dynamic_cast<CPayTask*>(task) : nullptr;
  if (m_hDialog != nullptr) {
    ::SendMessageW(m_hDialog, WM_FILE_TASK_NOTIFY, wParam, lParam);
    // The dialog shows its payment; that the customer paid twice is told beside it.
    if (call != nullptr && call->GetOverpaid() > 0)
      ShowArrived(call->GetOrder()->oNumber, call->GetPayment()->pTotalFee, call->GetOverpaid());
    // The dialog shows that its call is in doubt; the paid state decides it.
    if (call != nullptr && call->IsInDoubt() && call->GetFollowUpId() != 0) {
      OnCallEnded(*call, task->GetResult());
      Next();
    }
  } else if (ended) {
    if (call != nullptr) OnCallEnded(*call, task->GetResult());
    Next();
  }
  if (ended && !IsBusy()) PassTurn();
  return 0;
}

void CPayCallRelay::OnCallEnded(CPayTask& call, DWORD result) {
  RELAY_LOG('i', "OnCallEnded", L"call to follow up:kind=%s,result=%d,in doubt=%d,dialog=%d,oid=%u",
            call.ftKind.GetString(), result, call.IsInDoubt(), m_hDialog != nullptr, call.GetOrder()->id);
  if (call.GetFollowUpId() != 0) m_followUpIds.push_back(call.GetFollowUpId());
  m_strKind = call.BookedMethod();
  // The late reply booked the payment itself (on its worker): the query
  // that follows only asks, as whatever else the cloud holds is not this call's.
  const BOOL booked = result == RESULT_OK;
  m_pFollowUp = std::make_unique<CFindPaymentTask>(call, booked || m_bPaid);
  m_bAsked = false;
  m_bUnpaidOnce = false;
  m_bSyncSinceUnpaid = false;
  // Two unpaid answers count only with a sync run between them.
  Listen();
  if (booked && !m_bPaid) {
    m_bPaid = true;
    Tell(call.GetOrder()->oNumber, call.GetPayment()->pTotalFee, call.GetOrder()->IsRecharge(),
         call.GetOverpaid());
  }
}

void CPayCallRelay::Next() {
  if (IsBusy() || m_bWaitingTurn || m_bWaitingSync) return;
  if (m_pFollowUp != nullptr && !m_bAsked) {
    Ask();
    return;
  }
  if (m_bReleased) Finish();
}

void CPayCallRelay::AskAgain() {
  CRelayScope scope(*this);
  if (m_pFollowUp == nullptr || IsBusy() || m_bWaitingTurn) return;
  RELAY_LOG('i', "AskAgain", L"the cashier asks for the paid status:oid=%u", m_nOrderId);
  StopWaitingForSync();
  Ask();
}

void CPayCallRelay::Ask() {
  m_bWaitingTurn = false;
  // Booked by its reply on the till that sent it, or settled by another follow-up.
  if (RowsGone()) {
    RELAY_LOG('i', "Ask", L"the stored calls were settled elsewhere:oid=%u", m_nOrderId);
    Conclude(0, nullptr, FALSE);
    return;
  }
  // Another till may still hear the call's reply and book it: not asked
  // (nor settled) before the call can no longer be running there.
  if (MayStillRunElsewhere()) {
    RELAY_LOG('i', "Ask", L"another till's call may still run,asked later:oid=%u,not before=%I64d",
              m_nOrderId, m_llNotBefore);
    WaitForSync();
    return;
  }
  m_pFollowUp->SetFollowUpIds(m_followUpIds);
  // Another call on the order could be booked by its own reply while the
  // query runs: it is asked once that call has ended.
  for (const CPayCallRelay* other : Relays()) {
    if (other != this && other->m_nOrderId == m_nOrderId && other->IsBusy()) {
      RELAY_LOG('i', "Ask", L"another call on the order runs,wait for it:oid=%u", m_nOrderId);
      m_bWaitingTurn = true;
      return;
    }
  }
  CFindPaymentTask task(*m_pFollowUp);
  if (!StartOrWait(task, L"paid status query")) return;
  RELAY_LOG('i', "Ask", L"asking the paid status:oid=%u", m_nOrderId);
  m_bAsking = true;
  TellDialog(PAY_FOLLOW_UP_ASKING);
}

void CPayCallRelay::OnFound(CFindPaymentTask& find, DWORD result) {
  m_bAsking = false;
  m_bAsked = true;
  RELAY_LOG('i', "OnFound", L"paid status answered:result=%d,code=%d,found=%u,unpaid=%d,oid=%u", result,
            find.GetErrorCode(), find.GetFound(), find.FoundUnpaid(), m_nOrderId);
  PassTurn();
  if (m_pFollowUp == nullptr) return;
  if (result == RESULT_OK && find.GetFound() > 0) {
    m_bPaid = true;
    Conclude(find.GetFound(), find.GetOrderNumber(), find.IsRecharge(), find.GetOverpaid());
  } else if (result == RESULT_OK && find.SettledElsewhere() && !RowsGone()) {
    // Some of its calls were booked or settled elsewhere meanwhile, and the
    // booking was undone: the rest are asked about afresh.
    ForgetSettledRows();
    Ask();
  } else if (result == RESULT_OK && (m_bPaid || find.SettledElsewhere() || RowsGone())) {
    // Booked by the late reply, or settled by another till or follow-up.
    Conclude(0, nullptr, FALSE);
  } else if (result == RESULT_OK && find.FoundUnpaid()) {
    // Unpaid twice, a sync run apart: a wallet still waiting on the
    // customer's phone is not freed by two answers seconds apart.
    if (m_bUnpaidOnce && m_bSyncSinceUnpaid) {
      Conclude(0, nullptr, FALSE);
      return;
    }
    if (!m_bUnpaidOnce) {
      m_bUnpaidOnce = true;
      m_bSyncSinceUnpaid = false;
    }
    WaitForSync();
  } else if (result == RESULT_NOT_EXIST && find.GetErrorCode() == kOrderUnknown && !m_bOrderSent) {
    // Not unpaid: the call may have been booked on an order sent with it.
    SendOrder();
  } else if (result == RESULT_NOT_EXIST && find.GetErrorCode() == 0) {
    // The till no longer holds the order: nothing is left to follow.
    Conclude(0, nullptr, FALSE);
  } else {
    // Unknown (the cloud's paid state unknown, no reply): it counts for nothing.
    WaitForSync();
  }
}

bool CPayCallRelay::RowsGone() const {
  if (m_followUpIds.empty()) return false;
  std::vector<PELK_PAY_FOLLOW_UP> rows;
  if (PelkListPayFollowUps(rows) != RESULT_OK) return false;
  return std::none_of(rows.begin(), rows.end(), [this](const PELK_PAY_FOLLOW_UP& row) {
    return std::find(m_followUpIds.begin(), m_followUpIds.end(), row.id) != m_followUpIds.end();
  });
}

void CPayCallRelay::ForgetSettledRows() {
  std::vector<PELK_PAY_FOLLOW_UP> rows;
  if (PelkListPayFollowUps(rows) != RESULT_OK) return;
  std::erase_if(m_followUpIds, [&rows](UINT id) {
    return std::none_of(rows.begin(), rows.end(),
                        [id](const PELK_PAY_FOLLOW_UP& row) { return row.id == id; });
  });
}

bool CPayCallRelay::MayStillRunElsewhere() const {
  return m_llNotBefore != 0 && PelkRecordNow() < m_llNotBefore;
}

bool CPayCallRelay::StartOrWait(CTransferTask& task, LPCWSTR what) {
  CMyUIManager* ui = CMyUIManager::GetInstance();
  const DWORD ret = ui != nullptr ? ui->StartTransferTask(&task, m_hWnd, 0) : RESULT_INTERNAL_ERROR;
  if (ret == RESULT_OK) return true;
  RELAY_LOG('e', "StartOrWait", L"start %s fail:ret=%d,oid=%u", what, ret, m_nOrderId);
  WaitForSync();
  return false;
}

void CPayCallRelay::SendOrder() {
  m_bOrderSent = true;
  CAddOrderTask task(m_pFollowUp->ftBusinessId, m_pFollowUp->ftUserId, m_nOrderId);
  if (!StartOrWait(task, L"order upload")) return;
  RELAY_LOG('i', "SendOrder", L"the cloud does not know the order,sending it:oid=%u", m_nOrderId);
  m_bSendingOrder = true;
}

void CPayCallRelay::OnOrderSent(DWORD result) {
  m_bSendingOrder = false;
  RELAY_LOG('i', "OnOrderSent", L"order sent,ask again:result=%d,oid=%u", result, m_nOrderId);
  if (m_pFollowUp == nullptr) return;
  if (result == RESULT_OK)
    Ask();
  else
    WaitForSync();
}

void CPayCallRelay::Conclude(UINT fee, LPCWSTR orderNumber, BOOL recharge, UINT overpaid) {
  Settle();
  if (fee > 0) RefreshMember();
  m_pFollowUp.reset();
  m_bAsked = false;
  m_bUnpaidOnce = false;
  m_bSyncSinceUnpaid = false;
  StopWaitingForSync();
  StopListening();
  if (m_hDialog != nullptr) {
    TellDialog(fee > 0 ? PAY_FOLLOW_UP_FOUND : PAY_FOLLOW_UP_UNPAID, fee);
    if (overpaid > 0) ShowArrived(orderNumber, fee, overpaid);
    return;
  }
  if (fee > 0) Tell(orderNumber, fee, recharge, overpaid);
  Finish();
}

void CPayCallRelay::TellDialog(EPayFollowUp step, UINT fee) {
  if (m_hDialog != nullptr) ::PostMessageW(m_hDialog, WM_PAY_FOLLOWED_UP, step, static_cast<LPARAM>(fee));
}

void CPayCallRelay::RefreshMember() {
  CDataManager* data = CDataManager::GetInstance();
  CMyUIManager* ui = CMyUIManager::GetInstance();
  if (data == nullptr || ui == nullptr || m_pFollowUp == nullptr) return;
  COrder order;
  order.id = m_nOrderId;
  order.m_ullMask = OrderCol::oCustomerId;
  order.m_ullWhere = OrderCol::id;
  if (data->GetOrder(order) != RESULT_OK || order.oCustomerId == 0) return;
  // Nobody waits for it: the member's row takes what the cloud holds.
  CGetCustomerTask task(m_pFollowUp->ftBusinessId, m_pFollowUp->ftUserId, order.oCustomerId);
  const DWORD ret = ui->StartTransferTask(&task, nullptr, 0);
  if (ret != RESULT_OK)
    RELAY_LOG('w', "RefreshMember", L"start member refresh fail:ret=%d,cid=%u", ret, order.oCustomerId);
}

void CPayCallRelay::WaitForSync() {
  RELAY_LOG('i', "WaitForSync", L"paid status asked again after the next sync:oid=%u", m_nOrderId);
  m_bWaitingSync = true;
  Listen();
  TellDialog(PAY_FOLLOW_UP_WAITING);
}

void CPayCallRelay::StopWaitingForSync() { m_bWaitingSync = false; }

void CPayCallRelay::Listen() {
  if (m_bListening) return;
  RegisterSyncEventListener();
  m_bListening = true;
}

void CPayCallRelay::StopListening() {
  if (!m_bListening) return;
  // Unregistering waits for a notification the sync thread is running into us.
  UnregisterSyncEventListener();
  m_bListening = false;
}

void CPayCallRelay::OnEndSync(DWORD) {
  if (m_hSelf != nullptr) ::PostMessageW(m_hSelf, WM_RELAY_SYNCED, 0, 0);
}

LRESULT CPayCallRelay::OnSynced(WPARAM, LPARAM) {
  CRelayScope scope(*this);
  if (m_bUnpaidOnce) m_bSyncSinceUnpaid = true;
  m_bOrderSent = false;
  if (!m_bWaitingSync) return 0;
  StopWaitingForSync();
  Ask();
  return 0;
}

LRESULT CPayCallRelay::OnTurn(WPARAM, LPARAM) {
  CRelayScope scope(*this);
  if (m_bWaitingTurn) Ask();
  return 0;
}

void CPayCallRelay::PassTurn() {
  for (const CPayCallRelay* other : Relays())
    if (other != this && other->m_nOrderId == m_nOrderId && other->m_bWaitingTurn)
      ::PostMessageW(other->m_hWnd, WM_RELAY_TURN, 0, 0);
}

void CPayCallRelay::ShowArrived(LPCWSTR orderNumber, UINT fee, UINT overpaid) {
  CString amount, text;
  PELKFormatPrice(fee, amount);
  text.Format(L"订单%s的付款%s元已到账", orderNumber != nullptr ? orderNumber : L"", amount.GetString());
  if (overpaid > 0) {
    // Paid otherwise while the cloud still held this payment: the customer paid twice.
    CString over;
    PELKFormatPrice(overpaid, over);
    text.AppendFormat(L"，订单已多付%s元，请核对", over.GetString());
    RELAY_LOG('w', "ShowArrived", L"order overpaid by a late payment:oid=%u,fee=%u,overpaid=%u", m_nOrderId,
              fee, overpaid);
  }
  // The message stays until closed.
  if (CMyUIManager* ui = CMyUIManager::GetInstance()) ui->ShowFloatMsg(text, FALSE, FALSE);
}

void CPayCallRelay::Tell(LPCWSTR orderNumber, UINT fee, BOOL recharge, UINT overpaid) {
  RELAY_LOG('i', "Tell", L"payment arrived after its dialog closed:oid=%u,fee=%u", m_nOrderId, fee);
  // The cashier closed the dialog before the money came.
  ShowArrived(orderNumber, fee, overpaid);
  // A recharge paid late gets its bill as one paid in time does.
  if (recharge) {
    const DWORD printed = PelkPrintRechargeBillIfAsked(m_nOrderId, m_hWnd);
    if (printed != RESULT_OK)
      RELAY_LOG('e', "Tell", L"print recharge bill fail:ret=%d,oid=%u", printed, m_nOrderId);
  }
  PostUiEventInt(FORM_EVENT_ORDER_CHANGED, static_cast<int>(m_nOrderId));
}

void CPayCallRelay::GiveUpOrder() {
  CDataManager* data = CDataManager::GetInstance();
  IOrderBook* orders = IOrderBook::Get();
  if (data == nullptr || orders == nullptr) return;
  COrder order;
  order.id = m_nGiveUpOid;
  order.m_ullMask = OrderCol::kAll;
  order.m_ullWhere = OrderCol::id;
  DWORD ret = data->GetOrder(order);
  // One that carries a payment meanwhile stays.
  if (ret != RESULT_OK || order.oPaidAmount != 0) {
    RELAY_LOG('w', "GiveUpOrder", L"order kept:ret=%d,oid=%u,paid=%u", ret, order.id, order.oPaidAmount);
    return;
  }
  order.LoadProducts(0);
  ret = orders->CancelPayOrder(m_nUserId, order);
  if (ret != RESULT_OK) RELAY_LOG('e', "GiveUpOrder", L"give up order fail:ret=%d,oid=%u", ret, order.id);
}

CString CPayCallRelay::ThisTill() {
  CString till;
  const DWORD ret = PelkInstallationId(till);
  if (ret != RESULT_OK) RELAYS_LOG('w', "ThisTill", L"no installation id:ret=%d", ret);
  return till;
}

void CPayCallRelay::Settle() {
  IOrderBook* book = IOrderBook::Get();
  // A row settled by a booking (this relay's or another's) is gone already.
  for (UINT followUp : m_followUpIds) {
    const DWORD ret = book != nullptr ? book->SettleCloudPayment(followUp) : RESULT_INTERNAL_ERROR;
    if (ret != RESULT_OK && ret != RESULT_NOT_EXIST)
      RELAY_LOG('e', "Settle", L"settle follow-up fail:ret=%d,id=%u,oid=%u", ret, followUp, m_nOrderId);
  }
  m_followUpIds.clear();
}

void CPayCallRelay::Finish() {
  Settle();
  if (m_nGiveUpOid != 0 && !m_bPaid) GiveUpOrder();
  m_nGiveUpOid = 0;
  // The scope of the handler on the stack destroys the window once it returns.
  m_bFinishPending = true;
}

void CPayCallRelay::ResumeStored() {
  std::vector<PELK_PAY_FOLLOW_UP> rows;
  const DWORD ret = PelkListPayFollowUps(rows);
  if (ret != RESULT_OK) {
    RELAYS_LOG('e', "ResumeStored", L"read stored follow-ups fail:ret=%d", ret);
    return;
  }
  // One relay per order: it asks for the order's paid state, which answers for
  // every stored call of the order.
  std::vector<CPayCallRelay*> resumed;
  const CString till = ThisTill();
  const LONGLONG now = PelkRecordNow();
  // Another till's call that may still run there is neither asked about nor
  // settled before its time: that till follows it up, or this one once it has passed.
  const auto notBefore = [&](CPayCallRelay& relay, const PELK_PAY_FOLLOW_UP& row) {
    if (!CPayTask::MayStillRunElsewhere(row, till, now)) return;
    relay.m_llNotBefore = std::max(relay.m_llNotBefore, row.askedAt + CPayTask::kLongestRunSeconds);
    RELAYS_LOG('i', "ResumeStored",
               L"another till's call,followed up later:id=%u,oid=%u,till=%s,asked at=%I64d", row.id,
               row.orderId, row.till.GetString(), row.askedAt);
  };
  for (const PELK_PAY_FOLLOW_UP& row : rows) {
    const std::vector<CPayCallRelay*>& relays = Relays();
    const auto ofOrder = [&](const CPayCallRelay* r) { return r->m_nOrderId == row.orderId; };
    if (auto it = std::find_if(resumed.begin(), resumed.end(), ofOrder); it != resumed.end()) {
      (*it)->m_followUpIds.push_back(row.id);
      notBefore(**it, row);
      continue;
    }
    // A call of this run is followed by its own dialog or relay.
    if (std::any_of(relays.begin(), relays.end(), ofOrder)) continue;
    const std::unique_ptr<CPayTask> call = StoredCall(row);
    if (!call) continue;
    CPayCallRelay* relay = Create(nullptr);
    if (relay == nullptr) break;
    relay->m_bReleased = true;
    relay->m_nOrderId = row.orderId;
    relay->m_strKind = call->BookedMethod();
    relay->m_followUpIds.push_back(row.id);
    relay->m_pFollowUp = std::make_unique<CFindPaymentTask>(*call, FALSE);
    notBefore(*relay, row);
    RELAYS_LOG('i', "ResumeStored", L"following up a payment the till closed on:id=%u,oid=%u,asked at=%I64d",
               row.id, row.orderId, row.askedAt);
    resumed.push_back(relay);
  }
  // Asked once every stored call has its relay; one that is done at once goes.
  for (CPayCallRelay* relay : resumed) {
    CRelayScope scope(*relay);
    relay->Next();
  }
}

void CPayCallRelay::OnDestroy() {
  // Unregistering waits for a notification the sync thread is running into us.
  UnregisterSyncEventListener();
  m_bListening = false;
  m_bWaitingSync = false;
  CWnd::OnDestroy();
}

void CPayCallRelay::PostNcDestroy() {
  std::vector<CPayCallRelay*>& relays = Relays();
  relays.erase(std::remove(relays.begin(), relays.end(), this), relays.end());
  // The window layer's rule for a window that owns itself: it goes after its last message.
  delete this;
}
