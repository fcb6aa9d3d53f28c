/*
 * Takes a call on the demo shop through one door, Answer, and holds the bookkeeping its handlers
 * share. ShopRoutes ties a path to a handler; Answer locks the mutex, counts the call, applies a
 * planned failure or a token refusal, runs the handler and has a change written to the state file.
 * Handlers find or add records and stamp what they change, and a list compares those stamps with
 * the caller's mark to send only what is newer. The lock is held throughout and is not recursive,
 * so a handler must not take it again.
 */
#include "testing/fake_cloud/demo_shop_state.h"

#include <algorithm>
#include <ctime>

#include "testing/fake_cloud/demo_data.h"
#include "testing/fake_cloud/demo_json.h"

namespace pelk::testing::demo {

const std::vector<Route>& ShopRoutes() {
  // Built once, on the first call. Only the password grant is unguarded, since a caller has no
  // token before it. Both wallets' reverse paths lead to the same handler.
  static const std::vector<Route> routes = {
      {"POST", "/oauth/pwd", false, &ShopState::Grant},
      {"GET", "/business/queryinfo", true, &ShopState::Business},
      {"GET", "/employee/list", true, &ShopState::ListEmployees},
      {"POST", "/station/list", true, &ShopState::ListStations},
      {"POST", "/station/add", true, &ShopState::AddStation},
      {"POST", "/station/set", true, &ShopState::SetStation},
      {"POST", "/cashier/list", true, &ShopState::ListCashiers},
      {"POST", "/cashier/get", true, &ShopState::GetCashier},
      {"POST", "/cashier/add", true, &ShopState::AddCashier},
      {"POST", "/cashier/set", true, &ShopState::SetCashier},
      {"POST", "/room/list", true, &ShopState::ListRooms},
      {"POST", "/printer/list", true, &ShopState::ListPrinters},
      {"POST", "/dc/list", true, &ShopState::ListDeliveryCompanies},
      {"POST", "/product/list", true, &ShopState::ListProducts},
      {"POST", "/cat/list", true, &ShopState::ListCategories},
      {"POST", "/stock/list", true, &ShopState::ListStock},
      {"POST", "/stock/upload", true, &ShopState::UploadStock},
      {"POST", "/psa/list", true, &ShopState::ListAllocations},
      {"POST", "/customer/list", true, &ShopState::ListMembers},
      {"POST", "/customer/get", true, &ShopState::GetMember},
      {"POST", "/order/add", true, &ShopState::AddOrder},
      {"POST", "/order/update", true, &ShopState::UpdateOrder},
      {"POST", "/order/get", true, &ShopState::GetOrder},
      {"POST", "/order/cancel", true, &ShopState::CancelOrder},
      {"POST", "/customer/add", true, &ShopState::AddMember},
      {"POST", "/cashpay", true, &ShopState::CashPay},
      {"POST", "/cpay", true, &ShopState::CustomerPay},
      {"POST", "/wxpay/mpay", true, &ShopState::WxMicroPay},
      {"POST", "/wxpay/query", true, &ShopState::WxQuery},
      {"POST", "/wxpay/reverse", true, &ShopState::WalletReverse},
      {"POST", "/wxpay/nativeprepay", true, &ShopState::WxNativePrepay},
      {"POST", "/alipay/barpay", true, &ShopState::AlipayBarPay},
      {"POST", "/alipay/query", true, &ShopState::AlipayQuery},
      {"POST", "/alipay/reverse", true, &ShopState::WalletReverse},
      {"POST", "/ptpay", true, &ShopState::PointPay},
      {"POST", "/ccpay", true, &ShopState::VoucherPay},
      {"POST", "/cardpay", true, &ShopState::CouponPay},
      {"POST", "/ccard/list", true, &ShopState::ListCards},
      {"POST", "/ccard/consume", true, &ShopState::ConsumeCard},
      {"POST", "/pt/add", true, &ShopState::AddPoints},
      {"POST", "/pt/reduce", true, &ShopState::ReducePoints},
      {"POST", "/order/paidstat", true, &ShopState::PaidStatus},
      {"POST", "/order/list", true, &ShopState::ListOrders},
      {"POST", "/order/delivery", true, &ShopState::DeliverOrder},
      {"POST", "/op/stockout", true, &ShopState::OrderStockout},
      {"POST", "/op/storepickup", true, &ShopState::OrderStorePickup},
      {"POST", "/cr/add", true, &ShopState::AddRechargeOrder},
      {"POST", "/product/gps", true, &ShopState::PriceAndStock},
      {"POST", "/psa/rcv", true, &ShopState::ConfirmAllocation},
      {"POST", "/psa/batchrcv", true, &ShopState::ConfirmAllocations},
      {"POST", "/printer/set", true, &ShopState::SetPrinter},
  };
  return routes;
}

ShopState::ShopState(const DemoShopOptions& options)
    : pageSize_(std::max(1, options.pageSize)),
      messageServer_(options.messageServer),
      printOnline_(options.printOnline),
      lastStamp_(static_cast<long>(std::time(nullptr))),
      stateFile_(options.stateFile) {
  // The fresh shop comes first because Load may find no file, or a file without some of the lists,
  // and then leaves these in place. It must be complete before Load, which also reads data.printer
  // to give saved cashiers this run's printer.
  data = MakeShopData(options.businessUser, options.businessPassword, options.printer, lastStamp_);
  for (Record& cashier : data.cashiers) GiveChatAccount(cashier.json);
  Load();
}

ScriptedReply ShopState::Answer(const Route& route, const RecordedRequest& request) {
  std::lock_guard<std::mutex> lock(mutex);
  // Counted before the checks below, so failed and refused calls are in the number too.
  ++requests[route.path];
  // A count of 2 fails the next two calls on this path and lets the third through. This comes
  // before the token check, so the planned error is sent even to a caller whose token has expired.
  if (auto it = failures.find(route.path); it != failures.end() && it->second.count > 0) {
    --it->second.count;
    return ErrorReply(it->second.code, it->second.message);
  }
  if (route.guarded) {
    const int refusal = tokens.Check(request.QueryValue("access_token"));
    if (refusal == 10012) return ErrorReply(refusal, "无效的身份");
    if (refusal != 0) return ErrorReply(refusal, "访问句柄已经过期");
  }
  ScriptedReply reply = (this->*route.answer)(request);
  // Still under the lock and before the reply goes out, so the file is written from a state no
  // other call is changing. After a failed write the change stays marked, and the next call to get
  // this far tries again, even one that only reads.
  SaveIfChanged();
  return reply;
}

long ShopState::Stamp() {
  // With the last stamp at 1000 and the clock also at 1000 this gives 1001, and another change in
  // that second gives 1002; once the clock reads 1010 it gives 1010. A clock set back just counts
  // on from the last stamp.
  lastStamp_ = std::max(static_cast<long>(std::time(nullptr)), lastStamp_ + 1);
  changed_ = true;
  return lastStamp_;
}

std::vector<Json::Value> ShopState::Changed(const RecordedRequest& request,
                                            const std::vector<Record>& records) const {
  const std::string from =
      request.method == "GET" ? request.QueryValue("fromdate") : FormText(request, "fromdate");
  const long mark = NumberOf(from);
  std::vector<Json::Value> items;
  // Strictly newer: a mark of 1000 gets a record stamped 1001, a mark of 1001 does not. This
  // relies on Stamp never giving the same value twice.
  for (const Record& record : records)
    if (record.updatedAt > mark) items.push_back(record.json);
  return items;
}

ScriptedReply ShopState::Page(const RecordedRequest& request, const char* key,
                              const std::vector<Json::Value>& items) const {
  const std::string page = request.method == "GET" ? request.QueryValue("page") : FormText(request, "page");
  // The mark is the shop's last stamp, not the newest among the items. No change can come between
  // collecting the items and this line while Answer holds the lock, and a later change is stamped
  // higher.
  return JsonReply(ListPage(key, items, NumberOf(page, 1), pageSize_, lastStamp_));
}

Record* ShopState::Find(std::vector<Record>& records, const char* key, const std::string& value) {
  // The first match wins. The pointer leads into the vector, so it must not be used after a record
  // is added to the same list.
  for (Record& record : records)
    if (TextOf(record.json, key) == value) return &record;
  return nullptr;
}

Record& ShopState::AddRecord(std::vector<Record>& records) {
  Json::UInt id = 0;
  // One above the highest id in use: 1, 2 and 7 give 8, and an empty list gives 1.
  for (const Record& record : records) id = std::max(id, record.json["id"].asUInt());
  Json::Value json(Json::objectValue);
  json["id"] = id + 1;
  // The stamp is left at 0, so the caller must set it with Stamp, or a list asked from any later
  // mark leaves the record out and the state is not marked for saving.
  records.push_back(Record{json, 0, true});
  return records.back();
}

}  // namespace pelk::testing::demo
