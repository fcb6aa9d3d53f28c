/*
 * Builds the shop that the operations tests run in and gives them short ways to read, change and
 * break its stored rows. SetUp stores the business, station, cashier and salesperson, starts the
 * managers on those ids, then adds products, a set meal and tables; TearDown takes the managers
 * down in reverse. NewOrder and NewMealOrder go through the order manager under test, while the
 * row helpers read and write through the data manager, so a test compares with what reached the
 * database. In the records, m_ullMask names the columns to write or fetch and m_ullWhere the
 * columns that pick the row.
 */
#include "operations/tests/ops_fixture.h"

#include "data/order_columns.h"
#include "data/settings.h"
#include "data/tests/stored_rows.h"
#include "data/tests/workstation_rows.h"
#include "database/smart_query.h"
#include "foundation/framework/result_codes.h"

namespace pelk::opstest {

using OrderDinnerCol::odOrderId;

void OpsTest::SetUp() {
  BackendTest::SetUp();
  // A fatal assertion only returns from the function it stands in, so a skip or failure in the
  // base set-up has to be checked here before its database is used.
  if (IsSkipped() || HasFatalFailure()) return;
  CDataManager& data = Data();

  CBusiness business;
  business.bUsername = L"shop";
  business.bName = L"小馆";
  business.rbid = 7001;
  // The id is left out of the columns to write because the database gives it; AddBusiness puts it
  // into the record, where the next lines read it.
  business.m_ullMask = BusinessCol::kAll & ~BusinessCol::id;
  ASSERT_EQ(0u, data.AddBusiness(business));
  businessId = business.id;
  ASSERT_EQ(0u, data.SetSettingStr(nullptr, SETTING_BUSINESS_USERNAME, L"shop"));

  ASSERT_EQ(0u, pelk::datatest::AddWorkstation(env_, businessId, stationId, cashierId));

  CUser saler;
  saler.uBusinessId = businessId;
  saler.uUsername = L"clerk";
  saler.uFirstName = L"王";
  saler.uLastName = L"五";
  saler.uEmployeeNumber = L"E07";
  saler.m_ullMask = UserCol::kAll & ~UserCol::id;
  ASSERT_EQ(0u, data.AddUser(saler));
  salerId = saler.id;

  // The managers start only now because the runtime context is given the ids of the rows stored
  // above. The order manager comes last, once the context, the transfers and the order access
  // exist.
  files_ = std::make_unique<CFileManager>();
  runtime_ = std::make_unique<CRuntimeManager>();
  ASSERT_EQ(0u, runtime_->SetBusinessId(businessId));
  ASSERT_EQ(0u, runtime_->SetStationId(stationId));
  ASSERT_EQ(0u, runtime_->SetCashierId(cashierId));
  ASSERT_EQ(0u, runtime_->SetSalerId(salerId));

  // Queued cloud tasks stay in the database: the transfer manager never starts.
  transfers_ = std::make_unique<CTransferManager>();
  ASSERT_EQ(0u, transfers_->Initialize());
  access_ = std::make_unique<COrderAccessManager>();
  orders_ = std::make_unique<TestOrderManager>();
  ASSERT_EQ(0u, orders_->Initialize());

  // Category products come in creation order: distinct times keep the pages stable.
  LONGLONG created = 1700000000;
  auto addProduct = [&](LPCTSTR name, LPCTSTR unit, UINT price, int salable, int weighed = 0,
                        UINT mealId = 0) {
    CProduct product;
    product.pBusinessId = businessId;
    product.CreateGuid();
    product.pName = name;
    product.pPrice = price;
    product.pUnit = unit;
    product.pStockUnit = unit;
    product.pStock = 100;
    product.pSalableStock = salable;
    product.pEnableWeight = weighed;
    product.pMealId = mealId;
    product.created_at = product.updated_at = ++created;
    product.m_ullMask = ProductCol::kAll & ~ProductCol::id;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a lambda that
    // returns the id cannot do.
    EXPECT_EQ(0u, data.AddProduct(product));
    return product.id;
  };
  cola = addProduct(L"可乐", L"瓶", 300, 10);
  burger = addProduct(L"汉堡", L"个", 1500, 50);
  scale = addProduct(L"散装糖果", L"斤", 2000, 30, 1);

  CProductCategory category;
  category.pcBusinessId = businessId;
  category.pcName = L"套餐内容";
  category.m_ullMask = 0xFFFF & ~1ULL;
  ASSERT_EQ(0u, data.AddProductCategory(category));
  mealCategory = category.id;
  for (int i = 0; i < kSubProducts; ++i) {
    CString name;
    name.Format(L"配菜%02d", i + 1);
    // The first sub product is the 可乐 itself, so subs[0] equals cola and keeps its price of 300
    // and salable stock of 10. New products start at i = 1 with the name 配菜02 and price 101, and
    // end at i = 24 with 配菜25 and 124.
    const UINT id = i == 0 ? cola : addProduct(name, L"份", 100 + i, 100);
    subs.push_back(id);
    CProductCategoryMap map;
    map.pcmBusinessId = businessId;
    map.pcmCategoryId = mealCategory;
    map.pcmProductId = id;
    map.pcmIndex = i;
    map.m_ullMask = 0x3FF & ~1ULL;
    ASSERT_EQ(0u, data.AddProductCategoryMap(map));
  }
  // The meal is stored after its category because pMealId has to hold the category's id.
  meal = addProduct(L"全家桶", L"份", 8800, 40, 0, mealCategory);

  // The pairs carry pointers to the table members so that the loop can write each new id back.
  for (auto [id, display] : {std::pair{&tableA, L"A"}, std::pair{&tableB, L"B"}, std::pair{&tableC, L"C"}}) {
    CRoom room;
    room.rBusinessId = businessId;
    room.rStationId = stationId;
    room.rName = display;
    room.rDisplay = display;
    room.rPeopleLimit = 4;
    room.SetStatus(0);
    room.m_ullMask = RoomCol::kAll & ~RoomCol::id;
    ASSERT_EQ(0u, data.AddRoom(room));
    *id = room.id;
  }
  // Clears whatever the set-up left as last error, so that LastCode and LastText tell only of the
  // test's own calls.
  PELKSetLastError(0, L"");
}

// Reverse order of creation, so no manager outlives one that was started before it. After an early
// return from SetUp the pointers are null and reset does nothing.
void OpsTest::TearDown() {
  orders_.reset();
  access_.reset();
  transfers_.reset();
  runtime_.reset();
  files_.reset();
}

CProduct OpsTest::Product(UINT id) { return pelk::datatest::StoredProduct(Data(), id); }

COrder OpsTest::Order(UINT id) { return pelk::datatest::StoredOrder(Data(), id); }

int OpsTest::OrderExists(UINT id) {
  COrder order;
  order.id = id;
  order.m_ullMask = OrderCol::id;
  order.m_ullWhere = OrderCol::id;
  // Any result but RESULT_OK counts as gone, so a failed read gives 0 as well.
  return Data().GetOrder(order) == RESULT_OK ? 1 : 0;
}

std::vector<COrderProduct> OpsTest::Lines(UINT orderId) {
  return pelk::datatest::StoredLines(Data(), orderId);
}

CRoom OpsTest::Room(UINT id) { return pelk::datatest::StoredRoom(Data(), id); }

COrderDinner OpsTest::Dinner(UINT orderId) { return pelk::datatest::StoredDinner(Data(), orderId); }

int OpsTest::DinnerCount(UINT orderId) {
  COrderDinner dinner;
  dinner.odOrderId = orderId;
  dinner.m_ullWhere = OrderDinnerCol::odOrderId;
  LONG count = 0;
  EXPECT_EQ(0u, Data().GetOrderDinnerCount(dinner, nullptr, count));
  return count;
}

std::vector<CTransfer> OpsTest::Transfers() {
  std::vector<CTransfer> rows;
  CTransfer filter;
  filter.m_ullMask = TransferCol::kAll;
  CDBSmartQuery* query = Data().StartGetTransfer(filter, 0, 0, nullptr, TransferCol::id, 1);
  CTransfer row;
  row.m_ullMask = TransferCol::kAll;
  while (query && Data().GetNextTransfer(query, row)) rows.push_back(row);
  // The query is ended only if it was started; without one the list stays empty.
  if (query) Data().EndQuery(query);
  return rows;
}

COrder OpsTest::NewOrder(const std::vector<std::pair<UINT, UINT>>& lines, int lowerStock) {
  COrder order;
  EXPECT_EQ(0u, Orders().InitNewOrder(order));
  for (auto [productId, count] : lines) {
    COrderProduct line;
    line.CopyProduct(Product(productId));
    line.opBusinessId = businessId;
    line.opCount = count;
    // Prices add up over the lines: three 可乐 at 300 and two 汉堡 at 1500 give 900 + 3000 = 3900 in
    // both oProductPrice and oPrice. An empty list stores an order without lines.
    line.opTotalPrice = line.opPrice * count;
    line.opStatus = L"WAIT_PAY";
    line.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
    order.AddOrderProduct(line);
    order.oProductPrice += line.opTotalPrice;
  }
  order.oPrice = order.oProductPrice;
  EXPECT_EQ(0u, Orders().AddOrder(order, lowerStock));
  return order;
}

namespace {

struct SubSink {
  CDataManager* data;
  int left;
};

// Stores the sub lines it is given until its count is used up.
DWORD StoreSubLine(COrderProduct* line, LONG_PTR user) {
  SubSink* sink = reinterpret_cast<SubSink*>(user);
  // Past the count the line is dropped but success is reported, so the order manager carries on as
  // if it were stored. With left = 3, three calls store a line and later ones store none.
  if (sink->left <= 0) return RESULT_OK;
  --sink->left;
  return sink->data->AddOrderProduct(*line);
}

}  // namespace

COrder OpsTest::NewMealOrder(UINT count, int subLines) {
  COrder order = NewOrder({{meal, count}});
  COrderProduct* line = order.GetOrderProductList().GetHead();
  if (subLines == kSubProducts) {
    EXPECT_EQ(0u, Orders().AddMealSubOrderProduct(order, *line, nullptr, 0));
  } else {
    // The sink lives on the stack and travels as a plain integer, so it is good only during this
    // call.
    SubSink sink{&Data(), subLines};
    EXPECT_EQ(0u,
              Orders().AddMealSubOrderProduct(order, *line, StoreSubLine, reinterpret_cast<LONG_PTR>(&sink)));
  }
  // The list still holds the lines as they were before storing; it is emptied so that LoadProducts
  // fills it from the database, sub lines included. The pointer line refers to the old list and
  // must not be used from here on.
  order.ClearOrderProductList();
  order.LoadProducts(1);
  return order;
}

CDelivery OpsTest::Delivery(UINT id) {
  CDelivery row;
  row.id = id;
  row.m_ullMask = DeliveryCol::kAll;
  row.m_ullWhere = DeliveryCol::id;
  // The record already carries the id asked for, so a failed read returns a fresh one whose id of
  // 0 says that there is no row.
  if (Data().GetDelivery(row) != RESULT_OK) return CDelivery();
  return row;
}

void OpsTest::Seat(COrder& order, const std::vector<UINT>& tables) {
  for (UINT id : tables) {
    CRoom room;
    room.id = id;
    room.rOrderId = order.id;
    room.rOrderNumber = order.oNumber;
    room.SetStatus(3);
    room.rCancelable = 1;
    // Added with |= so that columns already in the mask, such as those of the status set above,
    // are written too.
    room.m_ullMask |= RoomCol::rOrderId | RoomCol::rOrderNumber | RoomCol::rCancelable;
    room.m_ullWhere = RoomCol::id;
    ASSERT_EQ(0u, Data().SetRoom(room));
  }
  // Needs at least one table, as front() on an empty list is undefined.
  order.oRoomId = tables.front();
  order.oRoomName = Room(tables.front()).rDisplay;
  // A separate record with a narrow mask writes the room columns alone and leaves the mask of the
  // caller's order as it was.
  COrder update;
  update.id = order.id;
  update.oRoomId = order.oRoomId;
  update.oRoomName = order.oRoomName;
  update.m_ullMask = (1ULL << 51) | (1ULL << 52);
  update.m_ullWhere = OrderCol::id;
  ASSERT_EQ(0u, Data().SetOrder(update));
}

void OpsTest::MarkSynced(COrder& order, UINT rid) {
  order.oRid = rid;
  COrder update;
  update.id = order.id;
  update.oRid = rid;
  update.m_ullMask = 1ULL << 1;
  update.m_ullWhere = OrderCol::id;
  ASSERT_EQ(0u, Data().SetOrder(update));
}

void OpsTest::SetSalable(UINT productId, int salable) {
  pelk::datatest::SetSalable(Data(), productId, salable);
}

void OpsTest::SetStock(UINT productId, int stock) {
  CProduct product;
  product.id = productId;
  product.pStock = stock;
  // Only the physical stock is written; the salable stock keeps its value.
  product.m_ullMask = ProductCol::pStock;
  product.m_ullWhere = ProductCol::id;
  ASSERT_EQ(0u, Data().SetProduct(product));
}

void OpsTest::FailOn(const char* name, const char* event, const char* table, const char* when) {
  // The trigger's SQL depends on the back end under test. It stays in force until DropTrigger, so
  // a loop that uses one name again has to drop it first.
  Exec(pelk::datatest::FailTriggerSql(GetParam(), name, event, table, when));
}

void OpsTest::DropTrigger(const char* name) {
  const std::string sql = std::string("DROP TRIGGER ") + name;
  // Widens the text character by character, which is right only for plain ASCII names.
  Exec(std::wstring(sql.begin(), sql.end()));
}

void OpsTest::Exec(const std::wstring& sql) { pelk::datatest::ExecSql(Data(), sql); }

DWORD OpsTest::LastCode() {
  DWORD code = 0;
  PELKGetLastError(&code);
  return code;
}

std::wstring OpsTest::LastText() { return PELKGetLastError(nullptr); }

}  // namespace pelk::opstest
