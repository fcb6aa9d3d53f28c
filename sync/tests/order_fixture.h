// A small shop for the order and payment tests: the current business, a cloud
// user with a valid token, a saler, a station, a cashier, one member with one
// coupon card, two products, and one unsent offline order with two lines.
#pragma once

#include <json/value.h>

#include <string>
#include <vector>

#include "data/records/customer.h"
#include "data/records/customer_card.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/records/payment.h"
#include "sync/tests/sync_test_env.h"

namespace pelk::synctest {

struct OrderFixture {
  UINT bid = 0;
  UINT uid = 0;  // the token's user
  UINT salerId = 0;
  UINT stationId = 0;
  UINT cashierId = 0;
  UINT memberId = 0;
  UINT orderId = 0;

  explicit OrderFixture(SyncEnv& env);

  // A further offline order "O-<n>" / "N<n>" with one line, its flags as given.
  UINT AddOrder(int n, int online, int temp, int modify, UINT rid = 0);

  COrder Order(UINT id);
  std::vector<COrderProduct> Lines(UINT orderId);
  std::vector<CPayment> Payments(UINT orderId);
  CCustomer Member();
  CCustomerCard Card();
  // SQL run on the test's connection (triggers that make a write fail).
  void Exec(const wchar_t* sql);

  SyncEnv& env;
};

// Parses JSON text (null on failure).
Json::Value ParseJson(const std::string& text);
// Compact text of JSON text, so a literal compares with what a task wrote.
std::string Canonical(const std::string& text);
// The reply the fake cloud gives an order call: the sent order back with a cloud id.
std::string EchoOrderReply(const std::string& body, unsigned rid, int errCode = 0);

}  // namespace pelk::synctest
