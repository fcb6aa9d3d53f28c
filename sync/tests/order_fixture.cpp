/*
 * Fills a test database with one shop, reads its rows back for checks and builds the JSON that
 * order tests compare or reply with. The constructor stores rows in order of need: the cashier
 * takes the station's id, the card the member's, and the order the ids of saler, cashier, station
 * and member. Tests then change the data through tasks or Exec and call the row readers, which
 * query the database again, so they see what was stored and not what the constructor held.
 */
#include "sync/tests/order_fixture.h"

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/writer.h>

#include <memory>

#include "data/order_columns.h"
#include "data/records/cashier.h"
#include "data/records/product.h"
#include "data/records/station.h"
#include "data/records/user.h"
#include "data/tests/stored_rows.h"
#include "sync/calls/json_body.h"
#include "sync/orders/order_task.h"

namespace pelk::synctest {

// A failed add is reported by EXPECT and the constructor goes on; GoogleTest's ASSERT macros
// return from the function and cannot be used in a constructor.
OrderFixture::OrderFixture(SyncEnv& e) : env(e) {
  CDataManager& data = env.Data();
  uid = env.AddUser(L"boss", L"pw", L"good", 0);
  bid = env.AddCurrentBusiness(L"shop", uid);

  CUser saler;
  saler.uBusinessId = bid;
  saler.uUsername = L"clerk";
  saler.uGuid = L"U-SALER";
  saler.uEmployeeNumber = L"E07";
  // The JSON test expects the saler's name as 李四, this field first and the last name after it.
  saler.uFirstName = L"李";
  saler.uLastName = L"四";
  saler.m_ullMask = UserCol::uUsername | UserCol::uGuid | UserCol::uEmployeeNumber | UserCol::uFirstName |
                    UserCol::uLastName | UserCol::uBusinessId;
  EXPECT_EQ(data.AddUser(saler), 0u);
  salerId = saler.id;

  CStation station;
  station.sBusinessId = bid;
  station.sGuid = L"S-1";
  station.sDisplay = L"本店";
  station.m_ullMask = StationCol::sBusinessId | StationCol::sGuid | StationCol::sDisplay;
  EXPECT_EQ(data.AddStation(station), 0u);
  stationId = station.id;

  CCashier cashier;
  cashier.cGuid = L"C-1";
  cashier.cNumber = L"001";
  // The mask names columns, not values, so it may stand before the two fields set below it, as
  // long as both are set before AddCashier.
  cashier.m_ullMask =
      CashierCol::cGuid | CashierCol::cNumber | CashierCol::cBusinessId | CashierCol::cStationId;
  cashier.cBusinessId = bid;
  cashier.cStationId = stationId;
  EXPECT_EQ(data.AddCashier(cashier), 0u);
  cashierId = cashier.id;

  CCustomer member;
  member.bcBusinessId = bid;
  member.bcNumber = L"M001";
  member.bcGuid = L"CU-1";
  member.bcDisplay = L"张三";
  member.bcMobile = L"13800000000";
  member.bcAmount = 10000;
  member.bcPoint = 50;
  member.m_ullMask = CustomerCol::bcBusinessId | CustomerCol::bcNumber | CustomerCol::bcGuid |
                     CustomerCol::bcDisplay | CustomerCol::bcMobile | CustomerCol::bcAmount |
                     CustomerCol::bcPoint;
  EXPECT_EQ(data.AddCustomer(member), 0u);
  memberId = member.id;

  CCustomerCard card;
  card.ccBusinessId = bid;
  card.ccCustomerId = memberId;
  card.ccCode = L"CP-1";
  card.ccUsable = 1;
  card.ccCardId = 1;
  card.m_ullMask = CustomerCardCol::ccBusinessId | CustomerCardCol::ccCardId | CustomerCardCol::ccCustomerId |
                   CustomerCardCol::ccCode | CustomerCardCol::ccStatus | CustomerCardCol::ccUsable;
  EXPECT_EQ(data.AddCustomerCard(card), 0u);

  // Both tuples must deduce one type for the braced list to compile, so both prices carry the u
  // suffix.
  for (const auto& [guid, name, price] :
       {std::tuple{L"P-1", L"咖啡", 1200u}, std::tuple{L"P-2", L"蛋糕", 600u}}) {
    CProduct product;
    product.pBusinessId = bid;
    product.pGuid = guid;
    product.pName = name;
    product.pPrice = price;
    product.m_ullMask = ProductCol::pBusinessId | ProductCol::pGuid | ProductCol::pName | ProductCol::pPrice;
    EXPECT_EQ(data.AddProduct(product), 0u);
  }

  COrder order;
  order.oBusinessId = bid;
  order.oGuid = L"O-GUID-1";
  order.oNumber = L"N0001";
  order.oSalerId = salerId;
  order.oCashierId = cashierId;
  order.oStationId = stationId;
  order.oStationGuid = L"S-1";
  order.oCustomerId = memberId;
  order.oCustomerNumber = L"M001";
  order.oStatus = L"NEW";
  order.oSubject = L"咖啡等";
  // The sum of the two lines: 2 x 1200 + 1 x 600 = 3000.
  order.oProductPrice = 3000;
  order.oPrice = 3000;
  order.oCommitAt = 1700000000;  // 2023-11-14 22:13:20 UTC
  order.oModify = 1;
  order.oCancelable = 1;
  COrderProduct line;
  line.opBusinessId = bid;
  line.opGuid = L"L-1";
  line.opProductGuid = L"P-1";
  line.opName = L"咖啡";
  line.opCount = 2;
  line.opProductPrice = 1200;
  line.opPrice = 1200;
  line.opTotalPrice = 2400;
  line.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
  order.AddOrderProduct(line);
  // The same object serves for the second line: what is not set again, such as the mask and the
  // business id, carries over.
  line.opGuid = L"L-2";
  line.opProductGuid = L"P-2";
  line.opName = L"蛋糕";
  line.opCount = 1;
  line.opProductPrice = 600;
  line.opPrice = 600;
  line.opTotalPrice = 600;
  order.AddOrderProduct(line);
  order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
  EXPECT_EQ(data.AddOrderEx(order), 0u);
  orderId = order.id;
}

// n goes into the GUID and number of the order and the GUID of its line, so use a different n for
// each order in a shop. No saler, cashier, station or member is linked, which the JSON test needs
// for its empty saler name.
UINT OrderFixture::AddOrder(int n, int online, int temp, int modify, UINT rid) {
  COrder order;
  order.oBusinessId = bid;
  order.oGuid.Format(L"O-%d", n);
  order.oNumber.Format(L"N%d", n);
  order.oIsOnline = online;
  order.oIsTemp = temp;
  order.oRid = rid;
  order.oPrice = 100;
  COrderProduct line;
  line.opBusinessId = bid;
  line.opGuid.Format(L"L-%d", n);
  line.opProductGuid = L"P-1";
  line.opCount = 1;
  line.opPrice = 100;
  line.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
  order.AddOrderProduct(line);
  order.oModify = modify;  // adding a line marks the order changed
  order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
  EXPECT_EQ(env.Data().AddOrderEx(order), 0u);
  return order.id;
}

COrder OrderFixture::Order(UINT id) { return pelk::datatest::StoredOrder(env.Data(), id); }

std::vector<COrderProduct> OrderFixture::Lines(UINT id) {
  return pelk::datatest::StoredLines(env.Data(), id);
}

std::vector<CPayment> OrderFixture::Payments(UINT id) {
  std::vector<CPayment> rows;
  CPayment filter;
  filter.pOrderId = id;
  filter.m_ullMask = PaymentCol::kAll;
  filter.m_ullWhere = PaymentCol::pOrderId;
  // A query that does not start gives an empty list, the same as an order without payments, so a
  // test that expects none cannot tell the two apart.
  CDBSmartQuery* query = env.Data().StartGetPayment(filter, 0, 0, nullptr, PaymentCol::id, 1);
  CPayment row;
  row.m_ullMask = PaymentCol::kAll;
  while (query && env.Data().GetNextPayment(query, row)) rows.push_back(row);
  if (query) env.Data().EndQuery(query);
  return rows;
}

// Besides the id, the four masked columns are read; a test must not compare the others, such as
// the display name.
CCustomer OrderFixture::Member() {
  CCustomer member;
  member.id = memberId;
  member.m_ullMask =
      CustomerCol::bcNumber | CustomerCol::bcGuid | CustomerCol::bcAmount | CustomerCol::bcPoint;
  member.m_ullWhere = CustomerCol::id;
  EXPECT_EQ(env.Data().GetCustomer(member), 0u);
  return member;
}

CCustomerCard OrderFixture::Card() {
  CCustomerCard card;
  card.ccCode = L"CP-1";
  card.m_ullMask = CustomerCardCol::ccCode | CustomerCardCol::ccStatus | CustomerCardCol::ccUsable |
                   CustomerCardCol::ccIsConsume;
  card.m_ullWhere = CustomerCardCol::ccCode;
  EXPECT_EQ(env.Data().GetCustomerCard(card), 0u);
  return card;
}

void OrderFixture::Exec(const wchar_t* sql) { EXPECT_EQ(env.Data().ExecSQL(sql), 0u) << "sql"; }

Json::Value ParseJson(const std::string& text) {
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  // A fresh null value is returned on failure, because root may already hold the part parsed
  // before the error.
  if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return Json::Value();
  return root;
}

// jsoncpp keeps object members sorted by name, so the member order and spacing of a literal do not
// matter, while the order inside arrays does.
std::string Canonical(const std::string& text) { return PelkCompactJson(ParseJson(text)); }

// A field missing from the sent order comes back as null. With an errCode other than 0 the reply
// carries the message and no order.
std::string EchoOrderReply(const std::string& body, unsigned rid, int errCode) {
  const Json::Value sent = ParseJson(body);
  Json::Value order(Json::objectValue);
  order["id"] = rid;
  order["guid"] = sent["guid"];
  order["number"] = sent["number"];
  order["isOnline"] = sent["isOnline"];
  Json::Value reply(Json::objectValue);
  reply["errCode"] = errCode;
  reply["errMsg"] = errCode ? "订单已存在" : "ok";
  if (!errCode) reply["order"] = order;
  return PelkCompactJson(reply);
}

}  // namespace pelk::synctest
