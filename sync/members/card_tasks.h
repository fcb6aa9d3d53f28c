// A member's cards and coupons in the cloud: the list of one member's cards
// ("ccard/list"), stored with their definitions, and the redemption of one
// card ("ccard/consume"), whose new state is written back.
#pragma once

#include <utility>
#include <vector>

#include <json/value.h>

#include "data/records/customer_card.h"
#include "data/records/order.h"
#include "sync/calls/page_list_task.h"
#include "sync/calls/sync_task.h"

// The card tasks keep nothing in their rows: they run only while the cashier
// waits for them, with the card and member given to the constructor.
class CCustomerCardTask : public TSyncTaskKind<CCustomerCardTask, CSyncTask> {
  DECLARE_SYNC_TASK(CCustomerCardTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"CustomerCardTask", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  CCustomerCardTask() = default;
  CCustomerCardTask(UINT bid, UINT uid, UINT cardId, UINT memberId);

  CCustomerCard& GetCustomerCard() { return m_card; }

  // Stores one card object (a Json::Value) with its definition into card, or
  // the task's own card when null: 0, or the code of an insert that failed.
  DWORD ParserUdpateCustomerCard(const void* json, CCustomerCard* card);

 protected:
  CCustomerCard m_card;
};

// Every card of one member. The cards are stored only once every page has
// arrived, in one transaction with marking the member's other cards
// unusable, so a list that fails on the way changes no card.
// Sends "ccard/list" for the member.
class CListCustomerCardTask : public TSyncListTask<CListCustomerCardTask, CCustomerCardTask> {
  DECLARE_SYNC_TASK(CListCustomerCardTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"ListCustomerCard", .isSend = 0};

  using TSyncListTask::TSyncListTask;
  CListCustomerCardTask() = default;
  CListCustomerCardTask(UINT bid, UINT uid, UINT memberId) : TSyncListTask(bid, uid, 0u, memberId) {}

 protected:
  DWORD OnStartDownload(CTransferProtocol*) override { return 0; }
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;

 private:
  // Marks the member's cards unusable and stores the listed ones.
  DWORD StoreListedCards();

  CString m_strMemberGuid;
  // The listed cards with the page each came on.
  std::vector<std::pair<LONG, Json::Value>> m_listed;
};

// Sends the card to "ccard/consume" (with the order's GUID when oid is set) and
// writes the card's new state back; a refusal leaves the card as it was.
class CConsumeCardTask : public TSyncTaskKind<CConsumeCardTask, CCustomerCardTask> {
  DECLARE_SYNC_TASK(CConsumeCardTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"ConsumeCard", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  CConsumeCardTask() = default;
  // oid 0: not for an order; an empty server number is not sent.
  CConsumeCardTask(UINT bid, UINT uid, UINT cardId, UINT oid, LPCWSTR serverNumber);

  DWORD ParserConsumeResponse(CTransferProtocol* p);

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;
  DWORD OnUpload(CTransferProtocol* p) override;
  void OnEndUpload(CTransferProtocol* p, DWORD result) override;

 private:
  COrder m_order;
  CString m_strServerNumber;
};
