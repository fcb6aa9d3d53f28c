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

class CCustomerCardTask : public CSyncTask {
  DECLARE_SYNC_TASK(CCustomerCardTask)

 public:
  CCustomerCardTask();
  CCustomerCardTask(UINT bid, UINT uid, UINT cardId, UINT memberId);
  // The transfer part, the card id and the member id.
  CCustomerCardTask(const CCustomerCardTask& src);
  explicit CCustomerCardTask(const CTransfer& src);

  void Init() override;

  CCustomerCard& GetCustomerCard() { return m_card; }

  // Stores one card object (a Json::Value) with its definition into card, or
  // the task's own card when null: 0, or the code of an insert that failed.
  DWORD ParserUdpateCustomerCard(const void* json, CCustomerCard* card);

 protected:
  void SetCardKind(LPCWSTR kind, int send);

  CCustomerCard m_card;
};

// Every card of one member. The cards are stored only once every page has
// arrived, in one transaction with marking the member's other cards
// unusable, so a list that fails on the way changes no card.
class CListCustomerCardTask : public CCustomerCardTask {
  DECLARE_SYNC_TASK(CListCustomerCardTask)

 public:
  CListCustomerCardTask();
  CListCustomerCardTask(UINT bid, UINT uid, UINT memberId);
  CListCustomerCardTask(const CListCustomerCardTask& src);
  explicit CListCustomerCardTask(const CTransfer& src);

  void Init() override;
  const CPageList& GetPageList() const { return m_list; }

 protected:
  DWORD OnStartUpload(CTransferProtocol*) override { return 20; }
  void OnEndUpload(CTransferProtocol*, DWORD) override {}
  DWORD OnStartDownload(CTransferProtocol*) override { return 0; }
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;

 private:
  // Marks the member's cards unusable and stores the listed ones.
  DWORD StoreListedCards();

  CPageList m_list;
  CString m_strMemberGuid;
  // The listed cards with the page each came on.
  std::vector<std::pair<LONG, Json::Value>> m_listed;
};

class CConsumeCardTask : public CCustomerCardTask {
  DECLARE_SYNC_TASK(CConsumeCardTask)

 public:
  CConsumeCardTask();
  // oid 0: not for an order; an empty server number is not sent.
  CConsumeCardTask(UINT bid, UINT uid, UINT cardId, UINT oid, LPCWSTR serverNumber);
  CConsumeCardTask(const CConsumeCardTask& src);
  explicit CConsumeCardTask(const CTransfer& src);

  void Init() override;

  DWORD ParserConsumeResponse(CTransferProtocol* p);

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;
  DWORD OnUpload(CTransferProtocol* p) override;
  void OnEndUpload(CTransferProtocol* p, DWORD result) override;
  DWORD OnStartDownload(CTransferProtocol*) override { return 20; }
  DWORD OnDownload(CTransferProtocol*) override { return 20; }

 private:
  COrder m_order;
  CString m_strServerNumber;
};
