// The shop the order, table and catalogue routes are tested on: the API
// server on loopback over a database in a temporary program folder (SQLite,
// or the MariaDB of the test services), with the real runtime context, order,
// room and print managers; the print manager's printer program is the
// recording stand-in, and a recording listener hears the change events.
//
// Rows (names in the current business unless said otherwise):
//  businesses  current "api-shop" (rbid 7001), other "other-shop" (rbid 7002)
//  station     "front", display "前台", sRid 301; cashier "till-1", number "T01"
//  employees   clerk: user "clerk", number "E001", password kClerkPassword, 王五
//                     (also the workstation's salesperson)
//              cook:  user "cook", number "E002", password kCookPassword, 李厨
//  member      number "M0001", display "李四", mobile "13900000000"
//  tables      rName "A1", "A2", "A10", "B2" (display the same), IDLE, limit 4,
//              min fee 10000 (A10: limit 12, description "包间");
//              the other business has a table with rName "A1", display "别家A1"
//  categories  by pcIndex: 热菜 30 (top level), 川菜 20 (child of 热菜),
//              酒水 10 (top level), 空类 5 (no products); not listed:
//              套餐内容 (hidden, the set meal's parts), 停用 (disabled),
//              已删 (deleted), 别家 (other business)
//  products    in id order, created one second apart:
//              cola      可乐 300, 瓶, salable 100 (酒水)
//              lastItem  招牌鸭 6800, 只, salable 2 (热菜)
//              steak     牛排 12800, 份, salable 100 (热菜): kSteakAttributes
//                        attributes in index order, the second ("酱汁") with 21
//                        options "酱01".."酱21" (poPrice 100 + n), the third ("加热")
//                        without options; the first ("熟度", display "熟度选择")
//                        offers "三分熟" 0, "七分熟" 0, "全熟" 200; one more attribute
//                        and one more option of 熟度 are deleted (not listed)
//              tofu      麻婆豆腐 1800, 份, salable 50 (川菜; its map row to 酒水 is deleted)
//              fries     薯条 1000, 份, salable 50 (套餐内容)
//              wings     鸡翅 1200, 对, salable 1 (套餐内容): the set meal's short part
//              meal      双人套餐 8800, 份, salable 20, pMealId 套餐内容 (热菜):
//                        count 1 passes the parts' stock, count 2 finds wings short
//              gone      已下架 (pDelete 1, in 酒水): neither listed nor counted
//              the other business has 别家可乐 (in 别家)
//  printing    template "kitchen" (80 x 200 mm, kKitchenTemplateText); kitchen
//              printers pName "hot-printer" (category 热菜, device "kitchen-hot")
//              and "bar-printer" (酒水, "kitchen-bar") of the station; the
//              program folder's "PelkPrinter" is the recording stand-in
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "api/event_licensers.h"
#include "api/tests/api_test_env.h"
#include "data/records/all_records.h"
#include "data/tests/stored_rows.h"
#include "testing/printer_record.h"

class CFileManager;
class CRuntimeManager;
class CTransferManager;
class COrderAccessManager;
class COrderManager;
class CRoomManager;
class CPrintManager;

namespace pelk::apitest {

constexpr char kCookPassword[] = "other-secret";
constexpr int kSteakAttributes = 7;
constexpr int kSauceOptions = 21;
extern const wchar_t kKitchenTemplateText[];

// One change event as the listener heard it.
struct ChangeCall {
  char kind;  // 'o': OnOrderChanged, 'r': OnRoomChanged
  UINT id;
  bool operator==(const ChangeCall&) const = default;
};
inline ChangeCall OrderChanged(UINT id) { return {'o', id}; }
inline ChangeCall RoomChanged(UINT id) { return {'r', id}; }
void PrintTo(const ChangeCall& call, std::ostream* os);

// Records every call, in order, from any worker thread.
class RecordingLicenser : public CApiEventLicenser {
 public:
  void OnOrderChanged(UINT oid) override;
  void OnRoomChanged(UINT rid) override;
  // The calls heard since the last Take.
  std::vector<ChangeCall> Take();

 private:
  std::mutex mutex_;
  std::vector<ChangeCall> calls_;
};

using pelk::testing::PrinterRun;

// Every row the order and table routes may touch, in id order.
struct ShopRows : pelk::datatest::OrderTableRows {
  std::vector<COrderProductAttribute> lineOptions;
};

class ApiShop {
 public:
  ApiShop();
  ~ApiShop();
  ApiShop(const ApiShop&) = delete;
  ApiShop& operator=(const ApiShop&) = delete;

  // Starts the server on a fresh database of the back end (the MariaDB is
  // emptied first), starts the managers and seeds the rows; 0 or the first
  // failing code (FailedStep names the step).
  DWORD Open(pelk::datatest::Backend backend);
  // Brings every row back to the seeded state (ids change), forgets the
  // tokens, logs both employees in again, empties the printer record and the
  // listener's calls and drops the triggers that FailOn made.
  DWORD Reset();
  pelk::datatest::Backend GetBackend() const { return backend_; }
  const std::string& FailedStep() const { return failedStep_; }

  // HTTP on loopback with the clerk's token (query parameter for GET, the
  // "Authorization: Bearer" header for POST); "As" takes any token ("" sends none).
  // The server releases a request's busy marks just after its reply, so a
  // client may find them still held by the request before: a request sent
  // while no other of the shop is in flight first waits until every busy mark
  // is released. Requests sent side by side race as they are sent.
  Reply Get(const std::string& pathAndQuery);
  Reply PostJson(const std::string& path, const std::string& body);
  Reply PostForm(const std::string& path, const std::string& body);
  Reply As(const std::string& token, const std::string& pathAndQuery, const Request& request = Request());

  ApiEnv& Env() { return env_; }
  CDataManager& Data() { return env_.Data().Data(); }
  CWebserverManager& Server() { return env_.Manager(); }
  CRuntimeManager& Runtime() { return *runtime_; }
  COrderManager& Orders() { return *orders_; }
  CRoomManager& Rooms() { return *rooms_; }
  CPrintManager& Printing() { return *printing_; }
  RecordingLicenser& Listener() { return *listener_; }

  // Rows as stored now (failed reads fail the test).
  CProduct Product(UINT id);
  CRoom Room(UINT id);
  COrder Order(UINT id);
  // The order with that GUID (id 0 when there is none).
  COrder OrderByGuid(const std::string& guid);
  // The order's dinner row (id 0 when none).
  COrderDinner Dinner(UINT orderId);
  // The order's lines in id order, set-meal sub lines included.
  std::vector<COrderProduct> Lines(UINT orderId);
  // The option rows of one line, in id order.
  std::vector<COrderProductAttribute> LineOptions(UINT lineId);
  ShopRows Rows();
  // Expects every row of now to equal the row of before.
  void ExpectRowsAsBefore(const ShopRows& before);

  // Sets a product's salable stock.
  void SetSalable(UINT productId, int salable);
  // Makes every matching write to the table fail (event "INSERT", "UPDATE" or
  // "DELETE"); when is a condition on NEW or OLD, or "". Reset drops it.
  void FailOn(const char* name, const char* event, const char* table, const char* when = "");
  void DropTrigger(const char* name);
  void Exec(const std::wstring& sql);

  // The stand-in's record so far; WaitPrinterRuns waits (10 s at most) for count runs.
  std::vector<PrinterRun> PrinterRuns();
  std::vector<PrinterRun> WaitPrinterRuns(size_t count);

  // Tokens of /auth for the two employees.
  std::string clerkToken, cookToken;

  UINT businessId = 0, otherBusinessId = 0, stationId = 0, cashierId = 0;
  UINT clerkId = 0, cookId = 0, memberId = 0;
  CString clerkGuid, cookGuid;
  UINT tableA1 = 0, tableA2 = 0, tableA10 = 0, tableB2 = 0, otherTableA1 = 0;
  UINT hotCategory = 0, sichuanCategory = 0, drinksCategory = 0, emptyCategory = 0;
  UINT mealCategory = 0, disabledCategory = 0, deletedCategory = 0, otherCategory = 0;
  UINT cola = 0, lastItem = 0, steak = 0, tofu = 0, fries = 0, wings = 0, meal = 0, gone = 0, otherCola = 0;
  CString colaGuid, lastItemGuid, steakGuid, tofuGuid, friesGuid, wingsGuid, mealGuid, goneGuid;
  std::vector<UINT> steakAttributes;  // the 7 listed, in index order
  std::vector<UINT> sauceOptions;     // the 21 options of "酱汁"
  UINT kitchenTemplate = 0, hotPrinter = 0, barPrinter = 0;

 private:
  DWORD Seed();
  DWORD SeedCatalogue();
  DWORD StartManagers();
  void StopManagers();
  DWORD LogIn();
  void NoteFailedStep(const char* step);

  ApiEnv env_;
  pelk::datatest::Backend backend_ = pelk::datatest::kSqlite;
  std::string failedStep_;
  std::vector<std::string> triggers_;
  std::unique_ptr<CFileManager> files_;
  std::unique_ptr<CRuntimeManager> runtime_;
  std::unique_ptr<CTransferManager> transfers_;
  std::unique_ptr<COrderAccessManager> access_;
  std::unique_ptr<COrderManager> orders_;
  std::unique_ptr<CRoomManager> rooms_;
  std::unique_ptr<CPrintManager> printing_;
  std::unique_ptr<RecordingLicenser> listener_;
  std::atomic<int> inFlight_{0};
  unsigned long listenerId_ = 0;
};

// The test program's one shop on a back end, opened on first use (a shop on
// the other back end is closed first: the data manager is one per process).
// Null when the MariaDB is asked for and the test services did not start
// one, or (with a failure added) when the shop cannot be opened.
ApiShop* SharedShop(pelk::datatest::Backend backend);
// Closes it: before any other server or data manager of the program opens.
void CloseSharedShop();

// Tests on the shared shop, reset before each test and closed after the
// suite (other suites of the program open servers of their own).
// Instantiate a suite with PELK_SHOP_TESTS: once per back end, so each back
// end's tests run together on one open shop.
class ApiShopTest : public ::testing::TestWithParam<pelk::datatest::Backend> {
 protected:
  void SetUp() override;
  static void TearDownTestSuite();
  ApiShop& Shop() { return *shop_; }

  ApiShop* shop_ = nullptr;
};

}  // namespace pelk::apitest

#define PELK_SHOP_TESTS(Suite)                                                         \
  INSTANTIATE_TEST_SUITE_P(Sqlite, Suite, ::testing::Values(pelk::datatest::kSqlite)); \
  INSTANTIATE_TEST_SUITE_P(Mysql, Suite, ::testing::Values(pelk::datatest::kMysql))
