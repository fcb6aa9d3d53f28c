// A new-order notice from the chat server, end to end inside the till: the
// customer, the hidden paid online order and its notification stored; the
// download that shows the order and moves its stock only once the cloud
// confirms it; repeated notices; and the same path on MariaDB.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cashier/managers/matrix_ecim.h"
#include "cashier/managers/order_manager.h"
#include "cashier/tests/support/chat_till.h"
#include "cashier/tests/support/online_orders.h"
#include "data/data_manager.h"
#include "data/records/customer.h"
#include "data/records/notify.h"
#include "data/records/order.h"
#include "data/tests/data_test_env.h"
#include "platform/win/codepage.h"

namespace cashier::tilltest {
namespace {

// The stored order of a number (id 0 when none).
COrder OrderOf(CDataManager& data, const std::string& number) {
  // The mask names the columns to read and the where field names the one matched, here the order
  // number. The result of GetOrder is dropped, so callers must check the id before they trust the
  // other fields.
  COrder order;
  order.oNumber = win::FromUtf8(number).c_str();
  order.m_ullMask = OrderCol::kAll;
  order.m_ullWhere = OrderCol::oNumber;
  data.GetOrder(order);
  return order;
}

// Same lookup as OrderOf, matched on the customer number. A failed read is not reported here
// either, which is why the tests assert a nonzero id first.
CCustomer CustomerOf(CDataManager& data, const std::string& number) {
  CCustomer customer;
  customer.bcNumber = win::FromUtf8(number).c_str();
  customer.m_ullMask = CustomerCol::kAll;
  customer.m_ullWhere = CustomerCol::bcNumber;
  data.GetCustomer(customer);
  return customer;
}

// Rows of the tables a notice writes.
struct Rows {
  // The counts start at -1, which no table can have, so a count that was never filled in does not
  // look like an empty table.
  LONG orders = -1, customers = -1, notifies = -1;
  bool operator==(const Rows&) const = default;
};
// The condition 1=1 counts the whole table. The till is shared by the suite and keeps the rows of
// earlier tests, so tests compare two of these snapshots and never expect fixed totals.
Rows CountRows(CDataManager& data) {
  Rows rows;
  COrder order;
  CCustomer customer;
  CNotify notify;
  EXPECT_EQ(data.GetOrderCount(order, L"1=1", rows.orders), 0u);
  EXPECT_EQ(data.GetCustomerCount(customer, L"1=1", rows.customers), 0u);
  EXPECT_EQ(data.GetNotifyCount(notify, L"1=1", rows.notifies), 0u);
  return rows;
}

// Looks the notification up by the order it belongs to, not by its own id.
CNotify NotifyOf(CDataManager& data, UINT oid) {
  CNotify notify;
  notify.oid = oid;
  notify.m_ullMask = NotifyCol::kAll;
  notify.m_ullWhere = NotifyCol::oid;
  data.GetNotify(notify);
  return notify;
}

// A logged-in chat till whose downloads use the clerk's token.
std::unique_ptr<ChatTill> StartChatTill(ChatTillOptions options = {}) {
  // A till that is not ready is returned without logging in, so the caller has to assert Ready
  // itself. The login is checked with EXPECT because gtest's ASSERT macros cannot be used in a
  // function that returns a value.
  auto till = std::make_unique<ChatTill>(options);
  if (till->Ready()) {
    UseForDownloads(till->Data(), till->Sale().Station().uid);
    EXPECT_TRUE(till->LogIn());
  }
  return till;
}

// One logged-in till serves the whole suite, while the retry clock and the fake cloud are new for
// each test. Stored orders, customers and stock therefore carry over from one test to the next.
class NewOrderNoticeTest : public ::testing::Test {
 protected:
  // Nothing is asserted here: SetUp checks before each test that the till is ready and online, and
  // a failed check there keeps the test body from running.
  static void SetUpTestSuite() { till_ = StartChatTill(); }
  static void TearDownTestSuite() { till_.reset(); }
  void SetUp() override {
    ASSERT_TRUE(till_->Ready());
    ASSERT_EQ(till_->State(), ECIM_STATUS_ONLINE);
    // The retries of the orders the cloud refuses wait for a clock no one moves.
    clock_ = std::make_unique<ManualTimers>(CMyOrderManager::GetInstance()->GetEventKind());
  }
  // The counter is static because the orders stay in the shared till: a number used twice would
  // find the earlier test's order.
  static std::string NextNumber() {
    static int n = 0;
    return "NO-" + std::to_string(++n);
  }
  // The first retry is planned once a download has failed, so this line in the log tells that the
  // attempt is over. Tests wait for it before they check that nothing changed.
  bool WaitRetryPlanned(UINT oid) {
    return PumpUntil([&] {
      return LoggedBy(till_->Till(), L"CMyOrderManager::PlanRetry",
                      L"retry download:oid=" + std::to_wstring(oid) + L",try=1,delay=30000");
    });
  }
  CDataManager& Data() { return till_->Data(); }

  static inline std::unique_ptr<ChatTill> till_;
  std::unique_ptr<ManualTimers> clock_;
  OrderCloud cloud_;
};

// Pushes the same notice three times: while the cloud refuses the order, once it knows it, and
// after the download. The rows may be added by the first push alone, and the stock may move on the
// second alone.
TEST_F(NewOrderNoticeTest, NoticeStoresHiddenOrderThatOnlyTheCloudsConfirmationShows) {
  const UINT cola = till_->Sale().Catalogue().cola;
  NewOrderNotice notice;
  notice.orderNumber = NextNumber();
  // Derived from the new order number, so no stored customer has it and the notice must create
  // one.
  notice.customerNumber = "c-" + notice.orderNumber;
  const Rows rows = CountRows(Data());

  // The cloud does not know the order yet: stored, but hidden, unsold, unshown.
  ASSERT_TRUE(till_->PushNewOrder(notice));
  const COrder order = OrderOf(Data(), notice.orderNumber);
  ASSERT_NE(order.id, 0u);
  ASSERT_TRUE(WaitRetryPlanned(order.id));
  // Read again after the failed attempt, so the checks below show what the refusal left behind and
  // not just what the notice stored.
  const COrder stored = OrderOf(Data(), notice.orderNumber);
  EXPECT_EQ(stored.oIsPaid, 1);
  EXPECT_EQ(stored.oIsOnline, 1);
  EXPECT_EQ(stored.oHidden, 1);
  EXPECT_EQ(stored.oIsTemp, 0);
  EXPECT_EQ(stored.oBusinessId, till_->Sale().Station().bid);
  // The test sets only the two numbers, so the price, name, room and mobile expected here are
  // those of a default notice.
  EXPECT_EQ(stored.oPrice, notice.price);
  EXPECT_EQ(stored.oProductPrice, notice.price);
  EXPECT_EQ(stored.oReceiver, CString(L"李先生"));
  EXPECT_EQ(stored.oRoomName, CString(L"A3"));
  EXPECT_EQ(stored.oCommitAt, static_cast<LONGLONG>(notice.commit));
  const CCustomer customer = CustomerOf(Data(), notice.customerNumber);
  ASSERT_NE(customer.id, 0u);
  EXPECT_EQ(stored.oCustomerId, customer.id);
  EXPECT_EQ(customer.bcDisplay, CString(L"李先生"));
  EXPECT_EQ(customer.bcMobile, CString(L"13600000000"));
  EXPECT_EQ(customer.bcBusinessId, till_->Sale().Station().bid);
  const CNotify notify = NotifyOf(Data(), order.id);
  ASSERT_NE(notify.id, 0u);
  EXPECT_EQ(notify.nType, NOTIFY_TYPE_NEW_ORDER);
  EXPECT_EQ(notify.nFrom, CString(L"李先生"));
  EXPECT_EQ(notify.nDownload, 0);
  EXPECT_EQ(notify.bid, till_->Sale().Station().bid);
  EXPECT_FALSE(UiToldOf(till_->Till(), order.id));

  // The notice again, now that the cloud knows the order: no new rows, the
  // order downloaded, shown and its stock moved.
  const std::wstring number = win::FromUtf8(notice.orderNumber);
  cloud_.Set(number, OnlineOrderReply(number, {{till_->Sale().ReadProduct(cola).pGuid.GetString(), 2}}));
  // Taken after the refused attempt and before the second push, so the difference of 2 below
  // belongs to the successful download alone.
  const int salable = till_->Sale().SalableStock(cola);
  ASSERT_TRUE(till_->PushNewOrder(notice));
  ASSERT_TRUE(PumpUntil([&] { return UiToldOf(till_->Till(), order.id); }));
  EXPECT_EQ(OrderOf(Data(), notice.orderNumber).oHidden, 0);
  EXPECT_EQ(till_->Sale().SalableStock(cola), salable - 2);
  EXPECT_EQ(NotifyOf(Data(), order.id).nDownload, 1);
  // One row more in each table although the notice came twice: with 5 orders before, 6 are
  // expected and not 7.
  const Rows added = {rows.orders + 1, rows.customers + 1, rows.notifies + 1};
  EXPECT_EQ(CountRows(Data()), added);

  // Once downloaded, the notice changes nothing more.
  ASSERT_TRUE(till_->PushNewOrder(notice));
  EXPECT_TRUE(till_->Logged(L"order already exist:oid=" + std::to_wstring(order.id) + L",onum=" + number));
  // The refused request and the successful one; the third push asked nothing. The planned retry
  // adds none, as its clock stands still.
  EXPECT_EQ(cloud_.Requests(number), 2);
  EXPECT_EQ(till_->Sale().SalableStock(cola), salable - 2);
  EXPECT_EQ(CountRows(Data()), added);
}

// Neither case may add a customer: a number already stored links the order to that member, and an
// empty number leaves the customer id at 0.
TEST_F(NewOrderNoticeTest, OrderIsTheStoredCustomersAndNoCustomerWithoutNumber) {
  const LONG customers = CountRows(Data()).customers;
  struct Case {
    const char* name;
    std::string customerNumber;
    UINT customerId;
  } cases[] = {
      {"a member's number", "M0001", till_->Sale().Catalogue().member},
      {"no number", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewOrderNotice notice;
    notice.orderNumber = NextNumber();
    notice.customerNumber = c.customerNumber;
    ASSERT_TRUE(till_->PushNewOrder(notice));
    const COrder order = OrderOf(Data(), notice.orderNumber);
    ASSERT_NE(order.id, 0u);
    EXPECT_EQ(order.oCustomerId, c.customerId);
    // The cloud knows none of these orders. Waiting for the failed attempt keeps its download from
    // running on into the next case.
    ASSERT_TRUE(WaitRetryPlanned(order.id));
  }
  EXPECT_EQ(CountRows(Data()).customers, customers);
}

// Starts a till of its own instead of using the fixture's, since the database is chosen when the
// till is created.
TEST(NewOrderNoticeMysqlTest, NoticeDownloadsAndMovesStockOnMariaDb) {
  if (!pelk::datatest::HaveMysql()) GTEST_SKIP() << "no MariaDB test server";
  ChatTillOptions options;
  options.mysql = true;
  std::unique_ptr<ChatTill> till = StartChatTill(options);
  ASSERT_TRUE(till->Ready());
  ASSERT_EQ(till->State(), ECIM_STATUS_ONLINE);
  OrderCloud cloud;
  const UINT kungPao = till->Sale().Catalogue().kungPao;
  const std::wstring guid = till->Sale().ReadProduct(kungPao).pGuid.GetString();
  NewOrderNotice notice;
  notice.orderNumber = "MY-1";
  // The same product on two lines, 1 + 2, so both stocks must fall by 3 and the total sales rise
  // by 3.
  cloud.Set(L"MY-1", OnlineOrderReply(L"MY-1", {{guid, 1}, {guid, 2}}));
  const CProduct before = till->Sale().ReadProduct(kungPao);

  ASSERT_TRUE(till->PushNewOrder(notice));
  const COrder order = OrderOf(till->Data(), notice.orderNumber);
  ASSERT_NE(order.id, 0u);
  ASSERT_TRUE(PumpUntil([&] { return UiToldOf(till->Till(), order.id); }));
  const CProduct after = till->Sale().ReadProduct(kungPao);
  EXPECT_EQ(after.pStock, before.pStock - 3);
  EXPECT_EQ(after.pSalableStock, before.pSalableStock - 3);
  EXPECT_EQ(after.pTotalSales, before.pTotalSales + 3);
  EXPECT_EQ(OrderOf(till->Data(), notice.orderNumber).oHidden, 0);
}

}  // namespace
}  // namespace cashier::tilltest
