/*
 * Runs a small restaurant for the route tests: Start opens the API server, seeds the shop, brings
 * up the managers, sets up two kitchens and logs a tablet in, and Stop takes it all down. Tests
 * send calls with that tablet's token and compare the replies with rows read straight from the
 * same database. Kitchen output is read back from print files in the temp folder, while the
 * listener keeps the change events. Both can arrive after a reply, so the methods that collect
 * them poll for up to 10 seconds.
 */
#include "api/tests/table_env.h"

#include <filesystem>
#include <sstream>

#include <json/writer.h>

#include "data/runtime_manager.h"
#include "database/smart_query.h"
#include "foundation/framework/file_manager.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_manager.h"
#include "operations/room_manager.h"
#include "platform/win/codepage.h"
#include "printing/print_kitchen_bill.h"
#include "printing/print_manager.h"
#include "testing/file_helpers.h"
#include "testing/wait.h"

namespace pelk::apitest {

namespace fs = std::filesystem;

// A time-out is not reported: whatever has come by then is returned, so the caller must check the
// size. The lock is let go between the wait and the swap, and a call added in that gap is returned
// too. The swap leaves calls_ empty, so a call is handed out once.
std::vector<std::string> RecordingListener::Take(size_t atLeast) {
  pelk::testing::WaitUntil(
      [&] {
        // Held for one check at a time, so that Add can get the lock between polls.
        std::lock_guard<std::mutex> hold(mutex_);
        return calls_.size() >= atLeast;
      },
      10000);
  std::lock_guard<std::mutex> hold(mutex_);
  std::vector<std::string> calls;
  calls.swap(calls_);
  return calls;
}

void RecordingListener::Add(const std::string& call) {
  std::lock_guard<std::mutex> hold(mutex_);
  calls_.push_back(call);
}

namespace {

constexpr ULONGLONG Bit(int n) { return 1ULL << n; }
// Sets bits 1 to columns - 1: AllBut(10) is 1023 without bit 0, so 1022. Bit 0 is left out for
// inserts, and the new id is read from the record afterwards.
constexpr ULONGLONG AllBut(int columns) { return (Bit(columns) - 1) & ~1ULL; }

// Evaluates expr once and returns its code from the enclosing function unless it is 0. Inside a
// lambda it leaves only the lambda, so the outer use reports the same failure again and then ends
// Start.
#define TABLE_ENV_TRY(expr)                  \
  do {                                       \
    if (const DWORD ret_ = (expr)) {         \
      ADD_FAILURE() << #expr << " " << ret_; \
      return ret_;                           \
    }                                        \
  } while (0)

}  // namespace

TableEnv::TableEnv() = default;
TableEnv::~TableEnv() { Stop(); }

// The order matters: SeedShop needs the database that api_.Start opens, and it sets the ids that
// the runtime and the kitchens take. A failure part way leaves the later members null, which Stop
// allows for.
DWORD TableEnv::Start(pelk::datatest::Backend backend) {
  if (backend == pelk::datatest::kMysql) pelk::datatest::ClearMysqlDatabase();
  TABLE_ENV_TRY(api_.Start(backend));
  CDataManager& data = Data();
  TABLE_ENV_TRY(SeedShop());

  files_ = std::make_unique<CFileManager>();
  runtime_ = std::make_unique<CRuntimeManager>();
  TABLE_ENV_TRY(runtime_->SetBusinessId(businessId));
  TABLE_ENV_TRY(runtime_->SetStationId(stationId_));
  TABLE_ENV_TRY(runtime_->SetCashierId(cashierId_));
  TABLE_ENV_TRY(runtime_->SetSalerId(salerId_));
  orders_ = std::make_unique<COrderManager>();
  TABLE_ENV_TRY(orders_->Initialize());
  rooms_ = std::make_unique<CRoomManager>();
  TABLE_ENV_TRY(rooms_->Initialize());

  // The kitchen: a template and a printer for each of two categories, the
  // stand-in as the printer program.
  const std::string program = api_.Data().Folder().NativePath("PelkPrinter");
  // Without overwrite_existing, a program already in the folder would make copy_file throw. This
  // call and the next throw on failure instead of returning a code.
  fs::copy_file(PELK_STANDIN_PRINTER, program, fs::copy_options::overwrite_existing);
  fs::permissions(program, fs::perms::owner_all);
  CPrintTemplate kitchen;
  kitchen.ptBusinessId = businessId;
  kitchen.ptStationId = stationId_;
  kitchen.ptName = L"kitchen";
  kitchen.ptIsCustomPage = TRUE;
  kitchen.ptPageSize = 9;
  kitchen.ptPageWidth = 80;
  kitchen.ptPageHeight = 200;
  kitchen.ptFontSize = 10;
  kitchen.ptTemplate =
      L"<doc><row><oKitchen/></row><table id=\"products\"><row><opFullName width=\"50\"/>"
      L"<opCount width=\"15\"/></row></table><row><remark/></row></doc>";
  kitchen.m_ullMask = AllBut(21);
  TABLE_ENV_TRY(data.AddPrintTemplate(kitchen));
  kitchenTemplate = kitchen.id;
  // Stores the category first, since the printer row refers to it by id as well as by name. That
  // id is the link from a product to its printer: MapToKitchen ties products to the same category.
  auto addKitchen = [&](LPCWSTR category, const std::wstring& printerName, UINT& categoryId,
                        UINT& printerId) {
    CProductCategory row;
    row.pcBusinessId = businessId;
    row.pcName = category;
    row.m_ullMask = AllBut(16);
    TABLE_ENV_TRY(data.AddProductCategory(row));
    categoryId = row.id;
    CPelkPrinter printer;
    printer.pBusinessId = businessId;
    printer.pStationId = stationId_;
    printer.pTemplateId = kitchenTemplate;
    printer.pCategoryId = categoryId;
    printer.pName = printerName.c_str();
    printer.pType = L"KITCHEN";
    printer.pCategory = category;
    printer.pDeviceName = printerName.c_str();
    printer.pEnable = 1;
    printer.m_ullMask = AllBut(19);
    TABLE_ENV_TRY(data.AddPelkPrinter(printer));
    printerId = printer.id;
    // The cast gives this return the same type as those in TABLE_ENV_TRY; a lambda with no
    // declared return type needs them all alike.
    return DWORD(RESULT_OK);
  };
  TABLE_ENV_TRY(addKitchen(L"后厨", hotPrinterName, hotCategory, hotPrinter));
  TABLE_ENV_TRY(addKitchen(L"吧台", barPrinterName, barCategory, barPrinter));
  auto addProduct = [&](LPCWSTR name, UINT categoryId, UINT& id) {
    CProduct product;
    product.pBusinessId = businessId;
    product.CreateGuid();
    product.pName = name;
    product.pPrice = 1000;
    product.pSalableStock = 1000;
    product.m_ullMask = PRODUCT_COLUMN_ALL & ~PRODUCT_COLUMN_ID;
    TABLE_ENV_TRY(data.AddProduct(product));
    id = product.id;
    return MapToKitchen(id, categoryId);
  };
  TABLE_ENV_TRY(addProduct(L"炒饭", hotCategory, hotProduct));
  TABLE_ENV_TRY(addProduct(L"啤酒", barCategory, barProduct));

  // The flow's products go to the kitchens: the plain and the optioned one to
  // the hot kitchen, the set meal to the bar.
  TABLE_ENV_TRY(MapToKitchen(stockProduct, hotCategory));
  TABLE_ENV_TRY(MapToKitchen(optionProduct, hotCategory));
  TABLE_ENV_TRY(MapToKitchen(mealProduct, barCategory));

  printing_ = std::make_unique<CPrintManager>();
  TABLE_ENV_TRY(printing_->Initialize());

  // The manager now holds a pointer to listener_, so it has to be unregistered before the listener
  // is destroyed; Stop does that first.
  listenerId_ = api_.Manager().RegisterEventLicenser(&listener_);
  token = api_.Login(win::ToUtf8(salerName_.GetString()), kTabletPassword);
  // Login hands back only a string, so an empty one is turned into a code here to keep the rule
  // that 0 means success.
  if (token.empty()) {
    ADD_FAILURE() << "no token";
    return RESULT_INVALID_PARAM;
  }
  return RESULT_OK;
}

DWORD TableEnv::MapToKitchen(UINT productId, UINT categoryId) {
  CProductCategoryMap map;
  map.pcmBusinessId = businessId;
  map.pcmCategoryId = categoryId;
  map.pcmProductId = productId;
  map.m_ullMask = AllBut(10);
  return Data().AddProductCategoryMap(map);
}

UINT TableEnv::RoomIdByDisplay(LPCWSTR display) {
  CRoom room;
  room.rDisplay = display;
  room.rBusinessId = businessId;
  room.m_ullMask = ROOM_COLUMN_ID;
  // These two bits match on the two fields filled in above. With the business included, the seeded
  // X1 is not found, because it belongs to the other business.
  room.m_ullWhere = Bit(9) | Bit(2);
  EXPECT_EQ(0u, Data().GetRoom(room)) << win::ToUtf8(display);
  return room.id;
}

// With the seeded rows the only match is the table shown as X1, stored under the name room-4.
std::string TableEnv::OtherBusinessRoomName() {
  CDBSmartQuery query(L"TableEnv::OtherBusinessRoomName");
  CString name;
  const std::wstring sql = L"SELECT rName FROM pelkRoom WHERE rBusinessId<>" + std::to_wstring(businessId);
  if (query.Select(sql.c_str()) == 0) query.GetString(0, name);
  EXPECT_FALSE(name.IsEmpty()) << "no table of another business";
  return win::ToUtf8(name.GetString());
}

// Inserts the lines directly, without a route or the order manager, and does not write to the
// order row. The loop runs over pointers to the two result fields, and comparing the pointer tells
// which product to use. With a count of 1 and a price of 1000, each line's total is 1000.
TableEnv::KitchenLines TableEnv::AddLines(UINT orderId) {
  KitchenLines lines;
  const COrder order = Order(orderId);
  for (UINT* id : {&lines.hot, &lines.bar}) {
    const CProduct product = Product(id == &lines.hot ? hotProduct : barProduct);
    COrderProduct line;
    line.MakeGuid();
    line.opOrderId = orderId;
    line.opBusinessId = order.oBusinessId;
    line.opProductId = product.id;
    line.opProductGuid = product.pGuid;
    line.opName = product.pName;
    line.opCount = 1;
    line.opPrice = line.opProductPrice = line.opTotalPrice = product.pPrice;
    line.opStatus = L"WAIT_PAY";
    line.m_ullMask = ORDER_PRODUCT_COLUMN_ALL & ~ORDER_PRODUCT_COLUMN_ID;
    EXPECT_EQ(0u, Data().AddOrderProduct(line));
    *id = line.id;
  }
  return lines;
}

CString TableEnv::LineGuid(UINT lineId) {
  COrderProduct line;
  line.id = lineId;
  line.m_ullMask = ORDER_PRODUCT_COLUMN_ALL;
  line.m_ullWhere = ORDER_PRODUCT_COLUMN_ID;
  EXPECT_EQ(0u, Data().GetOrderProduct(line));
  return line.opGuid;
}

// Goes from the outside in: the listener and the server go first, so no route can still be using a
// manager when it is destroyed. The checks let it run after a Start that failed early, and again
// from the destructor after an explicit Stop.
void TableEnv::Stop() {
  if (listenerId_) api_.Manager().UnregisterEventLicenser(listenerId_);
  listenerId_ = 0;
  api_.Stop();
  if (printing_) printing_->Cleanup();
  printing_.reset();
  rooms_.reset();
  orders_.reset();
  runtime_.reset();
  files_.reset();
}

// Sends the token in the URL, where Post uses a header. The query is appended as given, so the
// caller must have URL-encoded it.
Reply TableEnv::Get(const std::string& path, const std::string& query) {
  return api_.Call(path + "?access_token=" + token + (query.empty() ? "" : "&" + query));
}

Reply TableEnv::Post(const std::string& path, const std::string& body) {
  Request request;
  request.method = "POST";
  request.body = body;
  request.sendBody = true;
  request.headers.push_back("Authorization: Bearer " + token);
  request.headers.push_back("Content-Type: application/json");
  return api_.Call(path, request);
}

Reply TableEnv::PostJson(const std::string& path, const Json::Value& body) {
  Json::StreamWriterBuilder writer;
  // An empty indentation makes jsoncpp write the body on one line.
  writer["indentation"] = "";
  return Post(path, Json::writeString(writer, body));
}

CRoom TableEnv::Room(UINT id) {
  CRoom room;
  room.id = id;
  room.m_ullMask = ROOM_COLUMN_ALL;
  room.m_ullWhere = ROOM_COLUMN_ID;
  EXPECT_EQ(0u, Data().GetRoom(room)) << "room " << id;
  return room;
}

CRoom TableEnv::RoomByName(LPCWSTR name) {
  CRoom room;
  room.rName = name;
  room.m_ullMask = ROOM_COLUMN_ALL;
  room.m_ullWhere = 1ULL << 8;
  EXPECT_EQ(0u, Data().GetRoom(room)) << win::ToUtf8(name);
  return room;
}

COrder TableEnv::Order(UINT id) {
  COrder order;
  order.id = id;
  order.m_ullMask = ORDER_COLUMN_ALL;
  order.m_ullWhere = ORDER_COLUMN_ID;
  EXPECT_EQ(0u, Data().GetOrder(order)) << "order " << id;
  return order;
}

COrder TableEnv::OrderByGuid(const std::string& guid) {
  COrder order;
  order.oGuid = win::FromUtf8(guid).c_str();
  order.m_ullMask = ORDER_COLUMN_ALL;
  order.m_ullWhere = ORDER_COLUMN_GUID;
  EXPECT_EQ(0u, Data().GetOrder(order)) << "order " << guid;
  return order;
}

COrderDinner TableEnv::Dinner(UINT orderId) {
  COrderDinner dinner;
  dinner.odOrderId = orderId;
  // Bits 0 to 16 ask for 17 columns; bit 2 in the filter matches odOrderId.
  dinner.m_ullMask = (1ULL << 17) - 1;
  dinner.m_ullWhere = 1ULL << 2;
  EXPECT_EQ(0u, Data().GetOrderDinner(dinner)) << "dinner of order " << orderId;
  return dinner;
}

CProduct TableEnv::Product(UINT id) {
  CProduct product;
  product.id = id;
  product.m_ullMask = PRODUCT_COLUMN_ALL;
  product.m_ullWhere = PRODUCT_COLUMN_ID;
  EXPECT_EQ(0u, Data().GetProduct(product)) << "product " << id;
  return product;
}

std::vector<COrderProduct> TableEnv::Lines(UINT orderId) {
  std::vector<COrderProduct> lines;
  COrderProduct filter;
  filter.opOrderId = orderId;
  filter.m_ullMask = ORDER_PRODUCT_COLUMN_ALL;
  filter.m_ullWhere = ORDER_PRODUCT_COLUMN_ORDER_ID;
  // A null query yields an empty vector without a test failure. A query that did start must be
  // ended, even if it gave no rows.
  CDBSmartQuery* query = Data().StartGetOrderProduct(filter, 0, 0, nullptr, ORDER_PRODUCT_COLUMN_ID, 1);
  COrderProduct row;
  row.m_ullMask = ORDER_PRODUCT_COLUMN_ALL;
  while (query && Data().GetNextOrderProduct(query, row)) lines.push_back(row);
  if (query) Data().EndQuery(query);
  return lines;
}

LONG TableEnv::Count(LPCWSTR table, LPCWSTR where) {
  std::wstring sql = std::wstring(L"SELECT COUNT(*) FROM ") + table;
  if (where) sql += std::wstring(L" WHERE ") + where;
  CDBSmartQuery query(L"TableEnv::Count");
  // Starts at -1 so that it differs from the 0 of an empty table.
  LONG count = -1;
  EXPECT_EQ(0u, query.SelectCount(sql.c_str(), count)) << win::ToUtf8(sql);
  return count;
}

// Covers the tables of both businesses, as the update has no WHERE. Products are not touched, so
// stock used by earlier orders stays used. Bills and events are dropped without waiting, so a test
// should first collect those its own calls cause.
void TableEnv::ResetTables() {
  Exec(
      L"UPDATE pelkRoom SET rStatusCode=0, rStatus='IDLE', rOrderId=0, rOrderNumber='', rEmployeeId=0, "
      L"rEmployeeName='', rCancelable=0, rIsReserved=0, rIsOpen=0, rInService=0, rInPay=0, rUsername='', "
      L"rMobile='', rPeopleCount=0, rReservedAt=0, rServiceAt=0, rRemark=''");
  for (LPCWSTR table : {L"pelkOrder", L"pelkOrderProduct", L"pelkOrderProductAttribute", L"pelkOrderDinner"})
    Exec(std::wstring(L"DELETE FROM ") + table);
  TakeBills();
  listener_.Take();
}

UINT TableEnv::Reserve(UINT roomId) {
  CRoom room = Room(roomId);
  // The read left all columns in the mask; clearing it keeps the whole row from being passed on as
  // columns to write.
  room.m_ullMask = 0;
  COrderDinner dinner;
  dinner.odCustomer = L"预订人";
  dinner.odMobile = L"13900000000";
  dinner.odPeopleCount = 4;
  dinner.m_ullMask = 0;
  EXPECT_EQ(0u, rooms_->Reserve(room, dinner));
  // Read again from the database, since the order id exists only once the reservation is stored.
  return Room(roomId).rOrderId;
}

void TableEnv::SetRoomStatus(UINT roomId, int status) {
  CRoom room = Room(roomId);
  // Must come before SetStatus, so that the full mask from the read is gone by the time the status
  // is set.
  room.m_ullMask = 0;
  room.SetStatus(status);
  room.m_ullWhere = ROOM_COLUMN_ID;
  EXPECT_EQ(0u, Data().SetRoom(room));
}

// ASSERT_EQ needs a function returning void, and it leaves only this one: the caller carries on
// after a failed statement.
void TableEnv::Exec(const std::wstring& sql) {
  ASSERT_EQ(0u, Data().ExecSQL(sql.c_str())) << win::ToUtf8(sql);
}

// Needs a finished Start, because printing_ loads the files. A time-out is not reported; fewer
// bills come back. A print file that holds something other than a kitchen bill is removed but not
// returned.
std::vector<KitchenBill> TableEnv::TakeBills(size_t atLeast) {
  std::vector<KitchenBill> bills;
  const std::string temp = api_.Data().Folder().NativePath("temp");
  auto printFiles = [&] {
    size_t n = 0;
    for (const std::string& name : pelk::testing::ListFiles(temp)) n += name.ends_with(".pelkprint");
    return n;
  };
  pelk::testing::WaitUntil([&] { return printFiles() >= atLeast; }, 10000);
  for (const std::string& name : pelk::testing::ListFiles(temp)) {
    if (!name.ends_with(".pelkprint")) continue;
    const std::string path = temp + "/" + name;
    CPrintObject* object = printing_->LoadFile(win::FromUtf8(path).c_str());
    if (CPrintKitchenBill* bill = DYNAMIC_DOWNCAST(CPrintKitchenBill, object)) {
      KitchenBill taken;
      taken.printer = bill->GetPrinter();
      const CUIntArray& lines = bill->GetOrderProducts();
      for (INT_PTR i = 0; i < lines.GetSize(); ++i) taken.lines.insert(lines[i]);
      // A std::wstring must not be assigned a null pointer, so a missing remark becomes an empty
      // one.
      taken.remark = bill->GetRemark() ? bill->GetRemark() : L"";
      bills.push_back(taken);
    }
    // The caller owns the loaded object. All that is kept has been copied into taken by now, and
    // deleting null does nothing.
    delete object;
    fs::remove(path);
  }
  return bills;
}

size_t TableEnv::PrinterRuns() {
  const std::string record = pelk::testing::ReadFile(api_.Data().Folder().NativePath("printer-record.txt"));
  size_t runs = 0;
  // Searching on from at + 1 lets two markers share a newline: "\n--end--\n--end--\n" counts as 2
  // runs.
  for (size_t at = record.find("\n--end--\n"); at != std::string::npos;
       at = record.find("\n--end--\n", at + 1))
    ++runs;
  return runs;
}

// The count is a total, not the runs since the last call, so add the runs expected to an earlier
// PrinterRuns(). False means 10 seconds went by.
bool TableEnv::WaitPrinterRuns(size_t count) {
  return pelk::testing::WaitUntil([&] { return PrinterRuns() >= count; }, 10000);
}

}  // namespace pelk::apitest
