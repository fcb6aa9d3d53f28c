// A queue stored by an earlier version: every kind's row is re-created from
// its stored parameters, and saving it again, or saving a copy, gives the same
// bytes. The rows in data/stored_queue.txt were written by the task classes
// before their parameters became structs; the constructors below still make them.
// Rows of classes added since were written by the current classes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/codepage.h"
#include "sync/calls/file_tasks.h"
#include "sync/catalogue/price_stock_tasks.h"
#include "sync/catalogue/product_image_task.h"
#include "sync/catalogue/product_tasks.h"
#include "sync/catalogue/stock_tasks.h"
#include "sync/login/login_tasks.h"
#include "sync/manager/task_registry.h"
#include "sync/master/business_tasks.h"
#include "sync/master/cashier_tasks.h"
#include "sync/master/delivery_tasks.h"
#include "sync/master/printer_tasks.h"
#include "sync/master/room_tasks.h"
#include "sync/master/station_tasks.h"
#include "sync/members/card_tasks.h"
#include "sync/members/member_tasks.h"
#include "sync/members/points_tasks.h"
#include "sync/orders/fulfilment_tasks.h"
#include "sync/orders/order_list_tasks.h"
#include "sync/orders/order_status_tasks.h"
#include "sync/orders/order_tasks.h"
#include "sync/payments/find_payment_task.h"
#include "sync/payments/pay_tasks.h"
#include "sync/payments/prepay_task.h"
#include "sync/tests/sync_test_env.h"

namespace pelk::synctest {
namespace {

// Text that the stored form must escape.
constexpr wchar_t kOdd[] = L"a<b & \"c\" </key></xml> 条码";

// Pairs a label for failure messages with a factory. The factory builds a new task on each call
// and the caller owns it, so tests that save or change a task never affect one another.
struct MadeTask {
  const char* name;
  std::function<std::unique_ptr<CTransferTask>()> make;
};

// Args are taken by value, so wide literals and kOdd arrive as pointers to text that lives as long
// as the program. They stay valid inside the closure, however late it is called.
template <class T, class... Args>
MadeTask Made(const char* name, Args... args) {
  // Copies of the arguments live in the closure and are passed on as const values, so calling make
  // twice builds two tasks from the same parameters. The payment task handed to CFindPaymentTask
  // is copied this way too, and std::function needs it to be copyable.
  return {name, [=]() -> std::unique_ptr<CTransferTask> { return std::make_unique<T>(args...); }};
}

// One task of every stored kind, its parameters all set apart from each other.
std::vector<MadeTask> EveryKind() {
  // The order here is the order of the rows in the fixture, because
  // ConstructorsStoreWhatEarlierVersionsStored pairs the two lists by index. A new kind needs its
  // row at the same position in the file. The names only label failures; the kind that is stored
  // comes from the task's own ftKind.
  return {
      Made<CBizAuthTask>("BizPwdAuth", kOdd, L"secret-1"),
      Made<CAuthTask>("PwdAuth", 3u, kOdd, L"secret-2"),
      Made<CGetFileTask>("GetFile", 3u, L"http://h/f.json", L"/tmp/f", L"f.json"),
      Made<CGetBusinessTask>("SyncGetBusiness", 3u, 5u),
      Made<CGetBusinessLogoTask>("GetBusinessLogo", 3u),
      Made<CListEmployeeTask>("SyncListEmployee", 3u, 5u),
      Made<CListProductTask>("SyncListProduct", 3u, 5u, 7u),
      Made<CGetProductImageTask>("GetProductImage", 3u, 11u),
      Made<CGetPriceAndStockTask>("GetPriceAndStock", 3u, 5u, 11u, 13u, kOdd),
      Made<CStationTask>("StationTask", 3u, 5u, 7u),
      Made<CListStationTask>("SyncListStation", 3u, 5u, 7u),
      Made<CAddStationTask>("AddStation", 3u, 5u, 7u),
      Made<CSetStationTask>("SetStation", 3u, 5u, 7u),
      Made<CListCashierTask>("SyncListCashier", 3u, 5u),
      Made<CGetCashierTask>("SyncGetCashier", 3u, 5u, 17u),
      Made<CAddCashierTask>("SyncAddCashier", 3u, 5u, 17u),
      Made<CSetCashierTask>("SyncSetCashier", 3u, 5u, 17u, 0x1234567890ull),
      Made<CListRoomTask>("SyncListRoom", 3u, 5u, 7u),
      Made<CPrinterTask>("PrinterTask", 3u, 5u, 19u, 0x9876543210ull),
      Made<CListPrinterTask>("ListPrinter", 3u, 5u, 7u),
      Made<CSetPrinterTask>("SetPrinter", 3u, 5u, 19u, 0xFFFFFFFFFFFFFFFFull),
      Made<CListCustomerTask>("SyncListCustomer", 3u, 5u),
      Made<CAddCustomerTask>("AddCustomer", 3u, 5u, 23u),
      Made<CGetCustomerTask>("SyncGetCustomer", 3u, 5u, kOdd),
      Made<CListOrderTask>("SyncListOrder", 3u, 5u, 7u, 1, 1700000000ull, 18000000000ull),
      Made<CGetOrderTask>("GetOrder", 3u, 5u, 29u),
      Made<CGetOnlineOrderTask>("GetOnlineOrder", 3u, 5u, 29u),
      Made<CAddOrderTask>("AddOrder", 3u, 5u, 29u),
      Made<CUploadOrdersTask>("UploadOrders", 3u, 5u),
      Made<CCancelOrderTask>("CancelOrder", 3u, 5u, 29u),
      Made<COrderStockoutTask>("OrderStockout", 3u, 5u, 29u),
      Made<COrderStorePickupTask>("OrderStorePickup", 3u, 5u, 29u),
      Made<CCheckOrderPaidTask>("PaidStatus", 3u, 5u, 29u),
      Made<COrderDeliveryTask>("OrderDelivery", 3u, 5u, 29u, 31u),
      Made<CAddRechargeOrderTask>("AddRechrageOrder", 3u, 5u, kOdd, 4200u),
      Made<CCashPayTask>("CashPay", 3u, 7u, 37u, 5u, 29u, 1500u, L"CASH", 1),
      Made<CCustomerPayTask>("CustomerPay", 3u, 7u, 37u, 5u, 29u, kOdd, 1600u, 1, L"secret-3"),
      Made<CPointPayTask>("PointPay", 3u, 7u, 37u, 5u, 29u, kOdd, 1700u, 0),
      Made<CCashCardPayTask>("CashCardPay", 3u, 7u, 37u, 5u, 29u, kOdd, 1800u, 1),
      Made<CCardPayTask>("CardPay", 3u, 7u, 37u, 5u, 29u, kOdd, 1900u, 0),
      Made<CWxNativePrepayTask>("WxNativePrepay", 3u, 5u, 29u),
      Made<CWxmicropayPayTask>("Wxmicropay", 3u, 7u, 37u, 5u, 29u, L"secret-4", 2000u, 1, 1),
      Made<CAlipayBarPayTask>("AlipayBarPay", 3u, 7u, 37u, 5u, 29u, L"secret-5", 2100u, 0, 0),
      Made<CListCustomerCardTask>("ListCustomerCard", 3u, 5u, 23u),
      Made<CConsumeCardTask>("ConsumeCard", 3u, 5u, 41u, 29u, kOdd),
      Made<CAddPointTask>("AddPoint", 3u, 7u, 37u, 5u, kOdd, 43),
      Made<CReducePointTask>("ReducePoint", 3u, 7u, 37u, 5u, kOdd, -44),
      Made<CListStockTask>("ListStock", 3u, 5u, 7u),
      Made<CListStockAllocationTask>("ListStockAllocation", 3u, 5u, 7u),
      Made<CUploadStationStockTask>("UploadStationStock", 3u, 5u, 7u),
      Made<CConfirmReceiveStockTask>("ConfirmReceiveStock", 3u, 5u, 7u, 47u),
      Made<CBatchConfirmReceiveStockTask>("BatchConfirmReceiveStock", 3u, 5u, 7u, 1),
      Made<CDeliveryTask>("DeliveryTask", 3u, 5u),
      Made<CListDeliveryCompanyTask>("SyncListDeliveryCompany", 3u, 5u),
      // A pay call's follow-up is stored as the query it runs.
      Made<CFindPaymentTask>("PaidStatusFollowUp", CCashPayTask(3u, 7u, 37u, 5u, 29u, 1500u, L"CASH", 1),
                             FALSE),
  };
}

// One fixture line after parsing. The load result is kept beside the data because the tests expect
// the recorded value again, whatever it was, and do not assume 0.
struct StoredRow {
  CString kind;
  DWORD loaded = 0;  // LoadTaskData's result
  CString data;      // ftTaskData as stored
};

// PELK_SYNC_TEST_DATA must be defined by the build as a string literal naming the data directory.
// Reading and writing share this path, so WriteFixture replaces the very file that the other tests
// compare with.
std::string FixturePath() { return std::string(PELK_SYNC_TEST_DATA) + "/stored_queue.txt"; }

// One row a line: kind, load result and task data, split by tabs, in UTF-8.
std::vector<StoredRow> ReadFixture() {
  // A file that cannot be opened yields no rows and no error here. The callers notice it
  // themselves, one by asserting that the list is not empty, the other by comparing its size with
  // EveryKind.
  std::vector<StoredRow> rows;
  std::ifstream in(FixturePath());
  std::string line;
  while (std::getline(in, line)) {
    const size_t a = line.find('\t');
    // If the first tab is missing, a + 1 wraps round to 0 and this search scans the whole line
    // again. It finds nothing either, so the check below covers both cases.
    const size_t b = line.find('\t', a + 1);
    // A line without two tabs, such as a blank one, is dropped silently. If a real row is lost
    // this way, the size check against EveryKind fails.
    if (a == std::string::npos || b == std::string::npos) continue;
    StoredRow row;
    row.kind = win::FromUtf8(line.substr(0, a)).c_str();
    // For "GetOrder", tab, "0", tab, the tabs are at 8 and 10, so the middle field is substr(9,
    // 1), which is "0". A field that does not start with a number makes stoul throw, which fails
    // the test that is reading.
    row.loaded = static_cast<DWORD>(std::stoul(line.substr(a + 1, b - a - 1)));
    // Takes everything after the second tab, so further tabs stay part of the data. A line break
    // inside the data would split the row in two, so stored data must not contain one.
    row.data = win::FromUtf8(line.substr(b + 1)).c_str();
    rows.push_back(row);
  }
  return rows;
}

TEST(StoredQueueTest, EveryRowLoadsAndSavesTheSameBytes) {
  SyncEnv env;
  const std::vector<StoredRow> rows = ReadFixture();
  // Without this, a missing fixture would leave the loop with nothing to do and the test would
  // pass without checking a single row.
  ASSERT_FALSE(rows.empty()) << FixturePath();
  for (const StoredRow& fixture : rows) {
    SCOPED_TRACE(fixture.kind.GetString());
    // Through the table, as a queue waits after a restart.
    CTransfer row;
    row.ftKind = fixture.kind;
    row.ftProtocol = L"HTTP";
    row.ftTaskData = fixture.data;
    // The mask names the columns to write. The id is left out because the new row gets its own,
    // and the lookup below reads it from row.id after the insert.
    row.m_ullMask = TransferCol::kAll & ~TransferCol::id;
    ASSERT_EQ(env.Data().AddTransfer(row), 0u);
    const CTransfer stored = env.Transfer().Row(row.id);
    // The manager picks the task class from the stored kind and returns a raw pointer, which the
    // unique_ptr takes over.
    std::unique_ptr<CTransferTask> task(env.Transfer().Manager().CreateTransferTask(&stored));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->LoadTaskData(), fixture.loaded);
    // Cloned after loading and before the original is saved, so the copy can only write the right
    // bytes if Clone carries the parsed parameters along.
    std::unique_ptr<CTransferTask> copy(task->Clone());
    // The text that was loaded is still in this field. Emptying it makes sure the comparison sees
    // what SaveTaskData wrote and cannot pass on the leftover input. The copy is emptied for the
    // same reason.
    task->ftTaskData.Empty();
    task->SaveTaskData();
    EXPECT_EQ(task->ftTaskData, fixture.data);
    copy->ftTaskData.Empty();
    copy->SaveTaskData();
    EXPECT_EQ(copy->ftTaskData, fixture.data);
  }
}

TEST(StoredQueueTest, ConstructorsStoreWhatEarlierVersionsStored) {
  SyncEnv env;
  const std::vector<StoredRow> rows = ReadFixture();
  const std::vector<MadeTask> kinds = EveryKind();
  // Stops the test here, since rows[i] below would run past the end if the fixture held fewer rows
  // than there are kinds.
  ASSERT_EQ(rows.size(), kinds.size());
  for (size_t i = 0; i < kinds.size(); ++i) {
    SCOPED_TRACE(kinds[i].name);
    // No stored row is involved in this test: the data must come from the constructor's parameters
    // alone, which catches swapped or dropped arguments that a load followed by a save would not
    // show.
    std::unique_ptr<CTransferTask> task = kinds[i].make();
    // A row holds the kind its task wrote, which a few classes share.
    EXPECT_EQ(task->ftKind, rows[i].kind);
    task->SaveTaskData();
    EXPECT_EQ(task->ftTaskData, rows[i].data);
  }
}

// Rows of older versions: optional elements missing, a password that was
// still written, a required element missing.
struct OlderRow {
  const char* name;
  LPCWSTR kind;
  LPCWSTR data;
  // In the cases below this is 0 when the row loads and 30 when a required element is missing. For
  // GetOrder a missing oid still loads, while a missing sid gives 30.
  DWORD loaded;
  LPCWSTR savedAgain;  // null: not saved again
};

// Loading fills in what an old row lacks and saving writes the full form. A GetOrder row holding
// only sid 4 comes back with oid 0 and an empty onum. Secrets found in old rows are dropped on
// saving, so a pwd of "old" becomes an empty pwd element.
TEST(StoredQueueTest, OlderRowsLoadAsBefore) {
  SyncEnv env;
  const OlderRow rows[] = {
      {"FetchWithoutOrder", L"GetOrder", L"<xml><sid>4</sid></xml>", 0,
       L"<xml><sid>4</sid><oid>0</oid><onum/></xml>"},
      {"FetchWithoutNumber", L"GetOnlineOrder", L"<xml><sid>4</sid><oid>9</oid></xml>", 0,
       L"<xml><sid>4</sid><oid>9</oid><onum/></xml>"},
      {"BatchWithoutMode", L"BatchConfirmReceiveStock", L"<xml><sid>7</sid></xml>", 0,
       L"<xml><sid>7</sid><mode>0</mode></xml>"},
      {"PasswordNotWrittenBack", L"PwdAuth", L"<xml><user>clerk</user><pwd>old</pwd></xml>", 0,
       L"<xml><user>clerk</user><pwd/></xml>"},
      {"PayCodeNotWrittenBack", L"Wxmicropay",
       L"<xml><sid>1</sid><csid>2</csid><oid>3</oid><code>134</code><amount>5</amount><part>0</part>"
       L"<mode>0</mode></xml>",
       0,
       L"<xml><sid>1</sid><csid>2</csid><oid>3</oid><code/><amount>5</amount><part>0</part><mode>0</mode></"
       L"xml>"},
      {"RequiredMissing", L"CashPay",
       L"<xml><sid>1</sid><csid>2</csid><oid>3</oid><method>CASH</method></xml>", 30, nullptr},
      {"FetchWithoutStation", L"GetOrder", L"<xml><oid>9</oid></xml>", 30, nullptr},
  };
  for (const OlderRow& c : rows) {
    SCOPED_TRACE(c.name);
    CTransfer row;
    // The row is never added to the table here; the task is made straight from this object, so the
    // id is just a fixed number.
    row.id = 77;
    row.ftKind = c.kind;
    row.ftTaskData = c.data;
    std::unique_ptr<CTransferTask> task(env.Transfer().Manager().CreateTransferTask(&row));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->LoadTaskData(), c.loaded);
    // A row that failed to load has no complete parameters to write, so such a case ends with the
    // load result.
    if (!c.savedAgain) continue;
    task->SaveTaskData();
    // The field is not emptied first, but each expected text differs from the row's input, so
    // leftover data could not pass.
    EXPECT_EQ(task->ftTaskData, CString(c.savedAgain));
  }
}

// Run by hand on the version whose rows the fixture keeps.
TEST(StoredQueueTest, WriteFixture) {
  // The variable only has to exist; its value is not read. In an ordinary run the test must skip,
  // because it would overwrite the expected rows with the output of the classes under test.
  if (!std::getenv("PELK_WRITE_STORED_QUEUE")) GTEST_SKIP();
  SyncEnv env;
  // Opening truncates the old fixture at once, so a failed assertion in the loop leaves a
  // shortened file behind.
  std::ofstream out(FixturePath());
  for (const MadeTask& made : EveryKind()) {
    std::unique_ptr<CTransferTask> task = made.make();
    task->SaveTaskData();
    // Copies only the row part of the task, so the load result below comes from a task rebuilt out
    // of stored columns, as it would be after a restart, and not from the object that was
    // constructed.
    CTransfer row(*task);
    std::unique_ptr<CTransferTask> again(env.Transfer().Manager().CreateTransferTask(&row));
    ASSERT_NE(again, nullptr) << made.name;
    const DWORD loaded = again->LoadTaskData();
    // Must match the layout ReadFixture splits: kind, tab, load result, tab, data, one row to a
    // line.
    out << win::ToUtf8(task->ftKind.GetString()) << '\t' << loaded << '\t'
        << win::ToUtf8(task->ftTaskData.GetString()) << '\n';
  }
}

}  // namespace
}  // namespace pelk::synctest
