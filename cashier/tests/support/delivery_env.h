// Orders to ship, for the tests of the delivery dialogs: a till whose clerk
// holds a cloud token (PayTill), two courier companies, paid online orders
// with a delivery type and readers of the delivery rows. The cloud's
// "/order/delivery" is scripted through PayCloud (kDeliveryPath, Delivered).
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
