// The orders of the pay views: a cash payment booked whole or not at all, the
// recharge and direct-payment orders stored and given up, a price or member
// number changed, and an order's delivery record.
#include <string>

#include "data/records/order_status.h"
#include "foundation/framework/result_codes.h"
#include "operations/tests/ops_fixture.h"

namespace pelk::opstest {
namespace {

class PayOrderTest : public OpsTest {
 protected:
  // A recharge or direct-payment order of the member-less till, as the
  // dialogs fill it, stored.
  COrder PayOrder(LPCWSTR type, UINT price) {
    COrder order;
    EXPECT_EQ(0u, Orders().InitNewOrder(order));
    order.oType = type;
    order.oIsTemp = 0;
    order.oPrice = order.oProductPrice = price;
    order.oStatus = PelkOrderStatusText(EOrderStatus::kWaitPay);
    EXPECT_EQ(0u, Orders().AddPayOrder(order));
    EXPECT_NE(0u, order.id);
    return order;
  }
  LONG Payments(UINT orderId) {
    CPayment filter;
    filter.pOrderId = orderId;
    filter.m_ullWhere = PaymentCol::pOrderId;
    LONG count = -1;
    EXPECT_EQ(0u, Data().GetPaymentCount(filter, static_cast<LPCTSTR>(nullptr), count));
    return count;
  }
  // The order loaded with its lines, as the pay view holds it.
  COrder Loaded(UINT id) {
    COrder order = Order(id);
    order.LoadProducts(1);
    return order;
  }
};

// Paid in part the order waits for the rest; paid whole, it and its lines
// wait for delivery, recharges too, and the payment is a recharge's.
TEST_P(PayOrderTest, CashPaymentBooksTheOrdersPaidAmountsAndStatus) {
  enum Kind { kSale, kRecharge };
  const struct {
    const char* name;
    Kind kind;
    UINT short_;  // fen left unpaid
    int paid;
    LPCWSTR payType;
  } cases[] = {
      {"sale paid in part", kSale, 100, 0, L"PAY"},
      {"sale paid whole", kSale, 0, 1, L"PAY"},
      {"recharge paid whole", kRecharge, 0, 1, L"RECHARGE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    COrder order = c.kind == kSale ? Loaded(NewOrder({{cola, 2}, {burger, 1}}).id)
                                   : Loaded(PayOrder(L"RECHARGE", 50000).id);
    ASSERT_GT(order.oPrice, c.short_);
    const CString statusBefore = order.oStatus;
    CPayment payment;
    payment.InitCashPayment(salerId, &order, order.oPrice - c.short_);
    ASSERT_EQ(0u, Orders().BookPayment(order, payment, {}));

    const COrder stored = Order(order.id);
    EXPECT_EQ(order.oPrice - c.short_, stored.oPaidAmount);
    EXPECT_EQ(order.oPrice - c.short_, stored.oCashPaidAmount);
    EXPECT_EQ(c.paid, stored.oIsPaid);
    EXPECT_EQ(c.paid ? CString(PelkOrderStatusText(EOrderStatus::kWaitDelivery)) : statusBefore,
              stored.oStatus);
    EXPECT_EQ(1, Payments(order.id));
    EXPECT_NE(0u, payment.id);
    EXPECT_EQ(CString(c.payType), payment.pType);
    for (const COrderProduct& line : Lines(order.id)) {
      EXPECT_EQ(c.paid, line.opIsPaid);
      if (c.paid) {
        EXPECT_TRUE(PelkIsOrderStatus(line.opStatus, EOrderStatus::kWaitDelivery));
      }
    }
  }
}

// A failed write leaves the order and the payment as they were, stored and in
// memory, so that paying again books the money once.
TEST_P(PayOrderTest, FailedPaymentWriteLeavesOrderAndPaymentAsTheyWere) {
  const struct {
    const char* name;
    const char* event;
    const char* table;
  } cases[] = {
      {"payment insert", "INSERT", "pelkPayment"},
      {"order update", "UPDATE", "pelkOrder"},
      {"line update", "UPDATE", "pelkOrderProduct"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    COrder order = Loaded(NewOrder({{cola, 1}, {burger, 2}}).id);
    const COrder before = Order(order.id);
    CPayment payment;
    payment.InitCashPayment(salerId, &order, order.oPrice);
    const CPayment paymentBefore(payment);

    FailOn("refuse", c.event, c.table);
    EXPECT_NE(0u, Orders().BookPayment(order, payment, {}));
    DropTrigger("refuse");

    // Stored: no payment, the order unpaid and its lines as they were.
    EXPECT_EQ(0, Payments(order.id));
    const COrder stored = Order(order.id);
    EXPECT_EQ(before.oPaidAmount, stored.oPaidAmount);
    EXPECT_EQ(before.oIsPaid, stored.oIsPaid);
    EXPECT_EQ(before.oStatus, stored.oStatus);
    for (const COrderProduct& line : Lines(order.id)) EXPECT_EQ(0, line.opIsPaid);
    // In memory: the same.
    EXPECT_EQ(before.oPaidAmount, order.oPaidAmount);
    EXPECT_EQ(before.oIsPaid, order.oIsPaid);
    EXPECT_EQ(before.oStatus, order.oStatus);
    const COrderProductList& lines = order.GetOrderProductList();
    for (POSITION pos = lines.GetHeadPosition(); pos;) EXPECT_EQ(0, lines.GetNext(pos)->opIsPaid);
    EXPECT_EQ(0u, payment.id);
    EXPECT_EQ(paymentBefore.pNum, payment.pNum);
    EXPECT_EQ(paymentBefore.m_ullMask, payment.m_ullMask);

    // Paying again books it once.
    ASSERT_EQ(0u, Orders().BookPayment(order, payment, {}));
    EXPECT_EQ(1, Payments(order.id));
    EXPECT_EQ(order.oPrice, Order(order.id).oPaidAmount);
  }
}

// A payment paying the order in full completes it with the payment: the
// order and its lines complete, their stock sold, its tables freed. A failed
// step, the caller's amend among them, leaves no payment and an unpaid order,
// stored and in memory; one paid in part waits for the rest, and so does one
// the amend (a cloud reply) says is not paid.
TEST_P(PayOrderTest, CashPaymentThatPaysTheOrderCompletesItWholeOrNotAtAll) {
  const PELK_ORDER_AMEND refuse = [](COrder&) -> DWORD { return RESULT_NOT_EXIST; };
  const PELK_ORDER_AMEND unpaid = [](COrder& order) -> DWORD {
    order.oIsPaid = 0;
    order.m_ullMask |= OrderCol::oIsPaid;
    return RESULT_OK;
  };
  const struct {
    const char* name;
    UINT short_;       // fen left unpaid
    const char* fail;  // the table whose update fails, or null
    PELK_ORDER_AMEND amend;
    DWORD result;
    int complete;
  } cases[] = {
      {"paid whole", 0, nullptr, {}, RESULT_OK, 1},
      {"paid in part", 100, nullptr, {}, RESULT_OK, 0},
      {"tables not freed", 0, "pelkRoom", {}, RESULT_SQL_FAILED, 0},
      {"order not saved", 0, "pelkOrder", {}, RESULT_SQL_FAILED, 0},
      {"amend refuses", 0, nullptr, refuse, RESULT_NOT_EXIST, 0},
      {"amend says not paid", 0, nullptr, unpaid, RESULT_OK, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetSalable(cola, 10);  // each order sets two aside
    COrder seated = NewOrder({{cola, 2}, {burger, 1}});
    Seat(seated, {tableA});
    COrder order = Loaded(seated.id);
    const CProduct colaBefore = Product(cola);
    CPayment payment;
    payment.InitCashPayment(salerId, &order, order.oPrice - c.short_);
    if (c.fail) FailOn("refuse", "UPDATE", c.fail);
    EXPECT_EQ(c.result, Orders().PayOrder(order, payment, c.amend));
    if (c.fail) DropTrigger("refuse");

    const bool booked = c.result == RESULT_OK;
    const COrder stored = Order(order.id);
    EXPECT_EQ(booked ? 1 : 0, Payments(order.id));
    EXPECT_EQ(booked ? order.oPrice - c.short_ : 0u, stored.oPaidAmount);
    EXPECT_EQ(c.complete, stored.oIsComplete);
    EXPECT_EQ(c.complete, order.oIsComplete);
    EXPECT_EQ(booked ? order.oPrice - c.short_ : 0u, order.oPaidAmount);
    if (c.complete) {
      EXPECT_EQ(CString(L"COMPLETE"), stored.oStatus);
    }
    for (const COrderProduct& line : Lines(order.id)) {
      EXPECT_EQ(c.complete, line.opIsComplete);
      EXPECT_EQ(booked && c.short_ == 0 ? 1 : 0, line.opIsPaid);
    }
    EXPECT_EQ(colaBefore.pStock - (c.complete ? 2 : 0), Product(cola).pStock);
    EXPECT_EQ(c.complete ? 0u : order.id, Room(tableA).rOrderId);
    if (!booked) {
      EXPECT_EQ(0u, payment.id);
    }
  }
}

// Only recharge and direct-payment orders, without lines, are stored this
// way; a failed insert stores nothing and leaves the id 0.
TEST_P(PayOrderTest, PayOrdersAreAddedWholeOrNotAtAll) {
  const struct {
    const char* name;
    LPCWSTR type;
    bool withLine;
    bool insertFails;
    DWORD result;
  } cases[] = {
      {"recharge", L"RECHARGE", false, false, RESULT_OK},
      {"direct payment", L"ONLYPAY", false, false, RESULT_OK},
      {"a sale order", L"COMMON", false, false, RESULT_INVALID_PARAM},
      {"with a line", L"ONLYPAY", true, false, RESULT_INVALID_PARAM},
      {"insert fails", L"RECHARGE", false, true, RESULT_SQL_FAILED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    COrder all;
    LONG before = -1;
    ASSERT_EQ(0u, Data().GetOrderCount(all, L"1=1", before));
    COrder order;
    ASSERT_EQ(0u, Orders().InitNewOrder(order));
    order.oType = c.type;
    order.oPrice = 1200;
    if (c.withLine) {
      COrderProduct line;
      line.CopyProduct(Product(cola));
      order.AddOrderProduct(line);
    }
    if (c.insertFails) FailOn("refuse", "INSERT", "pelkOrder");
    EXPECT_EQ(c.result, Orders().AddPayOrder(order));
    if (c.insertFails) DropTrigger("refuse");
    LONG after = -1;
    ASSERT_EQ(0u, Data().GetOrderCount(all, L"1=1", after));
    if (c.result == RESULT_OK) {
      EXPECT_EQ(before + 1, after);
      const COrder stored = Order(order.id);
      EXPECT_EQ(CString(c.type), stored.oType);
      EXPECT_EQ(1200u, stored.oPrice);
      EXPECT_EQ(0u, order.m_ullMask);
    } else {
      EXPECT_EQ(before, after);
      EXPECT_EQ(0u, order.id);
    }
  }
}

// The pay views' column writes: stored, or on a failure neither stored nor
// taken in memory.
TEST_P(PayOrderTest, ColumnWritesAreStoredOrLeaveTheOrderAsItWas) {
  struct Case {
    const char* name;
    DWORD (*write)(COrderManager&, COrder&);
    // The written value as read from an order.
    CString (*value)(const COrder&);
    const wchar_t* expected;
  };
  const Case cases[] = {
      {"lowered price", [](COrderManager& m, COrder& o) { return m.ChangeOrderPrice(o, 4321); },
       [](const COrder& o) {
         CString v;
         v.Format(L"%u/%d", o.oPrice, o.oModify);
         return v;
       },
       L"4321/1"},
      {"recharge amount",
       [](COrderManager& m, COrder& o) { return m.ChangeRechargeAmount(o, 8000, L"会员卡充值80.00"); },
       [](const COrder& o) {
         CString v;
         v.Format(L"%u/%s/%d", o.oPrice, o.oSubject.GetString(), o.oModify);
         return v;
       },
       L"8000/会员卡充值80.00/1"},
      {"member number", [](COrderManager& m, COrder& o) { return m.SetOrderCustomerNumber(o, L"M0777"); },
       [](const COrder& o) { return o.oCustomerNumber; }, L"M0777"},
  };
  for (const auto& c : cases) {
    for (bool fails : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (fails ? ", write fails" : ""));
      COrder order = Order(PayOrder(L"RECHARGE", 5000).id);
      order.oModify = 0;
      const CString before = c.value(order);
      const CString storedBefore = c.value(Order(order.id));
      if (fails) FailOn("refuse", "UPDATE", "pelkOrder");
      const DWORD ret = c.write(Orders(), order);
      if (fails) DropTrigger("refuse");
      if (fails) {
        EXPECT_NE(0u, ret);
        EXPECT_EQ(before, c.value(order));
        EXPECT_EQ(storedBefore, c.value(Order(order.id)));
      } else {
        EXPECT_EQ(0u, ret);
        EXPECT_EQ(CString(c.expected), c.value(order));
        EXPECT_EQ(CString(c.expected), c.value(Order(order.id)));
      }
    }
  }
}

// Given up before it was paid: a direct payment the cloud never saw is
// deleted; one it knows is kept, marked cancelled and cancelled in the cloud.
TEST_P(PayOrderTest, GivenUpDirectPaymentIsDeletedOrCancelled) {
  const struct {
    const char* name;
    UINT rid;
    bool deleteFails;
    DWORD result;
    int exists;
    size_t cloudCancels;
  } cases[] = {
      {"never uploaded", 0, false, RESULT_OK, 0, 0},
      {"known to the cloud", 9100, false, RESULT_OK, 1, 1},
      {"delete fails", 0, true, RESULT_SQL_FAILED, 1, 0},
  };
  size_t cancels = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    COrder order = PayOrder(L"ONLYPAY", 3000);
    if (c.rid != 0) MarkSynced(order, c.rid);
    order.oRid = c.rid;
    if (c.deleteFails) FailOn("refuse", "DELETE", "pelkOrder");
    EXPECT_EQ(c.result, Orders().CancelPayOrder(salerId, order));
    if (c.deleteFails) DropTrigger("refuse");
    EXPECT_EQ(c.exists, OrderExists(order.id));
    if (c.exists && c.rid != 0) {
      const COrder stored = Order(order.id);
      EXPECT_EQ(1, stored.oIsCancel);
      EXPECT_EQ(1, stored.oModify);
    }
    cancels += c.cloudCancels;
    EXPECT_EQ(cancels, Transfers().size());
  }
}

// The delivery record of an order: added, updated by id, and dropped while
// temporary only.
TEST_P(PayOrderTest, DeliveryRecordIsStoredAndOnlyATemporaryOneDropped) {
  const COrder order = NewOrder({{cola, 1}});
  CDelivery delivery;
  delivery.bid = businessId;
  delivery.oid = order.id;
  delivery.dTemp = 1;
  delivery.dNumber = L"SF001";
  ASSERT_EQ(0u, Orders().StoreOrderDelivery(delivery));
  ASSERT_NE(0u, delivery.id);
  delivery.dNumber = L"SF002";
  delivery.m_ullMask = DeliveryCol::dNumber;
  ASSERT_EQ(0u, Orders().StoreOrderDelivery(delivery));
  EXPECT_EQ(CString(L"SF002"), Delivery(delivery.id).dNumber);

  CDelivery confirmed(delivery);
  confirmed.id = 0;
  confirmed.dTemp = 0;
  ASSERT_EQ(0u, Orders().StoreOrderDelivery(confirmed));
  const struct {
    const char* name;
    UINT id;
    UINT left;
  } cases[] = {
      {"temporary", delivery.id, 0},
      {"confirmed by the cloud", confirmed.id, confirmed.id},
      {"gone already", delivery.id, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(0u, Orders().DropTempDelivery(c.id));
    EXPECT_EQ(c.left, Delivery(c.id).id);
  }
}

PELK_BACKEND_TESTS(PayOrderTest);

}  // namespace
}  // namespace pelk::opstest
