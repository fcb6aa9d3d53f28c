/*
 * Finds members in the local database by whatever key the cashier enters, and starts the cloud
 * calls for members and points. The search tries one column after another and moves on only when a
 * read reports no match. Each cloud call takes the current business, builds a task on the stack
 * and passes it to Run, which waits or queues as the caller asked. The only state is the pointer
 * to the latest instance, which none of these calls use.
 */
#include "sync/members/customer_sync_manager.h"

#include <atomic>

#include "data/data_manager.h"
#include "data/records/customer.h"
#include "data/records/customer_card.h"
#include "data/records/customer_card_columns.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/text_helpers.h"
#include "sync/calls/service_call.h"
#include "sync/calls/sync_log.h"
#include "sync/members/member_columns.h"
#include "sync/members/member_tasks.h"
#include "sync/members/points_tasks.h"

IMPLEMENT_DYNCREATE(CCustomerSyncManager, CManager)

namespace {

constexpr wchar_t kClass[] = L"CCustomerSyncManager";
// Atomic because it may be read while an instance is being made or destroyed on another thread.
std::atomic<CCustomerSyncManager*> g_instance{nullptr};

// Runs the task in the caller's mode; a task that could not be queued is logged.
DWORD Run(CSyncTask& task, int wait, CString& error, const CTransferNotify* notify, LPCWSTR operation,
          LPCWSTR failure, LPCSTR function) {
  const DWORD ret = PelkRunSyncCall(task, wait, error, notify, operation);
  // Logged only when the caller neither waits nor gave a notify target. The failure text is a
  // format that takes the code and then the business id, in that order.
  if (ret != RESULT_OK && !wait && !notify)
    SYNC_STATIC_LOG('e', kClass, function, failure, ret, task.ftBusinessId);
  return ret;
}

// The member who holds the member card of that number (its code): 0 found,
// 5 when no card or no confirmed member goes with it, else the failed read's code.
DWORD FindCardHolder(CDataManager& data, const CString& number, CCustomer& member) {
  // An empty number would match any card stored without a code.
  if (number.IsEmpty()) return RESULT_NOT_EXIST;
  CCustomerCard card;
  card.ccCode = number;
  card.ccType = L"MEMBER_CARD";
  card.ccIsDelete = 0;
  // Only the owner's id is needed from the card; deleted cards and other card types are kept out
  // by the search.
  card.m_ullMask = CustomerCardCol::ccCustomerId;
  card.m_ullWhere = CustomerCardCol::ccCode | CustomerCardCol::ccType | CustomerCardCol::ccIsDelete;
  const DWORD ret = data.GetCustomerCard(card);
  if (ret != RESULT_OK) return ret;
  if (card.ccCustomerId == 0) return RESULT_NOT_EXIST;
  member.id = card.ccCustomerId;
  // The caller must have set bcTemp to 0 and chosen the column mask, as FindCustomer does; both
  // are used here as they come.
  member.m_ullWhere = CustomerCol::bcTemp | CustomerCol::id;
  const DWORD found = data.GetCustomer(member);
  // Takes back the id put in for the search, so that a failed lookup leaves no id in the caller's
  // record while the later searches go on.
  if (found != RESULT_OK) member.id = 0;
  return found;
}

// Every cloud call passes through here first; without a current business it ends with
// RESULT_INVALID_PARAM and no task is made.
bool CurrentBusiness(UINT& bid, LPCSTR function) {
  bid = PelkCurrentBusinessId();
  if (bid != 0) return true;
  SYNC_STATIC_LOG('e', kClass, function, L"invalid bid");
  return false;
}

}  // namespace

CCustomerSyncManager::CCustomerSyncManager() { g_instance.store(this, std::memory_order_release); }

// Clears the pointer only if it still names this instance. If A is made and then B, destroying A
// leaves B in place. The local copy is needed because a failed exchange overwrites it.
CCustomerSyncManager::~CCustomerSyncManager() {
  CCustomerSyncManager* self = this;
  g_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

CCustomerSyncManager* CCustomerSyncManager::GetInstance() {
  return g_instance.load(std::memory_order_acquire);
}

// Fills the caller's record in place. After an unsuccessful search the tried columns still hold
// the key, so the record is only meaningful when 0 is returned.
DWORD CCustomerSyncManager::FindCustomer(LPCWSTR key, CCustomer& member) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  if (member.m_ullMask == 0) member.m_ullMask = CustomerCol::kAll;
  member.bcTemp = 0;  // only confirmed members
  const CString text(key ? key : L"");
  // Sets the search columns anew on each try, so a key left in a column by an earlier try does not
  // narrow the next one.
  const auto byColumn = [&](CString& column, ULONGLONG bit) {
    column = text;
    member.m_ullWhere = CustomerCol::bcTemp | bit;
    return data->GetCustomer(member);
  };
  // In turn: member number, mobile (a key that can be one), member card
  // number, display text, user name. A failed read is no "not found": the
  // caller must not take it for a new member.
  DWORD ret = byColumn(member.bcNumber, CustomerCol::bcNumber);
  // A key that cannot be a phone number skips this read and goes on to the card number. Any code
  // other than RESULT_NOT_EXIST passes through all the remaining tests unchanged and is returned.
  if (ret == RESULT_NOT_EXIST && PELKIsValidPhoneNumber(text))
    ret = byColumn(member.bcMobile, CustomerCol::bcMobile);
  if (ret == RESULT_NOT_EXIST) ret = FindCardHolder(*data, text, member);
  if (ret == RESULT_NOT_EXIST) ret = byColumn(member.bcDisplay, CustomerCol::bcDisplay);
  if (ret == RESULT_NOT_EXIST) ret = byColumn(member.bcUsername, CustomerCol::bcUsername);
  return ret;
}

DWORD CCustomerSyncManager::AddCustomer(UINT uid, UINT cid, int wait, CString& error,
                                        const CTransferNotify* notify) {
  const char* const fn = "CCustomerSyncManager::AddCustomer";
  UINT bid = 0;
  if (!CurrentBusiness(bid, fn)) return RESULT_INVALID_PARAM;
  CAddCustomerTask task(bid, uid, cid);
  return Run(task, wait, error, notify, L"add customer", L"start add customer task fail:ret=%d,bid=%u", fn);
}

DWORD CCustomerSyncManager::RemoteGetCustomer(UINT uid, UINT cid, int wait, CString& error,
                                              const CTransferNotify* notify) {
  const char* const fn = "CCustomerSyncManager::RemoteGetCustomer";
  UINT bid = 0;
  if (!CurrentBusiness(bid, fn)) return RESULT_INVALID_PARAM;
  CGetCustomerTask task(bid, uid, cid);
  return Run(task, wait, error, notify, L"get customer", L"start get customer task fail:ret=%d,bid=%u", fn);
}

// Shares the task class with RemoteGetCustomer; the text key in place of the id picks the other
// constructor.
DWORD CCustomerSyncManager::RemoteGetCustomerByKey(UINT uid, LPCWSTR key, int wait, CString& error,
                                                   const CTransferNotify* notify) {
  const char* const fn = "CCustomerSyncManager::RemoteGetCustomerByKey";
  UINT bid = 0;
  if (!CurrentBusiness(bid, fn)) return RESULT_INVALID_PARAM;
  CGetCustomerTask task(bid, uid, key);
  return Run(task, wait, error, notify, L"get customer", L"start get customer task fail:ret=%d,bid=%u", fn);
}

DWORD CCustomerSyncManager::AddPoint(UINT sid, UINT csid, UINT uid, LPCWSTR number, LONG points, int wait,
                                     CString& error, const CTransferNotify* notify) {
  const char* const fn = "CCustomerSyncManager::AddPoint";
  UINT bid = 0;
  if (!CurrentBusiness(bid, fn)) return RESULT_INVALID_PARAM;
  CAddPointTask task(bid, sid, csid, uid, number, points);
  return Run(task, wait, error, notify, L"add point", L"start task fail:ret=%d,bid=%u", fn);
}

// The points are passed on as a positive number here too; the task class, not the sign, makes it a
// deduction.
DWORD CCustomerSyncManager::ReducePoint(UINT sid, UINT csid, UINT uid, LPCWSTR number, LONG points, int wait,
                                        CString& error, const CTransferNotify* notify) {
  const char* const fn = "CCustomerSyncManager::ReducePoint";
  UINT bid = 0;
  if (!CurrentBusiness(bid, fn)) return RESULT_INVALID_PARAM;
  CReducePointTask task(bid, sid, csid, uid, number, points);
  return Run(task, wait, error, notify, L"reduce point", L"start task fail:ret=%d,bid=%u", fn);
}
