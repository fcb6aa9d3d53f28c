// The demo shop's state and its answer to each route. One mutex covers all
// of it: the fake cloud runs the handlers on its server threads.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "testing/fake_cloud/demo_records.h"
#include "testing/fake_cloud/demo_shop.h"
#include "testing/fake_cloud/demo_tokens.h"
#include "testing/fake_cloud/recorded_request.h"
#include "testing/fake_cloud/scripted_reply.h"

namespace pelk::testing::demo {

class ShopState;

// One route the shop answers; guarded routes need an access token in force.
struct Route {
  const char* method;
  const char* path;
  bool guarded;
  ScriptedReply (ShopState::*answer)(const RecordedRequest&);
};

const std::vector<Route>& ShopRoutes();

class ShopState {
 public:
  explicit ShopState(const DemoShopOptions& options);

  // Counts the call, applies a planned failure and the token check, then
  // answers it; all under the mutex.
  ScriptedReply Answer(const Route& route, const RecordedRequest& request);

  mutable std::mutex mutex;
  ShopData data;
  TokenBook tokens;
  std::map<std::string, int> requests;
  struct Failure {
    int count = 0;
    int code = 0;
    std::string message;
  };
  std::map<std::string, Failure> failures;
  // Orders the cloud will not take, by number: every add or update of one is
  // refused with its code and message.
  std::map<std::string, Failure> refusedOrders;
  // Member card recharges paid in cash.
  std::vector<DemoRecharge> recharges;
  // WeChat and Alipay pay calls still to answer "the customer has not decided yet".
  int wxUndecided = 0;

  // The answers, one a route (the files demo_*_routes.cpp).
  ScriptedReply Grant(const RecordedRequest& request);
  ScriptedReply Business(const RecordedRequest& request);
  ScriptedReply ListEmployees(const RecordedRequest& request);
  ScriptedReply ListStations(const RecordedRequest& request);
  ScriptedReply AddStation(const RecordedRequest& request);
  ScriptedReply SetStation(const RecordedRequest& request);
  ScriptedReply ListCashiers(const RecordedRequest& request);
  ScriptedReply GetCashier(const RecordedRequest& request);
  ScriptedReply AddCashier(const RecordedRequest& request);
  ScriptedReply SetCashier(const RecordedRequest& request);
  ScriptedReply ListRooms(const RecordedRequest& request);
  ScriptedReply ListPrinters(const RecordedRequest& request);
  ScriptedReply ListDeliveryCompanies(const RecordedRequest& request);
  ScriptedReply ListProducts(const RecordedRequest& request);
  ScriptedReply ListCategories(const RecordedRequest& request);
  ScriptedReply ListStock(const RecordedRequest& request);
  ScriptedReply UploadStock(const RecordedRequest& request);
  ScriptedReply ListAllocations(const RecordedRequest& request);
  ScriptedReply ListMembers(const RecordedRequest& request);
  ScriptedReply GetMember(const RecordedRequest& request);
  std::optional<ScriptedReply> Refusal(const Json::Value& sent) const;
  ScriptedReply AddOrder(const RecordedRequest& request);
  ScriptedReply UpdateOrder(const RecordedRequest& request);
  ScriptedReply GetOrder(const RecordedRequest& request);
  ScriptedReply CancelOrder(const RecordedRequest& request);

  // Online (demo_online_routes.cpp): the chat number a cashier logs in with
  // when the shop has a message server and whether it prints online orders as
  // they come, and an order placed online (null when refused).
  void GiveChatAccount(Json::Value& cashier) const;
  const Record* PlaceOnlineOrder(const DemoOnlineOrder& order);
  ScriptedReply AddMember(const RecordedRequest& request);
  ScriptedReply CashPay(const RecordedRequest& request);
  ScriptedReply CustomerPay(const RecordedRequest& request);
  ScriptedReply WxMicroPay(const RecordedRequest& request);
  ScriptedReply WxQuery(const RecordedRequest& request);
  ScriptedReply AlipayBarPay(const RecordedRequest& request);
  ScriptedReply AlipayQuery(const RecordedRequest& request);
  ScriptedReply WalletReverse(const RecordedRequest& request);
  ScriptedReply WxNativePrepay(const RecordedRequest& request);
  ScriptedReply PointPay(const RecordedRequest& request);
  ScriptedReply VoucherPay(const RecordedRequest& request);
  ScriptedReply CouponPay(const RecordedRequest& request);
  // Cards and points (demo_card_routes.cpp).
  ScriptedReply ListCards(const RecordedRequest& request);
  ScriptedReply ConsumeCard(const RecordedRequest& request);
  ScriptedReply AddPoints(const RecordedRequest& request);
  ScriptedReply ReducePoints(const RecordedRequest& request);
  // Orders paid, listed, shipped, made ready, sent to the pick-up point; recharge orders.
  ScriptedReply PaidStatus(const RecordedRequest& request);
  ScriptedReply ListOrders(const RecordedRequest& request);
  ScriptedReply DeliverOrder(const RecordedRequest& request);
  ScriptedReply OrderStockout(const RecordedRequest& request);
  ScriptedReply OrderStorePickup(const RecordedRequest& request);
  ScriptedReply AddRechargeOrder(const RecordedRequest& request);
  // A member's price and a region's stock; deliveries of stock confirmed one by one or together.
  ScriptedReply PriceAndStock(const RecordedRequest& request);
  ScriptedReply ConfirmAllocation(const RecordedRequest& request);
  ScriptedReply ConfirmAllocations(const RecordedRequest& request);
  ScriptedReply SetPrinter(const RecordedRequest& request);

  // The member a card number or mobile names, or null; and the balance the pay and points replies carry.
  static Record* MemberByCard(std::vector<Record>& members, const std::string& card);
  static Json::Value BalanceOf(const Json::Value& member);

  // The shop's state file (DemoShopOptions::stateFile): read at the start, written after every change.
  // Throws std::runtime_error for a file that cannot be read back.
  void Load();
  void SaveIfChanged();

  // The time a change is stamped with: the clock's second, but always after
  // every earlier stamp, so a list asked "fromdate" the last mark misses no change.
  long Stamp();
  // The records changed after the request's "fromdate" (a form field, or in
  // the query of a GET list), as the cloud sends them.
  std::vector<Json::Value> Changed(const RecordedRequest& request, const std::vector<Record>& records) const;
  // The request's "page" of items under key, marked with the last stamp.
  ScriptedReply Page(const RecordedRequest& request, const char* key,
                     const std::vector<Json::Value>& items) const;
  // The record whose member key is the text value, or null.
  static Record* Find(std::vector<Record>& records, const char* key, const std::string& value);
  // A record the cloud makes: the next "id" of its kind, marked as added.
  static Record& AddRecord(std::vector<Record>& records);

 private:
  // A WeChat or Alipay pay or query: undecided while asked to be, else booked once.
  ScriptedReply WalletAnswer(const RecordedRequest& request, const char* method);
  // A voucher or coupon given as payment; a card used once.
  ScriptedReply CardPayment(const RecordedRequest& request, const char* method);
  void UseCard(Record& card);
  // Points added (sign 1) or taken off (-1).
  ScriptedReply ChangePoints(const RecordedRequest& request, int sign);
  // An order moved on by the till: its status and the time of the step.
  ScriptedReply MoveOrder(const RecordedRequest& request, const char* status, const char* stamp);
  // An allocation received: its answer as the confirmations carry it ("errCode", "allocation", "addStock").
  Json::Value ReceiveAllocation(Record& allocation);
  Record* FindAllocation(Json::UInt id);
  // The order the cloud holds of that GUID or, for a wallet's call that carries the number alone, of
  // that number; null when it holds none.
  Record* HeldOrder(const std::string& guid, const std::string& number);
  // A payment taken on the order a call carries ("guid", "number" and what else the call sends of it),
  // which is added when the cloud does not hold it: listed once in the order's "payments", its paid
  // state grown. The reply's "payment" and "order" (the cloud's id).
  Json::Value BookPayment(const Json::Value& carried, const std::string& method, long fee);
  // The reply of a payment the order of that number holds: the one of that number, or with no number
  // the last of that method; none when it holds no such payment.
  std::optional<Json::Value> TakenPayment(const std::string& orderNumber, const std::string& method,
                                          const std::string& number);
  // An upload of an order merged into stored (before: as it was): the payments the cloud took stay
  // listed, the till's own are listed beside them, and money the cloud took that the till has not
  // heard of is paid all the same.
  static void KeepTakenPayments(Json::Value& stored, const Json::Value& before, const Json::Value& sent);
  // A till's upload of the order merged into the one held, keeping what the cloud took.
  void MergeUpload(Record& order, const Json::Value& sent);

  int pageSize_;
  bool messageServer_;
  bool printOnline_;
  long lastStamp_ = 0;
  std::string stateFile_;
  bool changed_ = false;     // since the state file was last written
  unsigned deliveries_ = 0;  // deliveries the cloud recorded, for their ids
  // A wallet payment asked for: by the order's number (the wallet's trade number), the wallet and the
  // customer's pay code; its fee, and the number of the payment booked once the customer decided
  // (empty until then). Closed: reversed before it was decided.
  struct WalletTrade {
    std::string order;
    std::string method;
    std::string code;
    long fee = 0;
    std::string payment;
    bool closed = false;
  };
  std::vector<WalletTrade> walletTrades_;
};

}  // namespace pelk::testing::demo
