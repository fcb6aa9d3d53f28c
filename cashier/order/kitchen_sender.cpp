/*
 * Runs each kitchen print on a thread of its own and reports how it ended. Send first clears out
 * finished workers, then moves the request into a new thread, which prints, posts the order id,
 * result code and failure text as one UI event, and last of all sets its done flag. Of the
 * sender's own state a worker touches only that flag, so the worker list needs no lock. A finished
 * thread is joined by a later Send or by the destructor.
 */
#include "cashier/order/kitchen_sender.h"

#include <system_error>

#include "cashier/ui/ui_events.h"
#include "cashier/ui/ui_log.h"
#include "foundation/framework/result_codes.h"
#include "platform/afx/collections.h"
#include "platform/afx/variant.h"
#include "printing/print_manager.h"

namespace {

constexpr wchar_t kTag[] = L"CKitchenSender";

void ToArray(const std::vector<UINT>& ids, CUIntArray& array) {
  for (UINT id : ids) array.Add(id);
}

// The worker's work: print, then post the outcome to the GUI thread.
void PrintAndTell(const KitchenSend& send) {
  CPrintManager* print = CPrintManager::GetInstance();
  CString failure;
  // Starts as a failure, so a missing print manager still posts an outcome instead of leaving the
  // order without one.
  DWORD result = RESULT_INTERNAL_ERROR;
  if (print != nullptr) {
    CUIntArray lines, printers;
    ToArray(send.lineIds, lines);
    ToArray(send.printerIds, printers);
    result = send.all ? print->PrintKetchenBill(send.orderId, 0, send.note.c_str(), send.owner, &failure)
                      : print->PrintKetchenBill(send.orderId, lines, &printers, send.note.c_str(), send.owner,
                                                &failure);
  }
  CEventDataForm outcome;
  outcome.SetEventId(FORM_EVENT_KITCHEN_PRINTED);
  outcome.AddParamInt(static_cast<int>(send.orderId));
  outcome.AddParamInt(static_cast<int>(result));
  outcome.AddParam(COleVariant(failure.GetString()));
  const DWORD posted = PostUiEvent(outcome);
  if (posted != RESULT_OK)
    __LogOutputA('e', kTag, nullptr, "CKitchenSender::PrintAndTell", __LINE__,
                 L"post outcome fail:ret=%d,oid=%u,result=%d,failure=%s", static_cast<int>(posted),
                 send.orderId, static_cast<int>(result), failure.GetString());
}

}  // namespace

CKitchenSender::~CKitchenSender() {
  if (!m_workers.empty())
    UI_LOG('i', kTag, "CKitchenSender::~CKitchenSender", L"waiting for kitchen sends:count=%d", Running());
  for (std::unique_ptr<Worker>& worker : m_workers) worker->thread.join();
}

bool CKitchenSender::Send(KitchenSend send) {
  Reap();
  auto worker = std::make_unique<Worker>();
  // The thread keeps this raw pointer. It stays good because the Worker lives on the heap, keeps
  // its address when the unique_ptr moves into the list, and is freed only after its thread is
  // joined.
  Worker* self = worker.get();
  try {
    worker->thread = std::thread([self, send = std::move(send)] {
      PrintAndTell(send);
      self->done = true;
    });
  } catch (const std::system_error& error) {
    UI_LOG('e', kTag, "CKitchenSender::Send", L"create thread fail:code=%d", error.code().value());
    return false;
  }
  m_workers.push_back(std::move(worker));
  return true;
}

int CKitchenSender::Running() const {
  int running = 0;
  for (const std::unique_ptr<Worker>& worker : m_workers) running += worker->done ? 0 : 1;
  return running;
}

void CKitchenSender::Reap() {
  for (auto it = m_workers.begin(); it != m_workers.end();) {
    if (!(*it)->done) {
      ++it;
      continue;
    }
    (*it)->thread.join();
    it = m_workers.erase(it);
  }
}
