// The table and order routes over loopback: the API server on a shop
// database, the real order, room and print managers, the stand-in printer
// program in the program folder, and a listener recording what it hears.
#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <json/value.h>

#include "api/event_licensers.h"
#include "api/tests/api_test_env.h"
#include "data/records/all_records.h"

class CFileManager;
class CRuntimeManager;
class COrderManager;
class CRoomManager;
class CPrintManager;

namespace pelk::apitest {

constexpr char kTabletPassword[] = "tablet-secret";

// Records every call, in order, as "order:<id>" or "room:<id>".
class RecordingListener : public CApiEventLicenser {
 public:
  void OnOrderChanged(UINT oid) override { Add("order:" + std::to_string(oid)); }
  void OnRoomChanged(UINT rid) override { Add("room:" + std::to_string(rid)); }
  // The calls so far, once at least atLeast have come (or 10 s have passed):
  // the routes call listeners after their reply.
  std::vector<std::string> Take(size_t atLeast = 0);

 private:
  void Add(const std::string& call);
  std::mutex mutex_;
  std::vector<std::string> calls_;
};

// One kitchen bill handed to the stand-in: its printer and its line ids.
struct KitchenBill {
  std::wstring printer;
  std::set<UINT> lines;
  std::wstring remark;
};

class TableEnv {
 public:
  TableEnv();
  ~TableEnv();

  // Starts the server on the back end, seeds the shop, adds the kitchen and
  // logs the tablet in. 0, or the failing code.
  DWORD Start(pelk::datatest::Backend backend);
  void Stop();

  // A call with the tablet's token: a GET with parameters, or a POST of a JSON body.
  Reply Get(const std::string& path, const std::string& query = "");
  Reply Post(const std::string& path, const std::string& body);
  Reply PostJson(const std::string& path, const Json::Value& body);

  // The current business's table shown as display (0: none).
  UINT RoomIdByDisplay(LPCWSTR display);
  // The rName of a table of another business.
  std::string OtherBusinessRoomName();
  // Two lines stored straight into the order, one for each kitchen printer.
  struct KitchenLines {
    UINT hot = 0, bar = 0;
  };
  KitchenLines AddLines(UINT orderId);
  CString LineGuid(UINT lineId);

  // Every table idle and empty; no order, line, option row or dinner record left.
  void ResetTables();
  // A reservation on the table (its order and dinner record); the order's id.
  UINT Reserve(UINT roomId);
  // The table moved to the status, its flags in step.
  void SetRoomStatus(UINT roomId, int status);

  ApiEnv& Api() { return api_; }
  CRoomManager& Rooms() { return *rooms_; }
  CPrintManager& Printing() { return *printing_; }
  CDataManager& Data() { return api_.Data().Data(); }
  RecordingListener& Listener() { return listener_; }

  // Rows as stored now.
  CRoom Room(UINT id);
  CRoom RoomByName(LPCWSTR name);
  COrder Order(UINT id);
  COrder OrderByGuid(const std::string& guid);
  COrderDinner Dinner(UINT orderId);
  CProduct Product(UINT id);
  std::vector<COrderProduct> Lines(UINT orderId);
  LONG Count(LPCWSTR table, LPCWSTR where = nullptr);
  void Exec(const std::wstring& sql);

  // Kitchen bills handed over since the last call, once at least atLeast
  // print files are there (the routes print after their reply); the files are removed.
  std::vector<KitchenBill> TakeBills(size_t atLeast = 0);
  // Waits until the stand-in has run count times in all.
  bool WaitPrinterRuns(size_t count);
  size_t PrinterRuns();

  UINT hotPrinter = 0, barPrinter = 0, kitchenTemplate = 0;
  UINT hotCategory = 0, barCategory = 0, hotProduct = 0, barProduct = 0;
  std::wstring hotPrinterName = L"热菜打印机", barPrinterName = L"酒水打印机";
  UINT businessId = 0;
  // The catalogue the flow orders from: a product with salable stock 2, a
  // product whose attribute optionAttribute has the option optionName, and a
  // set meal whose sub-products hold enough for one.
  UINT stockProduct = 0, optionProduct = 0, mealProduct = 0;
  std::string optionAttribute, optionName;
  std::string token;      // the tablet's
  std::string salerGuid;  // the employee logged in on the tablet

 private:
  // The shop's rows (the shared fixture); sets the ids below.
  DWORD SeedShop();
  DWORD MapToKitchen(UINT productId, UINT categoryId);

  UINT stationId_ = 0, cashierId_ = 0, salerId_ = 0;
  CString salerName_;
  ApiEnv api_;
  RecordingListener listener_;
  unsigned long listenerId_ = 0;
  std::unique_ptr<CFileManager> files_;
  std::unique_ptr<CRuntimeManager> runtime_;
  std::unique_ptr<COrderManager> orders_;
  std::unique_ptr<CRoomManager> rooms_;
  std::unique_ptr<CPrintManager> printing_;
};

}  // namespace pelk::apitest
