// The new-order notice: the order's header is stored hidden (the online-order
// manager shows it only after the cloud's copy is downloaded), with its
// customer and a notification, and handed to the online-order manager.

#include "cashier/managers/ecim_events.h"
#include "cashier/managers/ecim_record_text.h"
#include "cashier/managers/matrix_ecim.h"
#include "cashier/managers/order_manager.h"
#include "data/data_manager.h"
#include "data/order_book.h"
#include "data/records/customer.h"
#include "data/records/notify.h"
#include "data/records/order.h"
#include "data/runtime_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/log/log_sink.h"

namespace {

constexpr wchar_t kTag[] = L"CMatrixEcim";

}  // namespace

// Builds the order header from the notice, refuses one that could not be downloaded, and stores it
// through the order book with two callbacks: prepare settles the customer and whether the order is
// new, addNotify adds its notification. Afterwards stored.id tells the outcomes apart: 0 means a
// new order, anything else the row that already has this number in the business. On the success
// paths that reach the online-order manager, the result is that of posting its event, not of the
// download.
DWORD CMatrixEcim::MTX_ONLINE_NEW_ORDER_NOTIFY(CEventData* pEvent) {
  const char* const fn = "CMatrixEcim::MTX_ONLINE_NEW_ORDER_NOTIFY";
  __LogOutputA('i', kTag, this, fn, __LINE__, L"pEvent=%p", static_cast<void*>(pEvent));
  const tagECNEWORDERNOTIFY* notice = EcimRecordAs<tagECNEWORDERNOTIFY>(pEvent);
  CDataManager* data = CDataManager::GetInstance();
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  if (notice == nullptr || data == nullptr) {
    __LogOutputA('e', kTag, this, fn, __LINE__, L"invalid new order notice");
    return RESULT_INVALID_PARAM;
  }
  // Without a runtime manager bid becomes 0, which the check below refuses just like an empty
  // order number, before anything is stored.
  const UINT bid = runtime != nullptr ? runtime->GetBusinessId() : 0;
  const CString name = EcimText(notice->customerName);
  const CString customerNumber = EcimText(notice->customerNumber);
  const CString mobile = EcimText(notice->customerMobile);

  COrder order;
  order.oStationName = EcimText(notice->station);
  order.oRoomName = EcimText(notice->room);
  order.oNumber = EcimText(notice->orderNumber);
  order.oSubject = EcimText(notice->subject);
  // The notice carries a single price, so the product price and the order price both take it.
  order.oProductPrice = order.oPrice = notice->price;
  order.oCommitAt = static_cast<LONGLONG>(notice->commitTime);
  order.oReceiver = name;
  order.oMobile = mobile;
  order.oCustomerNumber = customerNumber;
  order.oIsPaid = 1;
  order.oIsTemp = 0;
  // This flag is read back when the same order number is notified again: still 1 means the
  // download never finished, 0 means there is nothing left to do.
  order.oHidden = 1;
  // The cloud finds the order by its number within the business: without
  // either it could never be downloaded.
  if (order.oNumber.IsEmpty() || bid == 0) {
    __LogOutputA('e', kTag, this, fn, __LINE__, L"order cannot be downloaded:onum=%s,bid=%u",
                 order.oNumber.GetString(), bid);
    return RESULT_INVALID_PARAM;
  }

  // The customer, the order and its notification are stored together; the
  // online-order manager hears of the order once it is committed.
  IOrderBook* book = IOrderBook::Get();
  if (book == nullptr) {
    __LogOutputA('e', kTag, this, fn, __LINE__, L"no order manager:onum=%s", order.oNumber.GetString());
    return RESULT_INTERNAL_ERROR;
  }
  // Both records live outside the callbacks, which capture them by reference: stored brings out
  // the id and hidden flag of an existing order, notify the id of the new notification.
  COrder stored;
  CNotify notify;
  // Links the order to its customer, then looks for an order with the same number. Customer
  // failures are logged and the order goes on without the link, but a failed order query is
  // returned as an error, because it is then unknown whether adding would make a duplicate.
  auto prepare = [&](COrder& o, bool& add) -> DWORD {
    // An empty customer number would match any customer stored without one.
    if (!customerNumber.IsEmpty()) {
      CCustomer customer;
      customer.bcDisplay = name;
      customer.bcNumber = customerNumber;
      customer.bcMobile = mobile;
      customer.bcBusinessId = bid;
      // The mask names the columns wanted back and the where set those that must match, so a
      // customer number is looked up within this business alone.
      customer.m_ullMask = CustomerCol::id | CustomerCol::bcGuid;
      customer.m_ullWhere = CustomerCol::bcNumber | CustomerCol::bcBusinessId;
      DWORD ret = data->GetCustomer(customer);
      if (ret == RESULT_OK) {
        o.oCustomerId = customer.id;
        o.oCustomerGuid = customer.bcGuid;
      } else if (ret == RESULT_NOT_EXIST) {
        // An unknown customer is added from the same record: all columns but the id are given, the
        // where set is cleared as there is no row to match, and the id is read from the record
        // afterwards.
        customer.m_ullMask = CustomerCol::kAll & ~CustomerCol::id;
        customer.m_ullWhere = 0;
        ret = data->AddCustomer(customer);
        if (ret == RESULT_OK) {
          o.oCustomerId = customer.id;
        } else {
          __LogOutputA('e', kTag, this, fn, __LINE__, L"fail add customer:ret=%d,num=%s", ret,
                       customerNumber.GetString());
        }
      } else {
        __LogOutputA('e', kTag, this, fn, __LINE__, L"fail query customer:ret=%d,num=%s", ret,
                     customerNumber.GetString());
      }
    }
    stored.oNumber = o.oNumber;
    stored.oBusinessId = bid;
    stored.m_ullMask = OrderCol::id | OrderCol::oHidden;
    stored.m_ullWhere = OrderCol::oNumber | OrderCol::oBusinessId;
    const DWORD ret = data->GetOrder(stored);
    if (ret == RESULT_OK) {
      // The existing row is kept as it is; its id and hidden flag stay in stored for the code
      // after the store call.
      add = false;
      return RESULT_OK;
    }
    // The code after the store call takes a nonzero id as an existing order, so it must be 0 on
    // this path whatever the query left there.
    stored.id = 0;
    if (ret != RESULT_NOT_EXIST) {
      __LogOutputA('e', kTag, this, fn, __LINE__, L"fail query order:ret=%d,onum=%s", ret,
                   o.oNumber.GetString());
      return ret;
    }
    o.oIsOnline = 1;
    o.oBusinessId = bid;
    return RESULT_OK;
  };
  auto addNotify = [&](COrder& o, bool&) -> DWORD {
    notify.InitNewOrder(o);
    notify.bid = bid;  // the notification list is per business
    notify.nFrom = name;
    notify.nDownload = 0;
    const DWORD ret = data->AddNotify(notify);
    if (ret != RESULT_OK) {
      __LogOutputA('e', kTag, this, fn, __LINE__, L"fail add notify:ret=%d,oid=%u", ret, o.id);
      // A missing notification does not fail the order: the callback still returns RESULT_OK, and
      // the id 0 passed on only ends up in the log line of MTX_ONLINE_RECV_ONLINE.
      notify.id = 0;
    } else {
      __LogOutputA('i', kTag, this, fn, __LINE__, L"success add notify:nid=%u,oid=%u", notify.id, o.id);
    }
    return RESULT_OK;
  };
  DWORD ret = book->StoreOnlineOrderNotice(order, prepare, addNotify);
  if (ret != RESULT_OK) return ret;

  if (stored.id != 0) {
    // An order already visible has been downloaded, so a repeated notice is answered with success
    // and posts no event.
    if (stored.oHidden == 0) {
      __LogOutputA('i', kTag, this, fn, __LINE__, L"order already exist:oid=%u,onum=%s", stored.id,
                   order.oNumber.GetString());
      return RESULT_OK;
    }
    // Stored but never downloaded (the tries ran out, or the till stopped
    // meanwhile): the repeated notice starts the download again.
    __LogOutputA('i', kTag, this, fn, __LINE__, L"order not yet downloaded:oid=%u,onum=%s", stored.id,
                 order.oNumber.GetString());
    CNotify known;
    known.oid = stored.id;
    known.m_ullMask = NotifyCol::id;
    known.m_ullWhere = NotifyCol::oid;
    // The notification is looked up by its order. If none is found the id is 0 and the download
    // starts all the same, since the download itself needs just the order id.
    if (data->GetNotify(known) != RESULT_OK) known.id = 0;
    if (CMyOrderManager* orders = CMyOrderManager::GetInstance())
      return orders->NotifyRecvOnlineOrder(known.id, stored.id);
    return RESULT_INTERNAL_ERROR;
  }

  CMyOrderManager* orders = CMyOrderManager::GetInstance();
  // The order is already stored and hidden at this point, so a later notice with the same number
  // takes the branch above and asks for the download again.
  if (orders == nullptr) {
    __LogOutputA('e', kTag, this, fn, __LINE__, L"no online order manager:oid=%u", order.id);
    return RESULT_INTERNAL_ERROR;
  }
  return orders->NotifyRecvOnlineOrder(notify.id, order.id);
}
