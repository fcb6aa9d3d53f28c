// Orders to ship, for the tests of the delivery dialogs: a till whose clerk
// holds a cloud token (PayTill), two courier companies, paid online orders
// with a delivery type, the shared fake cloud's "/order/delivery" answered
// from a script (an answer may be held until released), and readers of the
// delivery rows.
//
//   companies  "顺丰速运" (SF), "中通快递" (ZTO), in that order
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cashier/tests/support/pay_cloud.h"
#include "data/records/delivery.h"
#include "data/records/order.h"

namespace Json {
class Value;
}

namespace cashier::tilltest {

inline constexpr char kDeliveryPath[] = "/order/delivery";

struct DeliveryAnswer {
  std::string json;   // empty: the connection drops
  bool held = false;  // no answer until DeliveryCloud::Release
};

// "/order/delivery" of the shared fake cloud while it lives: the script's
// answers in turn, then a refusal.
class DeliveryCloud {
 public:
  DeliveryCloud();
  ~DeliveryCloud();  // releases what is held and removes the route
  DeliveryCloud(const DeliveryCloud&) = delete;
  DeliveryCloud& operator=(const DeliveryCloud&) = delete;

  void Script(std::vector<DeliveryAnswer> answers);
  void Release();
  int HeldNow() const;
  // The JSON bodies received so far.
  std::vector<Json::Value> Bodies() const;

  // The order delivered; the cloud's id for the delivery record when not 0.
  // The order's number is the one the request sent.
  static DeliveryAnswer Delivered(UINT deliveryRid = 0);
  static DeliveryAnswer Refused(int serverCode, const std::string& text);
  static DeliveryAnswer Held(DeliveryAnswer answer);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

class DeliveryTill {
 public:
  DeliveryTill();
  bool Ready() const { return ready_; }
  CDataManager& Data() { return pay_.Data(); }
  UINT Company(int i) const { return companies_[i]; }

  // A paid online order of one cola with the delivery type (after log-in).
  COrder SeedOrder(LPCWSTR deliveryType);
  COrder ReadOrder(UINT oid) { return pay_.LoadOrder(oid); }
  // The pelkDelivery rows of the order, oldest first.
  std::vector<CDelivery> Deliveries(UINT oid);

 private:
  PayTill pay_;
  UINT companies_[2] = {};
  bool ready_ = false;
};

}  // namespace cashier::tilltest
