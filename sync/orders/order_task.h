// Base of the order tasks: the one JSON form in which the till and the cloud
// exchange a whole order (the writer, and the reader that adds or merges a
// reply's order into the local order, its lines and its payments), and the
// three order calls "order/add", "order/update" and "order/get".
#pragma once

#include <string>
#include <vector>

#include "data/records/order.h"
#include "sync/calls/sync_task.h"
#include "sync/calls/task_params.h"

namespace Json {
class Value;
}
class COrderProduct;
class CPayment;

// How the reader finds the local order of a reply.
enum E_ORDER_MATCH { ORDER_MATCH_GUID = 0, ORDER_MATCH_ID = 2, ORDER_MATCH_NUMBER = 4 };

// The order object of an order (its lines loaded): 0, or 6 when it cannot be
// sent (no GUID or number, a line without GUID or product GUID). taskId and
// object label the log lines.
DWORD PelkWriteOrderJson(const COrder& order, Json::Value& root, UINT taskId, const void* object);
// One line object, shared by the order JSON and the pay requests.
void PelkWriteOrderLineJson(const COrderProduct& line, Json::Value& item);

// Reads every column but updated_at of the order order.id, for a task about
// to send it: 0, or the look-up's code, logged under cls and function with the
// task's row id, with error as the task's ftError.
DWORD PelkLoadTaskOrder(CSyncTask& task, COrder& order, LPCWSTR cls, LPCSTR function, LPCWSTR error);

// What an order task keeps in its row, each task storing those its list
// names: the local order and its number, the station, the delivery record,
// a recharge's member and amount in fen, and a listing's online flag and
// period (64-bit times).
struct tagORDER_TASK_PARAMS {
  UINT sid = 0;
  UINT oid = 0;
  CString onum;
  UINT did = 0;
  CString customerNumber;
  UINT payAmount = 0;
  int online = 0;
  ULONGLONG startAt = 0;
  ULONGLONG endAt = 0;
};
#define PELK_ORDER_ID_PARAMS(PARAM) PARAM(oid, PARAM_KEPT)
// A fetch keeps its station, though the call does not use it; rows without
// an order id or number still load (the absence is logged).
#define PELK_ORDER_GET_PARAMS(PARAM) \
  PARAM(sid, PARAM_KEPT) PARAM(oid, PARAM_OPTIONAL) PARAM(onum, PARAM_OPTIONAL)
#define PELK_ORDER_LIST_PARAMS(PARAM) \
  PARAM(sid, PARAM_KEPT) PARAM(online, PARAM_KEPT) PARAM(startAt, PARAM_KEPT) PARAM(endAt, PARAM_KEPT)
#define PELK_ORDER_DELIVERY_PARAMS(PARAM) PARAM(oid, PARAM_KEPT) PARAM(did, PARAM_KEPT)
#define PELK_RECHARGE_ORDER_PARAMS(PARAM) PARAM(customerNumber, PARAM_KEPT) PARAM(payAmount, PARAM_KEPT)

// Base of the order tasks; keeps the order parameters its subclass lists.
class COrderTask : public TSyncTaskKind<COrderTask, CSyncTask> {
  DECLARE_SYNC_TASK(COrderTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"OrderTask", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  COrderTask() = default;
  COrderTask(UINT bid, UINT uid, UINT oid);

  COrder& GetOrder() { return m_order; }

  // Writer (order_json.cpp): the task's order, its lines loaded by the caller.
  DWORD MakeOrderContent(Json::Value& root);
  // Reader (order_merge.cpp): adds or merges one reply order into the local
  // rows; the result of the add or update, a lookup's, or 32 when the local
  // order must not be touched.
  DWORD ParserUdpateOrder(const Json::Value& order, int overwrite, int match);

  // The calls (order_task.cpp), each ending in its reply parser.
  DWORD AddOrder(CTransferProtocol* p);
  DWORD UpdateOrder(CTransferProtocol* p);
  DWORD QueryOrder(CTransferProtocol* p);
  DWORD ParserAddOrderResponse(CTransferProtocol* p);
  DWORD ParserUpdateOrderResponse(CTransferProtocol* p);
  DWORD ParserQueryOrderResponse(CTransferProtocol* p);
  DWORD GetQueryOrderUrl(CString& url);
  DWORD GetDeliveryUrl(CString& url);

  // Whether the last add or update failed for the order itself: the cloud
  // refused it (PelkIsRefusal), or it cannot be written as an order. Sending
  // it again at once would fail the same way.
  bool IsRefused() const { return m_bRefused; }

 protected:
  // The order a task works on starts as its parameters name it.
  DWORD OnParamsLoaded(DWORD result) override;
  void OrderFromParams();

  // Marks the notices of the order oid downloaded (nDownload 1); a failure is logged.
  void MarkNoticesDownloaded(UINT oid);
  // The task's order, refused, stays to be uploaded as ORDER_REFUSED unless
  // it has been changed since (a failure is logged).
  void MarkRefused();

  tagORDER_TASK_PARAMS m_params;
  COrder m_order;
  // Set by a fetch: the merge that finds the local order marks its notices
  // downloaded in its own transaction, one commit for both.
  bool m_bMarkNoticesInMerge = false;
  // The last merge stored the order and marked its notices with it.
  bool m_bNoticesMarked = false;

 private:
  enum E_ORDER_CALL { CALL_ADD, CALL_UPDATE, CALL_QUERY };
  DWORD SendOrder(CTransferProtocol* p, E_ORDER_CALL call);
  DWORD ParserOrderReply(CTransferProtocol* p, E_ORDER_CALL call);
  DWORD BuildTokenUrl(LPCWSTR format, CString& url);

  // Reader steps (order_merge.cpp).
  void ReadOrderKeys(const Json::Value& order);
  void MatchCustomer();
  void ResolveSalerAndCashier();
  void ReadLines(const Json::Value& order);
  void ResolveStations();
  DWORD StoreOrder(const Json::Value& order, int overwrite, int match);
  // Whether the stored order, lines and payments still give the body that
  // was sent: a cashier's change made while the reply was on its way must
  // not be marked as uploaded.
  bool StoredOrderIsAsSent(UINT orderId);
  void KeepOnlyCloudIds();
  // The reply's payments as records: found ones by id with the columns the
  // reply gives, new ones with every column but the order's id.
  void ReadPayments(const Json::Value& order, bool onlyCloudIds, std::vector<CPayment>& payments);

  // The body of the add or update whose reply is being read; empty otherwise.
  std::string m_strSentBody;
  bool m_bRefused = false;
};
