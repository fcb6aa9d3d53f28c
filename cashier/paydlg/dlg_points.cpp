/*
 * Sends a typed number of points for one member to the cloud, either added or taken off, and shows
 * how the call ended. A shared base checks the input, keeps the balance held before the call,
 * starts it through the subclass's CallPoints and handles the reply in OnTaskEnd. When the reply
 * leaves the outcome open, the base fetches the member again and compares the fetched balance with
 * the one kept. While m_strInDoubtNumber is set, OK repeats that fetch instead of sending points.
 */
#include "cashier/paydlg/dlg_points.h"

#include "cashier/base/till_skin.h"
#include "cashier/skin_ids/dlg_add_point_ids.h"
#include "cashier/skin_ids/dlg_reduce_point_ids.h"
#include "cashier/ui/ui_log.h"
#include "skin/api/qvs_api.h"
#include "sync/calls/sync_task.h"
#include "sync/members/customer_sync_manager.h"
#include "sync/members/member_tasks.h"
#include "sync/members/points_tasks.h"
#include "transfer/transfer_types.h"

namespace ids = cashier::skin_ids::dlg_add_point;

IMPLEMENT_DYNAMIC(CDlgPointsBase, CDlgDirectPay)
IMPLEMENT_DYNAMIC(CDlgAddPoint, CDlgPointsBase)
IMPLEMENT_DYNAMIC(CDlgReducePoint, CDlgPointsBase)

namespace {

constexpr wchar_t kTag[] = L"CDlgPointsBase";
constexpr wchar_t kNoCard[] = L"扫描会员卡条码或直接输入会员卡号";

// The member refresh after a points call in doubt.
constexpr wchar_t kGetMemberKind[] = L"SyncGetCustomer";
constexpr wchar_t kConfirming[] = L"积分结果未知，正在向云端确认会员积分...";
constexpr wchar_t kRefreshFailed[] = L"积分结果未知，无法向云端确认，请稍后按确定再次确认";
constexpr wchar_t kUnchanged[] = L"云端确认积分未变动，可重新操作";
constexpr wchar_t kMovedElsewhere[] = L"积分已被其他操作变动（操作前%ld，云端现为%ld），请核对后再操作";
constexpr wchar_t kBeforeUnknown[] = L"积分结果未知，云端现为%ld，无法确认是否已生效，请核对后再操作";

// The initialisers follow the member order of Texts. The kind must equal the ftKind of the task
// that CallPoints starts, or OnTaskEnd ignores its reply. The dialogs keep only a reference to
// these tables, so they must outlive every dialog.
const CDlgPointsBase::Texts kAddTexts{cashier::skin_ids::dlg_add_point::kWindow,
                                      L"AddPoint",
                                      L"请输入要补录的积分",
                                      L"正在补录积分，请稍后...",
                                      L"补录失败",
                                      L"云端确认积分已录入",
                                      1};
const CDlgPointsBase::Texts kReduceTexts{cashier::skin_ids::dlg_reduce_point::kWindow,
                                         L"ReducePoint",
                                         L"请输入要核销的积分",
                                         L"正在核销积分，请稍后...",
                                         L"积分核销失败",
                                         L"云端确认积分已核销",
                                         -1};

}  // namespace

CDlgPointsBase::CDlgPointsBase(const Texts& texts, const CCustomer* pCustomer, CWnd* pParent)
    : CDlgDirectPay(pCustomer, pParent), m_texts(texts) {
  m_nPart = 0;
  m_bUploadFirst = 0;
}
CDlgPointsBase::~CDlgPointsBase() = default;

// Returns FALSE because the focus is put on the points field here; TRUE would let the dialog
// manager move it to its default control.
BOOL CDlgPointsBase::OnInitDialog() {
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, m_texts.skin, 0, 0);
  CDlgDirectPay::OnInitDialog();
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  // The balance passed in belongs to this number. If another number is typed later, DoPay sees the
  // mismatch and treats the balance before the call as unknown.
  m_strPointsOf = m_customer.bcNumber;
  SaveData(0);
  if (CWnd* points = GetDlgItem(ids::kEditAmount)) GotoDlgCtrl(points);
  return FALSE;
}

// Both dialogs exchange through the ids of the add dialog, so the controls of the reduce dialog
// have to carry the same ids.
void CDlgPointsBase::DoDataExchange(CDataExchange* pDX) {
  CDlgDirectPay::DoDataExchange(pDX);
  DDX_Text(pDX, ids::kEditCode, m_customer.bcNumber);
  DDX_Text(pDX, ids::kEditAmount, m_lPoints);
}

int CDlgPointsBase::SaveData(int save) { return UpdateData(save); }

BOOL CDlgPointsBase::PreTranslateMessage(MSG* pMsg) {
  if (FilterCodeEntry(pMsg, m_nPayState)) return TRUE;
  return CDlgDirectPay::PreTranslateMessage(pMsg);
}

// Returns 1 only when DoPay may send. The doubt check comes before the controls are read, so an
// edited number or amount cannot divert the pending confirmation, which uses the stored number.
int CDlgPointsBase::OnBeforePay() {
  // Enter reaches here with OK off: the status line already says why.
  if (m_bMovedElsewhere) return 0;
  if (!m_strInDoubtNumber.IsEmpty()) {
    RefreshMember();
    return 0;
  }
  if (!SaveData(1)) return 0;
  if (m_customer.bcNumber.IsEmpty()) {
    AfxMessageBox(kNoCard, MB_OK);
    SetStatusText(kNoCard);
    return 0;
  }
  // No points is an empty input like the others: nothing is sent (the cloud
  // refuses it anyway); taking off is the other dialog, never a negative number.
  if (m_lPoints <= 0) {
    if (CWnd* points = GetDlgItem(ids::kEditAmount)) GotoDlgCtrl(points);
    SetStatusText(m_texts.prompt);
    return 0;
  }
  // No order is stored for points.
  return 1;
}

void CDlgPointsBase::DoPay() {
  const CTransferNotify notify = MakeNotify();
  // Kept now: a reply lost after the cloud moved the points is decided against them.
  m_bBeforeKnown = m_customer.bcNumber == m_strPointsOf;
  m_lPointsBefore = m_customer.bcPoint;
  // Signed so that one comparison serves both dialogs: 30 points typed give +30 when adding and
  // -30 when taking off.
  m_lPointsMove = m_texts.sign * m_lPoints;
  CString error;
  const DWORD ret = CallPoints(m_customer.bcNumber, m_lPoints, error, notify);
  if (ret != 0) {
    UI_LOG('e', kTag, "CDlgPointsBase::DoPay", L"%s fail:ret=%d,error=%s", m_texts.kind,
           static_cast<int>(ret), error.GetString());
    m_nPayState = PAY_STATE_ENDED;
    SetStatusText(m_texts.failure);
    RestoreInput();
    return;
  }
  OnTaskStarted();
  m_nPayState = PAY_STATE_WAITING;
  SetStatusText(m_texts.running);
}

// Returns 1 for a task this dialog handled and 0 for one that is not its own. Doubt is tested
// before the result is looked at, since a call in doubt must not reach the failure branch, which
// would reopen the input for a second send.
int CDlgPointsBase::OnTaskEnd(CTransferTask* pTask, DWORD result, int /*serverCode*/, LPCWSTR error) {
  if (pTask != nullptr && pTask->ftKind == kGetMemberKind && !m_strInDoubtNumber.IsEmpty())
    return OnMemberRefreshed(pTask, result);
  if (pTask == nullptr || pTask->ftKind != m_texts.kind) return 0;
  m_nPayState = PAY_STATE_ENDED;
  auto* task = dynamic_cast<CPointTask*>(pTask);
  if (task != nullptr && task->IsInDoubt()) {
    OnPointsInDoubt(task->GetCustomer().bcNumber);
    return 1;
  }
  // The member's points come back with success and mostly with a refusal the
  // server answered; a reply without them leaves the points the dialog holds.
  if (task != nullptr && task->HasMemberPoints()) {
    TakePoints(task->GetCustomer(), task->GetCustomer().bcNumber);
    ShowPointsLeft();
  }
  m_dwLastResult = result;
  if (result != 0) {
    SetStatusText(error);
    RestoreInput();
    return 1;
  }
  OnPaySuccess(pTask);
  return 1;
}

void CDlgPointsBase::ShowPointsLeft() {
  CString line;
  // The cast makes the argument match %ld, as Format does not convert its variable arguments.
  line.Format(L"剩余积分：%ld", static_cast<LONG>(m_customer.bcPoint));
  qvsSetElementText(m_hWnd, nullptr, ids::kPointText, line, nullptr, TRUE);
}

void CDlgPointsBase::OnPointsInDoubt(LPCWSTR number) {
  UI_LOG('w', kTag, "CDlgPointsBase::OnPointsInDoubt", L"%s in doubt,refresh the member:number=%s",
         m_texts.kind, number);
  // Stored before the fetch starts: RefreshMember reads it, and if the fetch cannot start it stays
  // set, so the next OK fetches again.
  m_strInDoubtNumber = number;
  RefreshMember();
}

void CDlgPointsBase::RefreshMember() {
  const CTransferNotify notify = MakeNotify();
  CString error;
  const DWORD ret =
      CCustomerSyncManager::RemoteGetCustomerByKey(m_nUserId, m_strInDoubtNumber, 0, error, &notify);
  if (ret != 0) {
    UI_LOG('e', kTag, "CDlgPointsBase::RefreshMember", L"start member refresh fail:ret=%d,error=%s",
           static_cast<int>(ret), error.GetString());
    SetStatusText(kRefreshFailed);
    RestoreInput();
    return;
  }
  OnTaskStarted();
  // Both buttons are enabled first and OK is then switched off, so the order matters. Cancel stays
  // usable during the fetch, while a second fetch cannot be started from OK.
  EnableOkCancel(TRUE);
  if (CWnd* ok = GetDlgItem(ids::kOk)) ok->EnableWindow(FALSE);
  SetStatusText(kConfirming);
}

int CDlgPointsBase::OnMemberRefreshed(CTransferTask* pTask, DWORD result) {
  auto* task = dynamic_cast<CGetCustomerTask*>(pTask);
  // A fetch for a different member is left unhandled, so its balance cannot decide this call.
  if (task == nullptr || task->GetKey() != m_strInDoubtNumber) return 0;
  if (result != 0) {
    // Still unknown: OK asks again, it never sends the points.
    SetStatusText(kRefreshFailed);
    RestoreInput();
    return 1;
  }
  TakePoints(task->GetCustomer(), m_strInDoubtNumber);
  m_customer.bcAmount = task->GetCustomer().bcAmount;
  // Cleared only after TakePoints has used the number, and before the decision, so that after an
  // unchanged balance the next OK sends points rather than fetching again.
  m_strInDoubtNumber.Empty();
  ShowPointsLeft();
  DecideInDoubt();
  return 1;
}

// Compares the fetched balance with the one kept by DoPay. With 100 before and a move of +30, 130
// means the call counted, 100 means it did not, and 120 leaves it undecided. OnBeforePay refuses
// amounts of zero or less, so the first two cases cannot both match.
void CDlgPointsBase::DecideInDoubt() {
  const LONGLONG now = m_customer.bcPoint;
  // Widened to 64 bits so that adding the move cannot overflow a LONG.
  const LONGLONG before = m_lPointsBefore;
  UI_LOG('i', kTag, "CDlgPointsBase::DecideInDoubt",
         L"%s decided by the cloud:before=%ld(known=%d),move=%ld,now=%ld", m_texts.kind, m_lPointsBefore,
         m_bBeforeKnown, m_lPointsMove, static_cast<LONG>(m_customer.bcPoint));
  if (m_bBeforeKnown && now == before + m_lPointsMove) {
    // Done as if the reply had come: OK goes, Cancel becomes "关闭".
    OnPaySuccess(nullptr);
    // Set after OnPaySuccess so that the confirmation text is the last one written.
    SetStatusText(m_texts.moved);
    return;
  }
  if (m_bBeforeKnown && now == before) {
    SetStatusText(kUnchanged);
    RestoreInput();
    return;
  }
  // Another till or the online shop moved them meanwhile (or the dialog never
  // knew them): whether this call counted cannot be told, so it is not repeated.
  m_bMovedElsewhere = TRUE;
  CString text;
  if (m_bBeforeKnown)
    text.Format(kMovedElsewhere, m_lPointsBefore, static_cast<LONG>(m_customer.bcPoint));
  else
    text.Format(kBeforeUnknown, static_cast<LONG>(m_customer.bcPoint));
  SetStatusText(text);
  EnableOkCancel(TRUE);
  if (CWnd* ok = GetDlgItem(ids::kOk)) ok->EnableWindow(FALSE);
  if (CWnd* cancel = GetDlgItem(ids::kCancel)) KeepFocusInside(cancel->GetSafeHwnd());
}

// Balance and number change together; DoPay relies on this pair to tell whether the balance it
// holds belongs to the member being charged.
void CDlgPointsBase::TakePoints(const CCustomer& member, LPCWSTR number) {
  m_customer.bcPoint = member.bcPoint;
  m_strPointsOf = number;
}

CDlgAddPoint::CDlgAddPoint(const CCustomer* pCustomer, CWnd* pParent)
    : CDlgPointsBase(kAddTexts, pCustomer, pParent) {}

// The points are passed as typed, always positive. The direction lies in the service method
// called; the sign in Texts serves only the later comparison.
DWORD CDlgAddPoint::CallPoints(LPCWSTR number, LONG points, CString& error, const CTransferNotify& notify) {
  return CCustomerSyncManager::AddPoint(m_nStationId, m_nCashierId, m_nUserId, number, points, 0, error,
                                        &notify);
}

CDlgReducePoint::CDlgReducePoint(const CCustomer* pCustomer, CWnd* pParent)
    : CDlgPointsBase(kReduceTexts, pCustomer, pParent) {}

// Takes a positive count too, so a negative number must not be passed to express the write-off.
DWORD CDlgReducePoint::CallPoints(LPCWSTR number, LONG points, CString& error,
                                  const CTransferNotify& notify) {
  return CCustomerSyncManager::ReducePoint(m_nStationId, m_nCashierId, m_nUserId, number, points, 0, error,
                                           &notify);
}
