// Orders and their lines: names, subject, payments and prices in memory;
// saving, reloading, listing and deleting with the lines on both back ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/order_columns.h"
#include "data/order_query_condition.h"
#include "data/records/all_records.h"
#include "data/records/product_attribute_selector.h"
#include "data/tests/stored_rows.h"
#include "data/tests/trading_test_env.h"
#include "database/smart_query.h"
#include "platform/afx/collections.h"

using pelk::datatest::Backend;
using pelk::datatest::ExecSql;
using pelk::datatest::ExpectSameRows;
using pelk::datatest::OrderTableRows;
using pelk::datatest::ReadOrderTableRows;
using pelk::datatest::TradingTest;

namespace {

// Builds an unsaved line whose total follows from its price: Line(L"Tea", 2500, 2) has an
// opTotalPrice of 5000. The business id must not be 0, which would be written as NULL into a NOT
// NULL column.
COrderProduct Line(LPCTSTR name, UINT price, UINT count, LPCTSTR attribute = L"") {
  COrderProduct line;
  line.opBusinessId = 1;
  line.opName = name;
  line.opAttribute = attribute;
  line.opPrice = line.opProductPrice = price;
  line.opCount = count;
  line.opTotalPrice = price * count;
  line.MakeGuid();
  // Everything but the row id and the order id: a new line writes its order itself.
  line.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id & ~OrderProductCol::opOrderId;
  return line;
}

// A payment in memory only. The fixed id 7 is what PaymentMethodBuckets expects to find in
// oPaymentId.
CPayment Pay(LPCTSTR method, UINT fee) {
  CPayment payment;
  payment.id = 7;
  payment.pMethod = method;
  payment.pTotalFee = fee;
  return payment;
}

// Codes are matched without regard to case, as wait_pay shows. An unknown code gives number 0, and
// then the two name functions differ: the order reads as a new order, the line as "other".
TEST(OrderRecordTest, StatusNamesAndNumbers) {
  struct Case {
    LPCTSTR code;
    int number;
    LPCTSTR orderName;
    LPCTSTR lineName;
  } cases[] = {
      {L"COMPLETE", 7, L"已完成", L"已完成"},
      {L"wait_pay", 1, L"待付款", L"待付款"},
      {L"BDELETE", 9, L"商家取消", L"商家取消"},
      {L"LOST", 0, L"新订单", L"其他"},
  };
  for (const Case& c : cases) {
    COrder order;
    order.oStatus = c.code;
    CString text;
    EXPECT_EQ(c.number, order.GetIntStatus()) << c.code;
    EXPECT_STREQ(c.orderName, order.GetStatusName(text)) << c.code;
    EXPECT_STREQ(c.lineName, COrderProduct::GetStatusName(c.code, text)) << c.code;
  }
  CString text;
  EXPECT_STREQ(L"自提", COrder::GetDeliveryTypeName(L"storepickup", text));
  EXPECT_EQ(2, COrder::GetDeliveryTypeInt(L"INSTORE"));
  EXPECT_STREQ(L"其他", COrder::GetDeliveryTypeName(L"DRONE", text));
  EXPECT_STREQ(L"货到付款", COrder::GetPayKindName(L"ONDELIVERY", text));
}

// Without lines the subject falls back to the order number. With lines it joins each name and its
// attribute by commas, leaving out lines that have a parent.
TEST(OrderRecordTest, Subject) {
  COrder order;
  order.oNumber = L"1024";
  EXPECT_STREQ(L"订单1024", order.MakeSubject());

  order.AddOrderProduct(Line(L"Tea", 100, 1, L"Hot"));
  order.AddOrderProduct(Line(L"Cake", 100, 1));
  COrderProduct part = Line(L"Part", 0, 1);
  part.opParentId = 9;  // a set-meal part is named by its meal
  order.AddOrderProduct(part);
  EXPECT_STREQ(L"TeaHot,Cake", order.MakeSubject());

  // The lines have to go before the length check, or Tea and Cake would still lead the subject.
  order.ClearOrderProductList();
  const CString name(L'x', 30);
  for (int i = 0; i < 3; ++i) order.AddOrderProduct(Line(name, 1, 1));
  const CString subject = order.MakeSubject();
  // The joined names are cut at 64 characters and 等 is added: 30 + 1 + 30 + 1 + 2 makes 64, plus
  // one is 65.
  EXPECT_EQ(65, subject.GetLength());
  EXPECT_EQ(name + L"," + name + L"," + CString(L'x', 2) + L"等", subject);

  COrder recharge;
  recharge.oType = L"recharge";
  // Amounts are in hundredths, so 5000 reads as 50.00.
  recharge.oPrice = 5000;
  EXPECT_STREQ(L"会员卡充值50.00", recharge.MakeSubject());
  // A recharge keeps a subject that is already set, whereas the subject of an order with lines is
  // built anew on each call, as the second and third results above show.
  recharge.oSubject = L"kept";
  EXPECT_STREQ(L"kept", recharge.MakeSubject());
}

// The first 3000 of 5000 leaves the order unpaid with 2000 to go, yet already makes it
// non-cancelable and marks oStatus for writing. The second brings the total to 6000, which passes
// the price and moves the order and its line to WAIT_DELIVERY.
TEST(OrderRecordTest, TwoCashPaymentsPayInFull) {
  COrder order;
  order.oPrice = 5000;
  order.oStatus = L"WAIT_PAY";
  order.AddOrderProduct(Line(L"Tea", 2500, 2));  // lines in memory: nothing is read back

  order.UpdateOnPaid(Pay(L"CASH", 3000));
  EXPECT_EQ(0, order.oIsPaid);
  EXPECT_EQ(CString(L"WAIT_PAY"), order.oStatus);
  EXPECT_TRUE(order.m_ullMask & OrderCol::oStatus);
  EXPECT_EQ(0, order.oCancelable);
  EXPECT_EQ(CString(L"ONDELIVERY"), order.oPayKind);
  EXPECT_EQ(2000u, order.GetUnpaidAmount());

  order.UpdateOnPaid(Pay(L"CASH", 3000));
  EXPECT_EQ(1, order.oIsPaid);
  EXPECT_EQ(CString(L"WAIT_DELIVERY"), order.oStatus);
  EXPECT_EQ(6000u, order.oCashPaidAmount);
  // The paid amount is not capped at the price. An unsigned 5000 - 6000 would wrap to 4294966296,
  // so GetUnpaidAmount has to stop at 0.
  EXPECT_EQ(6000u, order.oPaidAmount);
  EXPECT_EQ(1, order.IsTotalPaid());
  // Overpaid: nothing is left to pay, not a wrapped amount.
  EXPECT_EQ(0u, order.GetUnpaidAmount());

  const COrderProduct* line = order.GetOrderProductList().GetHead();
  EXPECT_EQ(CString(L"WAIT_DELIVERY"), line->opStatus);
  EXPECT_EQ(1, line->opIsPaid);
  // The line is paid at its own total, 2 x 2500, and takes no share of the 1000 overpaid.
  EXPECT_EQ(5000u, line->opPaidAmount);
  EXPECT_EQ(2u, line->opPaidCount);
  // Paying also sets the line's where mask to its id, so that a later save updates this row alone.
  EXPECT_EQ(OrderProductCol::id, line->m_ullWhere);
}

// Each method adds to oPaidAmount and to at most one bucket. CASHCARDPAY belongs to the card
// bucket although it starts with CASH, so a prefix match would sort it wrongly.
TEST(OrderRecordTest, PaymentMethodBuckets) {
  struct Case {
    LPCTSTR method;
    UINT COrder::*bucket;  // null: only the total grows
    ULONGLONG bit;
  } cases[] = {
      {L"CASH", &COrder::oCashPaidAmount, OrderCol::oCashPaidAmount},
      {L"POS", &COrder::oCashPaidAmount, OrderCol::oCashPaidAmount},
      {L"TRANSFER", &COrder::oCashPaidAmount, OrderCol::oCashPaidAmount},
      {L"CUSTOMERPAY", &COrder::oCustomerPaidAmount, OrderCol::oCustomerPaidAmount},
      {L"WEIXIN", &COrder::oOnlinePaidAmount, OrderCol::oOnlinePaidAmount},
      {L"CARDPAY", &COrder::oCardPaidAmount, OrderCol::oCardPaidAmount},
      {L"CASHCARDPAY", &COrder::oCardPaidAmount, OrderCol::oCardPaidAmount},
      {L"ALIPAY", nullptr, 0},
      {L"POINTPAY", nullptr, 0},
  };
  const ULONGLONG buckets = OrderCol::oCashPaidAmount | OrderCol::oCustomerPaidAmount |
                            OrderCol::oOnlinePaidAmount | OrderCol::oCardPaidAmount;
  for (const Case& c : cases) {
    COrder order;
    // Far above the 700 paid, so the order stays partly paid and only the amounts are under test.
    order.oPrice = 10000;
    order.UpdateOnPaid(Pay(c.method, 700));
    EXPECT_EQ(700u, order.oPaidAmount) << c.method;
    EXPECT_EQ(CString(c.method), order.oPaidType) << c.method;
    EXPECT_EQ(7u, order.oPaymentId) << c.method;
    EXPECT_EQ(0u, order.oPointPaidAmount) << c.method;
    // Compares all four bucket bits at once, so a second column marked by mistake fails too.
    EXPECT_EQ(c.bit, order.m_ullMask & buckets) << c.method;
    // The sum shows an amount booked twice or into the wrong bucket, which a look at the expected
    // bucket alone would miss.
    const UINT inBuckets =
        order.oCashPaidAmount + order.oCustomerPaidAmount + order.oOnlinePaidAmount + order.oCardPaidAmount;
    EXPECT_EQ(c.bucket ? 700u : 0u, inBuckets) << c.method;
    if (c.bucket) {
      EXPECT_EQ(700u, order.*c.bucket) << c.method;
    }
  }
}

// The result tells whether a price changed, and count receives the number of items, not lines: 2 +
// 1 = 3 at first, 3 + 1 = 4 after the change.
TEST(OrderRecordTest, RecalcProductPrice) {
  COrder order;
  COrderProduct* a = order.AddOrderProduct(Line(L"A", 1000, 2));
  order.AddOrderProduct(Line(L"B", 500, 1));
  order.oProductPrice = order.oPrice = 2500;
  order.oPaidAmount = 2500;
  order.oIsPaid = 1;
  // The order's copy kept the full mask from Line; cleared here, it shows exactly which bits the
  // recalculation sets.
  a->m_ullMask = 0;
  UINT count = 0;
  EXPECT_EQ(0, order.RecalcProductPrice(count));  // nothing changed
  EXPECT_EQ(3u, count);
  EXPECT_EQ(0u, a->m_ullMask);

  a->opCount = 3;
  EXPECT_EQ(1, order.RecalcProductPrice(count));
  EXPECT_EQ(4u, count);
  EXPECT_EQ(3000u, a->opTotalPrice);
  EXPECT_EQ(OrderProductCol::opTotalPrice, a->m_ullMask);
  // 3 x 1000 + 500. The 2500 already paid no longer covers this, so the order goes back to unpaid
  // and WAIT_PAY.
  EXPECT_EQ(3500u, order.oPrice);
  EXPECT_EQ(0, order.oIsPaid);
  EXPECT_EQ(CString(L"WAIT_PAY"), order.oStatus);
  EXPECT_EQ(1, order.oModify);
}

// The flag stays 0 only if the order and the line both have ids and the line names this order. In
// the last case the order ids agree, 0 and 0, but an order without an id is not stored, so the
// line still counts as a change.
TEST(OrderRecordTest, OnlyANewLineMarksTheOrderChanged) {
  struct Case {
    const char* name;
    UINT orderId, lineId, lineOrderId;
    int modify;  // the flag afterwards, from 0 as stored
  } cases[] = {
      {"a line stored under the order (loading)", 7, 3, 7, 0},
      {"a new line", 7, 0, 7, 1},
      {"a line of another order", 7, 3, 8, 1},
      {"a line of an order not saved yet", 0, 3, 0, 1},
  };
  for (const Case& c : cases) {
    COrder order;
    order.id = c.orderId;
    COrderProduct line = Line(L"Tea", 100, 1);
    line.id = c.lineId;
    line.opOrderId = c.lineOrderId;
    order.AddOrderProduct(line);
    EXPECT_EQ(c.modify, order.oModify) << c.name;
  }
}

// AddOrderProduct stores a copy and returns a pointer to it, with its order pointer set; the
// caller's own line is not tied to the order.
TEST(OrderRecordTest, ListOwnershipAndCopies) {
  COrder order;
  order.m_ullMask = OrderCol::kAll;
  order.oNumber = L"N1";
  COrderProduct meal = Line(L"Meal", 3000, 1);
  meal.id = 5;
  COrderProduct* mealLine = order.AddOrderProduct(meal);
  EXPECT_EQ(meal.m_ullMask, mealLine->m_ullMask);  // the order's copy keeps the caller's masks
  EXPECT_EQ(&order, mealLine->order);
  EXPECT_EQ(1, order.oModify);
  COrderProduct part = Line(L"Part", 900, 1);
  // Takes the meal's id as parent and clears the prices, since the meal line already carries the
  // price of the whole set.
  part.InitMealSub(*mealLine);
  EXPECT_EQ(5u, part.opParentId);
  EXPECT_EQ(0u, part.opPrice + part.opTotalPrice + part.opProductPrice);
  EXPECT_EQ(CString(L"WAIT_PAY"), part.opStatus);
  order.AddOrderProduct(part);
  // Adding the same object twice gives two separate lines, three with the meal.
  order.AddOrderProduct(part);

  COrderProduct stranger;
  // A line that is not in the list is ignored: the count stays at 3.
  order.DeleteOrderProduct(&stranger);
  EXPECT_EQ(3, order.GetProductCount());
  // Removes both parts whose parent is 5 and keeps the meal line itself.
  order.DeleteMealSubOrderProduct(5);
  EXPECT_EQ(1, order.GetProductCount());

  // Copying an order takes its columns but neither its lines nor its mask, so a copy must get a
  // new mask before it can be saved. A payment copy does keep its mask.
  const COrder copy(order);
  EXPECT_EQ(0, copy.GetProductCount());
  EXPECT_EQ(0u, copy.m_ullMask);
  EXPECT_EQ(CString(L"N1"), copy.oNumber);
  CPayment payment;
  payment.m_ullMask = PaymentCol::kAll;
  const CPayment paymentCopy(payment);
  EXPECT_EQ(PaymentCol::kAll, paymentCopy.m_ullMask);
}

// Weights are in hundredths of the unit, so 1234 gives 12.34kg. A zero weight or a line without
// weighing yields an empty text.
TEST(OrderLineRecordTest, WeightAndProduct) {
  struct Case {
    int enable;
    UINT weights;
    LPCTSTR text;
  } cases[] = {{1, 1234, L"12.34kg"}, {1, 0, L""}, {0, 1234, L""}};
  for (const Case& c : cases) {
    COrderProduct line;
    line.opEnableWeight = c.enable;
    line.opWeights = c.weights;
    line.opWeightUnit = L"kg";
    // Starts filled, so the empty results prove that the old text is cleared and not just left
    // alone.
    CString text(L"old");
    EXPECT_STREQ(c.text, line.FormatWeight(text));
  }

  CProduct product;
  product.id = 3;
  product.pName = L"Fish";
  product.pPrice = 4500;
  product.pEnableWeight = 1;
  COrderProduct line;
  line.opOrderId = 8;
  line.opBusinessId = 2;
  line.m_ullMask = 0x40;
  // Takes over the product's id, price and weighing flag and sets the status to INIT, but leaves
  // the line's order id, business id and mask as they were.
  line.CopyProduct(product);
  EXPECT_EQ(3u, line.opProductId);
  EXPECT_EQ(4500u, line.opTotalPrice);
  EXPECT_EQ(1, line.opEnableWeight);
  EXPECT_EQ(8u, line.opOrderId);
  EXPECT_EQ(2u, line.opBusinessId);
  EXPECT_EQ(CString(L"INIT"), line.opStatus);
  EXPECT_EQ(0x40u, line.m_ullMask);
}

// The clause is appended to the given text and its length returned. It starts with AND if the text
// already has a WHERE, otherwise with WHERE. The alias prefixes each column, the cancel flag 0x20
// covers both delete states, and a start flag with time 0 appends nothing.
TEST(OrderConditionTest, Clause) {
  struct Case {
    ULONGLONG flags;
    LONGLONG start;
    LPCTSTR alias;
    LPCTSTR before;
    LPCTSTR extra;
    LPCTSTR appended;
  } cases[] = {
      {0x20, 0, nullptr, L"SELECT", nullptr, L" WHERE  ( (oStatus='CDELETE') OR (oStatus='BDELETE') )  "},
      {0x30, 0, L"o", L"x WHERE a=1", nullptr,
       L" AND  ( (o.oStatus='COMPLETE')  OR (o.oStatus='CDELETE') OR (o.oStatus='BDELETE') )  "},
      {0x4, 0, nullptr, L"SELECT", nullptr, L""},
      {0x4 | 0x40, 86400, nullptr, L"SELECT", L"oRid IS NULL",
       L" WHERE  (oCommitAt >='1970-01-02 00:00:00' )  AND ( (oStatus='WAIT_PAY') )  AND (oRid IS NULL)  "},
  };
  for (const Case& c : cases) {
    COrderQueryCondition1 condition;
    condition.flags = c.flags;
    condition.startTime = c.start;
    CString sql(c.before);
    const int n = MakeOrderQueryCondition(sql, c.alias, condition, c.extra);
    EXPECT_EQ(CString(c.before) + c.appended, sql);
    EXPECT_EQ(static_cast<int>(wcslen(c.appended)), n);
  }
}

// Helpers for tests that save to a database: they read an order back and count rows, so that
// results are checked against the tables and not against the objects in memory.
class OrderSaveTest : public TradingTest {
 protected:
  COrder Load(UINT id) {
    COrder order;
    order.id = id;
    order.m_ullMask = OrderCol::kAll;
    order.m_ullWhere = OrderCol::id;
    // EXPECT and not ASSERT, because a function that returns a value cannot use the ASSERT macros.
    EXPECT_EQ(0u, Data().GetOrderEx(order));
    return order;
  }

  // The lines of one order; of every order for 0.
  LONG LineRows(UINT orderId) {
    COrderProduct filter;
    filter.opOrderId = orderId;
    // With an empty where mask opOrderId is ignored and the lines of all orders are counted.
    filter.m_ullWhere = orderId ? ULONGLONG{OrderProductCol::opOrderId} : 0;
    LONG count = -1;
    EXPECT_EQ(0u, Data().GetOrderProductCount(filter, nullptr, count));
    return count;
  }

  LONG OrderRows() {
    // No where bit is set, so every order counts.
    COrder filter;
    LONG count = -1;
    EXPECT_EQ(0u, Data().GetOrderCount(filter, nullptr, count));
    return count;
  }

  // A new order of business 1 with every column to write.
  static void NewOrder(COrder& order) {
    // Fills the caller's order in place, because a copied COrder would come out with an empty
    // mask.
    order.oBusinessId = 1;
    order.MakeGuid();
    order.MakeOrderNumber(1, 1);
    order.oStatus = L"WAIT_PAY";
    // The id is left out because the insert assigns it.
    order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
  }
};

// Follows one order through its whole life: choose options, save, add the parts of a set meal,
// pay, reload, list and delete. The order of the steps matters, since attributes and meal parts
// need ids that exist only after the first save.
TEST_P(OrderSaveTest, AddPaySaveReloadListDelete) {
  CDataManager& data = Data();
  const UINT tea = AddProduct(L"Tea", 1200);
  const UINT cake = AddProduct(L"Cake", 800);
  const UINT meal = AddProduct(L"Lunch set", 3000);
  const UINT fish = AddProduct(L"Fish", 4500, 0, 1);

  // Tea is ordered hot and large through the attribute selector.
  CProductAttribute spice;
  spice.paBusinessId = 1;
  spice.paProductId = tea;
  spice.paName = L"Spice";
  spice.paSelectable = 1;
  spice.m_ullMask = ProductAttributeCol::kAll & ~ProductAttributeCol::id;
  ASSERT_EQ(0u, data.AddProductAttribute(spice));
  CProductOption hot;
  hot.poBusinessId = 1;
  hot.poProductId = tea;
  // Known only after AddProductAttribute has filled it in, so the attribute is saved before its
  // option.
  hot.poAttributeId = spice.id;
  hot.poName = L"Hot";
  hot.poPrice = 100;
  hot.m_ullMask = ProductOptionCol::kAll & ~ProductOptionCol::id;
  ASSERT_EQ(0u, data.AddProductOption(hot));
  // The 0 stands for no order line yet; the line's id is set further down, after the save.
  COPAttributeSelector selector(1, tea, 0);
  selector.Load();
  ASSERT_EQ(1, selector.attributes.GetCount());
  COPAttribute* attribute = selector.FindAttribute(L"Spice");
  ASSERT_NE(nullptr, attribute);
  attribute->SetOption(attribute->FindOption(L"Hot"));

  COrder order;
  NewOrder(order);
  COrderProduct teaLine;
  teaLine.CopyProduct(GetProduct(tea));
  teaLine.opBusinessId = 1;
  // Has to follow CopyProduct, which sets the count to one: the cake line, copied from this one,
  // is later priced for a single cake.
  teaLine.opCount = 2;
  teaLine.opAttribute = selector.MakeOrderProductAttribute();
  teaLine.opAttributeFee = selector.total;
  teaLine.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id & ~OrderProductCol::opOrderId;
  // Points to the order's own copy. The save writes the new id there, while teaLine keeps none.
  COrderProduct* savedTea = order.AddOrderProduct(teaLine);
  COrderProduct cakeLine = teaLine;  // columns only
  cakeLine.CopyProduct(GetProduct(cake));
  cakeLine.opAttribute.Empty();
  cakeLine.opAttributeFee = 0;
  // Assigning a line does not bring its mask along, so each line built this way gets it again;
  // without it the save would have no columns to write.
  cakeLine.m_ullMask = teaLine.m_ullMask;
  order.AddOrderProduct(cakeLine);
  COrderProduct mealLine = cakeLine;
  mealLine.CopyProduct(GetProduct(meal));
  mealLine.m_ullMask = teaLine.m_ullMask;
  COrderProduct* savedMeal = order.AddOrderProduct(mealLine);
  COrderProduct fishLine = cakeLine;
  fishLine.CopyProduct(GetProduct(fish));
  fishLine.opWeights = 1234;
  fishLine.opWeightUnit = L"kg";
  fishLine.m_ullMask = teaLine.m_ullMask;
  order.AddOrderProduct(fishLine);
  UINT count = 0;
  order.RecalcProductPrice(count);
  // 2400 + 800 + 3000 + 4500 = 10700. The 100 for Hot is kept in opAttributeFee and is not part of
  // the sum.
  EXPECT_EQ(2 * 1200u + 800u + 3000u + 4500u, order.oPrice);
  order.MakeSubject();

  ASSERT_EQ(0u, data.AddOrderEx(order));
  ASSERT_NE(0u, order.id);
  ASSERT_NE(0u, savedTea->id);
  EXPECT_EQ(4, LineRows(order.id));
  // The chosen options are stored under the line's id, which exists only now.
  selector.orderProductId = savedTea->id;
  selector.SaveOrderProductAttributes();

  // The set meal's parts follow once the meal line has its id.
  for (UINT part : {tea, cake}) {
    COrderProduct sub;
    sub.CopyProduct(GetProduct(part));
    // After CopyProduct, which fills in the product's price: the other way round the part would be
    // charged on top of the meal.
    sub.InitMealSub(*savedMeal);
    sub.m_ullMask = teaLine.m_ullMask;
    order.AddOrderProduct(sub);
  }
  // An update needs a where mask; without one SetOrderEx refuses to run.
  order.m_ullWhere = OrderCol::id;
  // With 1 as the last argument the lines are saved as well: the four that have ids are updated
  // and the two new parts inserted, which makes six.
  ASSERT_EQ(0u, data.SetOrderEx(order, nullptr, 1));
  EXPECT_EQ(6, LineRows(order.id));
  // Paid in two methods; the lines are then saved as paid by their ids.
  order.UpdateOnPaid(Pay(L"CASH", 5000));
  // Pays what is left, 10700 - 5000 = 5700, so the order is settled exactly and the two amounts
  // land in different columns.
  order.UpdateOnPaid(Pay(L"WEIXIN", order.GetUnpaidAmount()));
  ASSERT_EQ(1, order.oIsPaid);
  ASSERT_EQ(0u, data.SetOrderEx(order, nullptr, 1));
  // Still six: lines that have an id are updated and not inserted again.
  EXPECT_EQ(6, LineRows(order.id));

  COrder loaded = Load(order.id);
  EXPECT_EQ(order.oNumber, loaded.oNumber);
  EXPECT_EQ(CString(L"WAIT_DELIVERY"), loaded.oStatus);
  EXPECT_EQ(5000u, loaded.oCashPaidAmount);
  EXPECT_EQ(order.oPrice - 5000u, loaded.oOnlinePaidAmount);
  EXPECT_EQ(CString(L"TeaHot,Cake,Lunch set,Fish"), loaded.oSubject);
  ASSERT_EQ(6, loaded.GetProductCount());
  int parts = 0;
  CString weight;
  for (POSITION pos = loaded.GetOrderProductList().GetHeadPosition(); pos;) {
    const COrderProduct* line = loaded.GetOrderProductList().GetNext(pos);
    EXPECT_EQ(&loaded, line->order);
    EXPECT_EQ(1, line->opIsPaid) << line->opName.GetString();
    EXPECT_EQ(CString(L"WAIT_DELIVERY"), line->opStatus);
    if (line->opParentId) {
      EXPECT_EQ(savedMeal->id, line->opParentId);
      // A part is marked paid with the rest, but its total is 0, so no amount is booked on it.
      EXPECT_EQ(0u, line->opPaidAmount);
      ++parts;
    }
    // Only the fish is weighed. Without this check a later line without weighing would empty the
    // text again.
    if (line->opEnableWeight) line->FormatWeight(weight);
    if (line->id == savedTea->id) {
      EXPECT_EQ(CString(L"Hot"), line->opAttribute);
    }
  }
  EXPECT_EQ(2, parts);
  EXPECT_EQ(CString(L"12.34kg"), weight);
  // Given the id of a saved line, the selector restores the options stored for it.
  COPAttributeSelector reloaded(1, tea, savedTea->id);
  reloaded.Load();
  EXPECT_EQ(CString(L"Hot"), reloaded.text);
  EXPECT_EQ(100, reloaded.total);

  COrderQueryCondition1 condition;
  condition.flags = OQC1_FLAG_WAIT_DELIVERY | OQC1_FLAG_START_TIME;
  // A minute before the commit time, so the order lies inside the range.
  condition.startTime = order.oCommitAt - 60;
  COrder filter;
  LONG listed = -1;
  ASSERT_EQ(0u, data.GetOrderCount(filter, &condition, nullptr, listed));
  EXPECT_EQ(1, listed);
  filter.m_ullMask = OrderCol::id | OrderCol::oNumber;
  CString package;
  CDBSmartQuery* cursor = data.StartGetOrder(filter, 10, 0, &condition, nullptr, 0, OrderCol::id, 1);
  ASSERT_NE(nullptr, cursor);
  ASSERT_EQ(1, data.GetNextOrder(cursor, filter, 0, package));
  EXPECT_EQ(order.oNumber, filter.oNumber);
  EXPECT_EQ(0, data.GetNextOrder(cursor, filter, 0, package));
  data.EndQuery(cursor);
  condition.flags = OQC1_FLAG_WAIT_PAY | OQC1_FLAG_CANCEL;
  // The same order must not appear under the other states. The filter still holds the row just
  // read, but without where bits its values are no condition.
  ASSERT_EQ(0u, data.GetOrderCount(filter, &condition, nullptr, listed));
  EXPECT_EQ(0, listed);

  ASSERT_EQ(0u, data.DeleteOrder(order.id));
  EXPECT_EQ(0, LineRows(order.id));
  EXPECT_EQ(0, OrderRows());
  COrder gone;
  gone.id = order.id;
  gone.m_ullMask = OrderCol::kAll;
  gone.m_ullWhere = OrderCol::id;
  // A failed load must leave the lines in memory alone, so one is put there beforehand.
  gone.AddOrderProduct(Line(L"kept", 1, 1));
  EXPECT_EQ(5u, data.GetOrderEx(gone));
  EXPECT_EQ(1, gone.GetProductCount());
  // Deleting an order that is already gone counts as success.
  EXPECT_EQ(0u, data.DeleteOrder(order.id));
}

// The second of three lines fails, so the order row and the first line were already written and
// have to be undone. The ids in memory must go back to 0 as well: a retry would otherwise take the
// lines for stored ones and update rows that do not exist.
TEST_P(OrderSaveTest, FailedLineRollsTheWholeSaveBack) {
  CDataManager& data = Data();
  COrder order;
  NewOrder(order);
  COrderProduct* first = order.AddOrderProduct(Line(L"A", 100, 1));
  COrderProduct* bad = order.AddOrderProduct(Line(L"B", 100, 1));
  COrderProduct* third = order.AddOrderProduct(Line(L"C", 100, 1));
  bad->opBusinessId = 0;  // written as NULL into a NOT NULL column
  EXPECT_EQ(11u, data.AddOrderEx(order));
  EXPECT_EQ(0u, order.id);
  EXPECT_EQ(0u, first->id);  // so that a retry inserts it again
  EXPECT_EQ(0u, third->id);
  EXPECT_EQ(0, OrderRows());
  EXPECT_EQ(0, LineRows(0));

  // The same objects are saved again, which works only because the failed attempt reset their ids.
  bad->opBusinessId = 1;
  ASSERT_EQ(0u, data.AddOrderEx(order));
  EXPECT_EQ(3, LineRows(order.id));

  // An update whose new line fails leaves the order as it was.
  order.oRemark = L"changed";
  order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
  order.m_ullWhere = OrderCol::id;
  for (POSITION pos = order.GetOrderProductList().GetHeadPosition(); pos;)
    order.GetOrderProductList().GetNext(pos)->m_ullMask = 0;
  // D can be inserted before E fails, so both its row and its new id have to be taken back.
  COrderProduct* added = order.AddOrderProduct(Line(L"D", 100, 1));
  COrderProduct* failing = order.AddOrderProduct(Line(L"E", 100, 1));
  failing->opBusinessId = 0;
  EXPECT_EQ(11u, data.SetOrderEx(order, nullptr, 1));
  EXPECT_EQ(0u, added->id);
  EXPECT_EQ(3, LineRows(order.id));
  // The remark belongs to the order row itself; its old value shows that the update was undone
  // together with the lines.
  EXPECT_EQ(CString(L""), Load(order.id).oRemark);

  // No filter: refused rather than changing every order.
  order.m_ullWhere = 0;
  EXPECT_NE(0u, data.SetOrderEx(order, nullptr, 0));
  order.m_ullWhere = OrderCol::id;
  order.id = order.id + 100;
  EXPECT_EQ(0u, data.SetOrderEx(order, nullptr, 0));  // no row matched: still done
}

// Tea is in Drinks and All, cake only in All, and Odd only in a deleted category. Each line has
// count 2 and total 200, so All adds up to 4 and 400.
TEST_P(OrderSaveTest, PackagesAndCategoryLines) {
  CDataManager& data = Data();
  const UINT tea = AddProduct(L"Tea", 1200);
  const UINT cake = AddProduct(L"Cake", 800);
  const UINT odd = AddProduct(L"Odd", 100);
  const UINT drinks = AddCategory(L"Drinks");
  const UINT all = AddCategory(L"All");
  const UINT gone = AddCategory(L"Gone", 0, 1);
  Link(drinks, tea);
  Link(all, tea);
  Link(all, cake);
  Link(gone, odd);

  COrder order;
  NewOrder(order);
  for (UINT id : {tea, cake, odd}) {
    COrderProduct line = Line(L"x", 100, 2);
    line.opProductId = id;
    line.opPackageNumber = id == tea ? L"P1" : L"P2";
    order.AddOrderProduct(line);
  }
  ASSERT_EQ(0u, data.AddOrderEx(order));

  CString name;
  UINT count = 0, total = 0;
  CDBSmartQuery* summary = data.StartGetOrderProductCateogrySummary(order.id);
  ASSERT_NE(nullptr, summary);
  std::map<CString, std::pair<UINT, UINT>> sums;
  while (data.GetNextOrderProductCategorySummary(summary, name, count, total)) sums[name] = {count, total};
  data.EndQuery(summary);
  // Tea counts in both of its categories; the deleted category does not show.
  ASSERT_EQ(2u, sums.size());
  EXPECT_EQ(std::make_pair(2u, 200u), sums[L"Drinks"]);
  EXPECT_EQ(std::make_pair(4u, 400u), sums[L"All"]);

  COrderProduct line;
  line.m_ullMask = OrderProductCol::id | OrderProductCol::opProductId;
  // Lists the order's lines whose product is in the category: tea and cake, but not Odd.
  CDBSmartQuery* cursor = data.StartGetOrderProduct2(line, order.id, all);
  ASSERT_NE(nullptr, cursor);
  int rows = 0;
  UINT cakeLine = 0;
  while (data.GetNextOrderProduct(cursor, line)) {
    ++rows;
    if (line.opProductId == cake) cakeLine = line.id;
  }
  data.EndQuery(cursor);
  EXPECT_EQ(2, rows);
  CUIntArray ids;
  ids.Add(cakeLine);
  // Narrows the category to the given line ids, here just the cake line, so a second fetch finds
  // nothing.
  cursor = data.StartGetOrderProduct3(line, all, ids);
  ASSERT_NE(nullptr, cursor);
  ASSERT_EQ(1, data.GetNextOrderProduct(cursor, line));
  EXPECT_EQ(cake, line.opProductId);
  EXPECT_EQ(0, data.GetNextOrderProduct(cursor, line));
  data.EndQuery(cursor);

  // One row per order and package number.
  COrderQueryCondition1 condition;
  COrder filter;
  filter.m_ullMask = OrderCol::id;
  // The 1 after the extra condition asks for packages: the order's three lines carry two package
  // numbers, so this one order gives two rows.
  cursor = data.StartGetOrder(filter, 0, 0, &condition, nullptr, 1, 0, 1);
  ASSERT_NE(nullptr, cursor);
  std::vector<CString> packages;
  CString package;
  while (data.GetNextOrder(cursor, filter, 1, package)) packages.push_back(package);
  data.EndQuery(cursor);
  // No sort column was asked for, so the rows may come in any order.
  std::sort(packages.begin(), packages.end());
  EXPECT_EQ((std::vector<CString>{L"P1", L"P2"}), packages);
}

// The cloud order merge and the pay replies save an order with
// AddOrderEx/SetOrderEx inside a transaction of their own, with payments and
// the member around it: a failure anywhere in the middle leaves nothing of
// the whole, however the back end treats a BEGIN inside a transaction.
TEST_P(OrderSaveTest, FailureInsideACallersTransactionLeavesNothing) {
  CDataManager& data = Data();
  COrder stored;
  NewOrder(stored);
  stored.AddOrderProduct(Line(L"A", 100, 1));
  // Saved before any trigger exists, so every pay reply has a complete order to work on.
  ASSERT_EQ(0u, data.AddOrderEx(stored));
  CCustomer member;
  member.bcBusinessId = 1;
  member.bcNumber = L"M1";
  member.m_ullMask = CustomerCol::bcBusinessId | CustomerCol::bcNumber;
  ASSERT_EQ(0u, data.AddCustomer(member));

  auto addPayment = [&](UINT orderId) {
    CPayment pay;
    pay.pBusinessId = 1;
    pay.pUserId = 1;
    pay.pOrderId = orderId;
    pay.pNum = L"P1";
    pay.pTotalFee = 100;
    pay.m_ullMask = PaymentCol::kAll & ~PaymentCol::id;
    return data.AddPayment(pay);
  };
  // A merge of a new cloud order: the order with its lines, then its payments.
  auto mergeNewOrder = [&]() {
    COrder order;
    NewOrder(order);
    order.AddOrderProduct(Line(L"B", 100, 1));
    order.AddOrderProduct(Line(L"C", 100, 1));
    // Stops at the first error and hands it on, as the pay reply does; undoing the work is left to
    // the owner of the transaction.
    DWORD ret = data.AddOrderEx(order);
    if (ret == 0) ret = addPayment(order.id);
    return ret;
  };
  // A pay reply: the payment, the paid order with its lines, the member.
  auto payReply = [&]() {
    // The payment goes in first, so a failure at the order or the member must also take back a row
    // that was written successfully.
    DWORD ret = addPayment(stored.id);
    if (ret != 0) return ret;
    COrder order = Load(stored.id);
    order.oPaidAmount = 100;
    order.oIsPaid = 1;
    order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
    order.m_ullWhere = OrderCol::id;
    for (POSITION pos = order.GetOrderProductList().GetHeadPosition(); pos;) {
      COrderProduct* line = order.GetOrderProductList().GetNext(pos);
      line->opIsPaid = 1;
      // Loaded lines need a mask and a where id of their own, or the save could not write opIsPaid
      // to the right rows.
      line->m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
      line->m_ullWhere = OrderProductCol::id;
    }
    ret = data.SetOrderEx(order, nullptr, 1);
    if (ret != 0) return ret;
    CCustomer paid;
    paid.bcBusinessId = 1;
    paid.bcNumber = L"M1";
    paid.bcAmount = 900;
    // Only the amount is written; the member is found by business and number, not by id.
    paid.m_ullMask = CustomerCol::bcAmount;
    paid.m_ullWhere = CustomerCol::bcBusinessId | CustomerCol::bcNumber;
    return data.SetCustomer(paid);
  };

  // The trigger makes one kind of statement on one table fail. The condition picks the row:
  // NEW.opName='C' lets line B through and stops the merge at the second line; an empty one stops
  // the first matching statement.
  struct Case {
    const char* name;
    const char* event;
    const char* table;
    const char* when;
    std::function<DWORD()> work;
  } cases[] = {
      {"merge: the second line", "INSERT", "pelkOrderProduct", "NEW.opName='C'", mergeNewOrder},
      {"merge: the payment after the order", "INSERT", "pelkPayment", "", mergeNewOrder},
      {"pay reply: a line of the order", "UPDATE", "pelkOrderProduct", "", payReply},
      {"pay reply: the member after the order", "UPDATE", "pelkCustomer", "", payReply},
  };
  const Backend backend = GetParam();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string trigger = "refuse_" + std::to_string(++n);
    ExecSql(data, pelk::datatest::FailTriggerSql(backend, trigger.c_str(), c.event, c.table, c.when));
    // Taken after the trigger is created and before the transaction starts, so it is the exact
    // state the rollback must restore.
    const OrderTableRows before = ReadOrderTableRows(data);
    ASSERT_EQ(0u, data.Begin());
    EXPECT_NE(0u, c.work());
    // The failed save inside must not have ended the outer transaction in a way that makes this
    // rollback fail.
    EXPECT_EQ(0u, data.Rollback());
    ExpectSameRows(before, ReadOrderTableRows(data));
    CPayment filter;
    LONG payments = -1;
    EXPECT_EQ(0u, data.GetPaymentCount(filter, nullptr, payments));
    // No payment has been committed at this point in any case, so a single one left over is an
    // error.
    EXPECT_EQ(0, payments);
    EXPECT_EQ(0, Load(stored.id).oIsPaid);
    // Left in place, a trigger would also hit the later cases: the one on pelkPayment would stop a
    // pay reply at its first step, long before the line or member it is meant to fail on.
    ExecSql(data, L"DROP TRIGGER " + std::wstring(trigger.begin(), trigger.end()));
  }
  // Without a failure the same work is kept whole.
  ASSERT_EQ(0u, data.Begin());
  // Shows that the failures above came from the triggers and not from the work itself.
  EXPECT_EQ(0u, payReply());
  EXPECT_EQ(0u, data.Commit());
  EXPECT_EQ(1, Load(stored.id).oIsPaid);
}

// Only this suite needs a database; the plain TEST cases above work in memory and run once.
PELK_BACKEND_TESTS(OrderSaveTest);

}  // namespace
