/*
 * Runs a small restaurant for API tests: a real server on a test database, the managers behind it,
 * seeded rows and a listener that records change calls. Open starts the server, seeds the rows,
 * starts the managers and logs in two employees; Reset brings an open shop back to that state
 * without restarting it. Tests send requests through As and its wrappers, then read the stored
 * rows, the recorded calls and the printer runs. One shop is shared by the tests of a suite, so
 * each test begins with Reset.
 */
#include "api/tests/api_shop.h"

#include <filesystem>
#include <ostream>

#include "api/busy_locks.h"
#include "data/records/customer_columns.h"
#include "data/records/print_template_columns.h"
#include "data/records/printer_columns.h"
#include "data/records/product_category_columns.h"
#include "data/records/product_category_map_columns.h"
#include "data/runtime_manager.h"
#include "data/schema_statements.h"
#include "data/settings.h"
#include "data/tests/workstation_rows.h"
#include "database/smart_query.h"
#include "foundation/framework/file_manager.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_manager.h"
#include "operations/room_manager.h"
#include "platform/win/codepage.h"
#include "printing/print_manager.h"
#include "sync/orders/order_access_manager.h"
#include "testing/wait.h"
#include "transfer/transfer_manager.h"

namespace pelk::apitest {

// Seed stores this text in the one kitchen template, which both seeded printers use.
const wchar_t kKitchenTemplateText[] =
    L"<doc><row><text>厨房：</text><oKitchen/></row><row><text>单号：</text><oNumber/></row>"
    L"<table id=\"products\"><row><opFullName width=\"50\"/><opCount width=\"15\"/></row></table>"
    L"<row><remark/></row></doc>";

namespace {

namespace fs = std::filesystem;
using pelk::datatest::Backend;
using pelk::datatest::kMysql;
// Every column of a record but its id, which the database assigns.
constexpr ULONGLONG AllButId(ULONGLONG all) { return all & ~1ULL; }

// Returns a nonzero result from the enclosing function after noting the expression's text. It
// therefore works only where NoteFailedStep can be reached and a DWORD is returned, which includes
// lambdas that capture this. The do-while makes it a single statement, so it can stand under an if
// without braces.
#define SHOP_TRY(expr)             \
  do {                             \
    if (const DWORD r_ = (expr)) { \
      NoteFailedStep(#expr);       \
      return r_;                   \
    }                              \
  } while (0)

}  // namespace

// GoogleTest finds this by its name and argument type and uses it in failure messages, so a call
// shows as OnRoomChanged(12) and not as raw bytes.
void PrintTo(const ChangeCall& call, std::ostream* os) {
  *os << (call.kind == 'o' ? "OnOrderChanged(" : "OnRoomChanged(") << call.id << ")";
}

void RecordingLicenser::OnOrderChanged(UINT oid) {
  // The server can call the listener from a serving thread while the test thread takes the list,
  // so calls_ is touched only under the mutex.
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back(OrderChanged(oid));
}

void RecordingLicenser::OnRoomChanged(UINT rid) {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back(RoomChanged(rid));
}

std::vector<ChangeCall> RecordingLicenser::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The result is built by the move before the lock is released. That leaves calls_ empty, so a
  // call is handed out once.
  return std::move(calls_);
}

ApiShop::ApiShop() = default;

ApiShop::~ApiShop() {
  // The server first: no request may reach a manager that is going away.
  env_.Stop();
  StopManagers();
}

// Steps are noted from the inside out as SHOP_TRY returns through the callers. A failing category
// insert during Open reads "data.AddProductCategory(category) in SeedCatalogue() in Seed()".
void ApiShop::NoteFailedStep(const char* step) {
  // The innermost step tells most; the outer ones only add the path to it.
  failedStep_ = failedStep_.empty() ? step : failedStep_ + " in " + step;
}

// The order matters: seeding needs the running environment's database, the managers need the ids
// that seeding assigns, and logging in needs both the server and the employees' rows.
DWORD ApiShop::Open(Backend backend) {
  failedStep_.clear();
  backend_ = backend;
  if (backend == kMysql) pelk::datatest::ClearMysqlDatabase();
  SHOP_TRY(env_.Start(backend));
  SHOP_TRY(Data().CheckDatabase());
  const std::string printer = env_.Data().Folder().NativePath("PelkPrinter");
  std::error_code error;
  fs::copy_file(PELK_STANDIN_PRINTER, printer, fs::copy_options::overwrite_existing, error);
  // The copied printer program must be executable to be run. Permissions are set only after a good
  // copy, so error keeps the first failure.
  if (!error) fs::permissions(printer, fs::perms::owner_all, error);
  if (error) {
    failedStep_ = "install the stand-in printer: " + error.message();
    return RESULT_FILE_ERROR;
  }
  SHOP_TRY(Seed());
  SHOP_TRY(StartManagers());
  return LogIn();
}

DWORD ApiShop::StartManagers() {
  files_ = std::make_unique<CFileManager>();
  runtime_ = std::make_unique<CRuntimeManager>();
  // These ids are filled in by Seed, so the rows must exist before the managers start.
  SHOP_TRY(runtime_->SetBusinessId(businessId));
  SHOP_TRY(runtime_->SetStationId(stationId));
  SHOP_TRY(runtime_->SetCashierId(cashierId));
  SHOP_TRY(runtime_->SetSalerId(clerkId));
  // Queued cloud tasks stay in the database: the transfer manager never starts.
  transfers_ = std::make_unique<CTransferManager>();
  SHOP_TRY(transfers_->Initialize());
  access_ = std::make_unique<COrderAccessManager>();
  orders_ = std::make_unique<COrderManager>();
  SHOP_TRY(orders_->Initialize());
  rooms_ = std::make_unique<CRoomManager>();
  SHOP_TRY(rooms_->Initialize());
  printing_ = std::make_unique<CPrintManager>();
  SHOP_TRY(printing_->Initialize());
  // After the server's Startup, which destroys the listeners registered before it.
  listener_ = std::make_unique<RecordingLicenser>();
  listenerId_ = Server().RegisterEventLicenser(listener_.get());
  // Clears what start-up may have left behind. Routes can put the last error's text into a reply,
  // and a test should see only its own.
  PELKSetLastError(0, L"");
  return RESULT_OK;
}

void ApiShop::StopManagers() {
  // Unregistering needs a live server, so it is skipped when the port is 0 or the server manager
  // is gone. The null checks here and below allow for an Open that failed halfway.
  if (listener_ && env_.Port() != 0 && CWebserverManager::GetInstance())
    CWebserverManager::GetInstance()->UnregisterEventLicenser(listenerId_);
  if (printing_) printing_->Cleanup();
  if (rooms_) rooms_->Cleanup();
  // Taken down in the reverse of the order in StartManagers, so a manager goes before those
  // created ahead of it.
  printing_.reset();
  rooms_.reset();
  orders_.reset();
  access_.reset();
  transfers_.reset();
  runtime_.reset();
  files_.reset();
  listener_.reset();
}

// Empties and reseeds the database of an open shop, which spares each test a new server. The shop
// must have been opened, since the managers are used without a null check.
DWORD ApiShop::Reset() {
  failedStep_.clear();
  // Triggers go first: one left by FailOn could make the deletes or the seeding below fail.
  for (const std::string& name : triggers_) {
    const std::string sql = "DROP TRIGGER IF EXISTS " + name;
    Data().ExecSQL(win::FromUtf8(sql).c_str());
  }
  triggers_.clear();
  const SCHEMA_TABLE* tables = PelkSchemaTables();
  for (int i = 0; i < PELK_SCHEMA_TABLE_COUNT; ++i) {
    // The settings keep the schema's own rows; the shop's one setting is written again.
    if (CString(tables[i].table) == L"pelkSetting") continue;
    CString sql;
    sql.Format(L"DELETE FROM %s", tables[i].table);
    SHOP_TRY(Data().ExecSQL(sql));
  }
  SHOP_TRY(Seed());
  // The rows were inserted anew and may have new ids, so the runtime manager is given the current
  // ones.
  SHOP_TRY(runtime_->SetBusinessId(businessId));
  SHOP_TRY(runtime_->SetStationId(stationId));
  SHOP_TRY(runtime_->SetCashierId(cashierId));
  SHOP_TRY(runtime_->SetSalerId(clerkId));
  printing_->DeletePrinters();
  std::error_code ignored;
  // Removes the record of earlier printer runs, so a test counts only its own. The file is missing
  // when nothing was printed, hence the ignored error.
  fs::remove(pelk::testing::PrinterRecordPath(env_.Data().Folder().NativePath()), ignored);
  // The result is thrown away on purpose: calls recorded before this point belong to an earlier
  // test.
  listener_->Take();
  PELKSetLastError(0, L"");
  return LogIn();
}

DWORD ApiShop::LogIn() {
  // Tokens from before no longer count; both employees get new ones. An empty token is how a
  // failed login shows.
  Server().GetTokens().Clear();
  clerkToken = env_.Login("clerk", kClerkPassword);
  cookToken = env_.Login("cook", kCookPassword);
  if (clerkToken.empty() || cookToken.empty()) {
    failedStep_ = "log in the employees";
    return RESULT_INTERNAL_ERROR;
  }
  return RESULT_OK;
}

DWORD ApiShop::Seed() {
  CDataManager& data = Data();
  SHOP_TRY(data.Begin());
  // The rows are added inside a lambda so that SHOP_TRY leaves only the lambda. Control then still
  // reaches the rollback below, and a failed seed does not leave the transaction open.
  const DWORD ret = [&]() -> DWORD {
    auto addBusiness = [&](LPCWSTR username, LPCWSTR name, UINT rbid, UINT& id) {
      CBusiness business;
      business.bUsername = username;
      business.bName = name;
      business.bGuid.Format(L"B-%u", rbid);
      business.rbid = rbid;
      business.m_ullMask = BusinessCol::kAll & ~BusinessCol::id;
      const DWORD r = data.AddBusiness(business);
      id = business.id;
      return r;
    };
    SHOP_TRY(addBusiness(L"api-shop", L"小馆", 7001, businessId));
    SHOP_TRY(addBusiness(L"other-shop", L"别家", 7002, otherBusinessId));
    SHOP_TRY(data.SetSettingStr(nullptr, SETTING_BUSINESS_USERNAME, L"api-shop"));

    // Fills stationId and cashierId, which the tables, the template and the printers below refer
    // to, so it has to come before them.
    SHOP_TRY(pelk::datatest::AddWorkstation(env_.Data(), businessId, stationId, cashierId));

    auto addEmployee = [&](LPCWSTR username, LPCWSTR number, const char* password, LPCWSTR first,
                           LPCWSTR last, UINT& id, CString& guid) {
      CUser user;
      user.uBusinessId = businessId;
      user.CreateGuid();
      user.uUsername = username;
      user.uEmployeeNumber = number;
      user.uFirstName = first;
      user.uLastName = last;
      // The same constants are used by LogIn, so the stored passwords and the logins stay in step.
      user.SetPassword(win::FromUtf8(password).c_str());
      user.m_ullMask = UserCol::kAll & ~UserCol::id;
      const DWORD r = data.AddUser(user);
      id = user.id;
      guid = user.uGuid;
      return r;
    };
    SHOP_TRY(addEmployee(L"clerk", L"E001", kClerkPassword, L"王", L"五", clerkId, clerkGuid));
    SHOP_TRY(addEmployee(L"cook", L"E002", kCookPassword, L"李", L"厨", cookId, cookGuid));

    CCustomer member;
    member.bcBusinessId = businessId;
    member.CreateGuid();
    member.bcNumber = L"M0001";
    member.bcDisplay = L"李四";
    member.bcMobile = L"13900000000";
    member.m_ullMask = AllButId(CustomerCol::kAll);
    SHOP_TRY(data.AddCustomer(member));
    memberId = member.id;

    // The status is set through SetStatus(0) and the mask names every column but the id, which the
    // database assigns and the lambda hands back.
    auto addTable = [&](UINT business, LPCWSTR name, LPCWSTR display, int limit, LPCWSTR description,
                        UINT& id) {
      CRoom room;
      room.rBusinessId = business;
      room.rStationId = stationId;
      room.rName = name;
      room.rDisplay = display;
      room.rDescription = description;
      room.rPeopleLimit = limit;
      room.rMinConsumeFee = 10000;
      room.SetStatus(0);
      room.m_ullMask = RoomCol::kAll & ~RoomCol::id;
      const DWORD r = data.AddRoom(room);
      id = room.id;
      return r;
    };
    SHOP_TRY(addTable(businessId, L"A1", L"A1", 4, L"", tableA1));
    SHOP_TRY(addTable(businessId, L"A2", L"A2", 4, L"", tableA2));
    SHOP_TRY(addTable(businessId, L"A10", L"A10", 12, L"包间", tableA10));
    SHOP_TRY(addTable(businessId, L"B2", L"B2", 4, L"", tableB2));
    // A second A1 in the other business: a lookup by name that overlooked the business could find
    // the wrong table.
    SHOP_TRY(addTable(otherBusinessId, L"A1", L"别家A1", 4, L"", otherTableA1));

    // Has to run before the printers are added, as they take their category ids from it.
    SHOP_TRY(SeedCatalogue());

    CPrintTemplate kitchen;
    kitchen.ptBusinessId = businessId;
    kitchen.ptStationId = stationId;
    kitchen.ptName = L"kitchen";
    kitchen.ptIsCustomPage = TRUE;
    kitchen.ptPageSize = 9;
    kitchen.ptPageWidth = 80;
    kitchen.ptPageHeight = 200;
    kitchen.ptFontSize = 10;
    kitchen.ptPageSpace = 5;
    kitchen.ptRowSpace = 2;
    kitchen.ptColumnSpace = 2;
    kitchen.ptTemplate = kKitchenTemplateText;
    kitchen.m_ullMask = AllButId(PrintTemplateCol::kAll);
    SHOP_TRY(data.AddPrintTemplate(kitchen));
    kitchenTemplate = kitchen.id;

    auto addPrinter = [&](LPCWSTR name, UINT category, LPCWSTR categoryName, LPCWSTR device, UINT& id) {
      CPelkPrinter printer;
      printer.pBusinessId = businessId;
      printer.pStationId = stationId;
      printer.pTemplateId = kitchenTemplate;
      printer.pCategoryId = category;
      printer.pName = name;
      printer.pType = L"KITCHEN";
      printer.pCategory = categoryName;
      printer.pDeviceName = device;
      printer.pEnable = 1;
      printer.m_ullMask = AllButId(PelkPrinterCol::kAll);
      const DWORD r = data.AddPelkPrinter(printer);
      id = printer.id;
      return r;
    };
    // Each printer serves one category, so an order with a steak and a cola concerns both, while
    // one with only a cola concerns the bar printer.
    SHOP_TRY(addPrinter(L"hot-printer", hotCategory, L"热菜", L"kitchen-hot", hotPrinter));
    SHOP_TRY(addPrinter(L"bar-printer", drinksCategory, L"酒水", L"kitchen-bar", barPrinter));
    return RESULT_OK;
  }();
  // Whatever step failed, the half-filled shop is undone and the step's own code is returned, not
  // that of the rollback.
  if (ret != RESULT_OK) {
    data.Rollback();
    return ret;
  }
  SHOP_TRY(data.Commit());
  return RESULT_OK;
}

DWORD ApiShop::SeedCatalogue() {
  CDataManager& data = Data();
  // id and parent are pointers because the ids do not exist when the array is built. The parent's
  // id is read only when its child's row is inserted, so a parent must stand above its children.
  struct CategoryRow {
    UINT* id;
    UINT business;
    LPCWSTR name;
    int index;
    UINT* parent;
    int disable, hidden, deleted;
  };
  // Beside the plain categories there is one each that is empty, hidden, disabled, deleted or of
  // another business. The index values do not follow the insertion order, so sorting by index and
  // sorting by id give different lists.
  const CategoryRow categories[] = {
      {&hotCategory, businessId, L"热菜", 30, nullptr, 0, 0, 0},
      {&sichuanCategory, businessId, L"川菜", 20, &hotCategory, 0, 0, 0},
      {&drinksCategory, businessId, L"酒水", 10, nullptr, 0, 0, 0},
      {&emptyCategory, businessId, L"空类", 5, nullptr, 0, 0, 0},
      {&mealCategory, businessId, L"套餐内容", 40, nullptr, 0, 1, 0},
      {&disabledCategory, businessId, L"停用", 50, nullptr, 1, 0, 0},
      {&deletedCategory, businessId, L"已删", 60, nullptr, 0, 0, 1},
      {&otherCategory, otherBusinessId, L"别家", 70, nullptr, 0, 0, 0},
  };
  for (const CategoryRow& row : categories) {
    CProductCategory category;
    category.pcBusinessId = row.business;
    category.pcParentId = row.parent ? *row.parent : 0;
    category.pcName = row.name;
    category.pcColor = L"#FF8800";
    category.pcIndex = row.index;
    category.pcDisable = row.disable;
    category.pcHidden = row.hidden;
    category.pcDelete = row.deleted;
    category.pcDescription.Format(L"%s说明", row.name);
    category.m_ullMask = AllButId(ProductCategoryCol::kAll);
    SHOP_TRY(data.AddProductCategory(category));
    *row.id = category.id;
  }

  // Category products come oldest first: distinct creation times keep that order stable.
  LONGLONG created = 1700000000;
  auto addProduct = [&](UINT business, LPCWSTR name, LPCWSTR unit, UINT price, int salable, UINT mealId,
                        int deleted, std::vector<std::pair<UINT, int>> maps, UINT& id, CString* guid) {
    CProduct product;
    product.pBusinessId = business;
    product.CreateGuid();
    product.pName = name;
    product.pPinyin = L"pinyin";
    product.pShortPinyin = L"py";
    product.pCode.Format(L"C%lld", created);
    product.pBarcode.Format(L"69%lld", created);
    product.pPrice = price;
    product.pUnit = unit;
    product.pStockUnit = unit;
    // Stock is kept 10 above the salable count, so the two cannot be mistaken for each other: the
    // cola has 110 and 100.
    product.pStock = salable + 10;
    product.pSalableStock = salable;
    product.pMealId = mealId;
    product.pDelete = deleted;
    product.pImageUrl = L"http://img.example/p.png";
    product.created_at = product.updated_at = ++created;
    product.m_ullMask = ProductCol::kAll & ~ProductCol::id;
    if (const DWORD r = data.AddProduct(product)) return r;
    id = product.id;
    if (guid) *guid = product.pGuid;
    int index = 0;
    // Each pair is a category and its deleted flag, and the position in the list becomes the map's
    // index. The tofu gets index 0 in its live category and index 1 in the drinks, where its map
    // is deleted.
    for (auto [category, mapDeleted] : maps) {
      CProductCategoryMap map;
      map.pcmBusinessId = business;
      map.pcmCategoryId = category;
      map.pcmProductId = product.id;
      map.pcmIndex = index++;
      map.pcmDelete = mapDeleted;
      map.m_ullMask = AllButId(ProductCategoryMapCol::kAll);
      if (const DWORD r = data.AddProductCategoryMap(map)) return r;
    }
    return DWORD(RESULT_OK);
  };
  SHOP_TRY(addProduct(businessId, L"可乐", L"瓶", 300, 100, 0, 0, {{drinksCategory, 0}}, cola, &colaGuid));
  SHOP_TRY(
      addProduct(businessId, L"招牌鸭", L"只", 6800, 2, 0, 0, {{hotCategory, 0}}, lastItem, &lastItemGuid));
  SHOP_TRY(addProduct(businessId, L"牛排", L"份", 12800, 100, 0, 0, {{hotCategory, 0}}, steak, &steakGuid));
  SHOP_TRY(addProduct(businessId, L"麻婆豆腐", L"份", 1800, 50, 0, 0,
                      {{sichuanCategory, 0}, {drinksCategory, 1}}, tofu, &tofuGuid));
  SHOP_TRY(addProduct(businessId, L"薯条", L"份", 1000, 50, 0, 0, {{mealCategory, 0}}, fries, &friesGuid));
  // One salable pair of wings and two ducks above make it easy for a test to run out of stock.
  SHOP_TRY(addProduct(businessId, L"鸡翅", L"对", 1200, 1, 0, 0, {{mealCategory, 0}}, wings, &wingsGuid));
  // The set meal's pMealId is the hidden category that holds the fries and the wings, while the
  // meal itself is listed under hot dishes.
  SHOP_TRY(addProduct(businessId, L"双人套餐", L"份", 8800, 20, mealCategory, 0, {{hotCategory, 0}}, meal,
                      &mealGuid));
  SHOP_TRY(addProduct(businessId, L"已下架", L"瓶", 500, 9, 0, 1, {{drinksCategory, 0}}, gone, &goneGuid));
  SHOP_TRY(addProduct(otherBusinessId, L"别家可乐", L"瓶", 300, 9, 0, 0, {{otherCategory, 0}}, otherCola,
                      nullptr));

  // The steak's attributes: a deleted one sits between the listed ones.
  steakAttributes.clear();
  sauceOptions.clear();
  auto addAttribute = [&](LPCWSTR name, LPCWSTR display, int index, int deleted, UINT& id) {
    CProductAttribute attribute;
    attribute.paBusinessId = businessId;
    attribute.paProductId = steak;
    attribute.paDelete = deleted;
    attribute.paName = name;
    attribute.paDisplay = display;
    attribute.paSelectable = 1;
    attribute.paIndex = index;
    attribute.m_ullMask = ProductAttributeCol::kAll & ~ProductAttributeCol::id;
    const DWORD r = data.AddProductAttribute(attribute);
    id = attribute.id;
    return r;
  };
  auto addOption = [&](UINT attributeId, LPCWSTR name, int price, int deleted, UINT* id) {
    CProductOption option;
    option.poBusinessId = businessId;
    option.poProductId = steak;
    option.poAttributeId = attributeId;
    option.poDelete = deleted;
    option.poName = name;
    option.poValue.Format(L"%s值", name);
    option.poPrice = price;
    option.m_ullMask = ProductOptionCol::kAll & ~ProductOptionCol::id;
    const DWORD r = data.AddProductOption(option);
    if (id) *id = option.id;
    return r;
  };
  // The listed attributes have indexes from 1 and differ in their options: the first has a deleted
  // option and one that costs extra, the second has the long sauce list, the third has none, and
  // the others have two each. Only listed attributes enter steakAttributes, so the deleted one's
  // id is absent from it.
  const LPCWSTR names[kSteakAttributes] = {L"熟度", L"酱汁", L"加热", L"配菜", L"分量", L"餐具", L"备注"};
  for (int i = 0; i < kSteakAttributes; ++i) {
    UINT id = 0;
    CString display;
    display.Format(L"%s选择", names[i]);
    SHOP_TRY(addAttribute(names[i], display, i + 1, 0, id));
    steakAttributes.push_back(id);
    if (i == 0) {
      SHOP_TRY(addOption(id, L"三分熟", 0, 0, nullptr));
      SHOP_TRY(addOption(id, L"五分熟", 0, 1, nullptr));
      SHOP_TRY(addOption(id, L"七分熟", 0, 0, nullptr));
      SHOP_TRY(addOption(id, L"全熟", 200, 0, nullptr));
      UINT deletedAttribute = 0;
      SHOP_TRY(addAttribute(L"旧属性", L"旧属性", 99, 1, deletedAttribute));
      SHOP_TRY(addOption(deletedAttribute, L"旧选项", 0, 0, nullptr));
    } else if (i == 1) {
      // Sauces are numbered from 1 with two digits and each has its own price: the first is 酱01 at
      // 101, the twelfth would be 酱12 at 112. A wrong choice thus shows in the total.
      for (int n = 1; n <= kSauceOptions; ++n) {
        CString option;
        option.Format(L"酱%02d", n);
        UINT optionId = 0;
        SHOP_TRY(addOption(id, option, 100 + n, 0, &optionId));
        sauceOptions.push_back(optionId);
      }
    } else if (i >= 3) {
      SHOP_TRY(addOption(id, L"标准", 0, 0, nullptr));
      SHOP_TRY(addOption(id, L"加量", 500, 0, nullptr));
    }
  }
  return RESULT_OK;
}

// Sends a request as the holder of token. A client can have its reply while the route still holds
// its busy marks, so a request that follows at once could be refused as busy; a call made while no
// other is running therefore waits for the marks to clear.
Reply ApiShop::As(const std::string& token, const std::string& pathAndQuery, const Request& request) {
  // The destructor lowers the count on each way out, early returns included.
  struct InFlight {
    std::atomic<int>& count;
    ~InFlight() { --count; }
  } inFlight{inFlight_};
  // Calls that overlap skip the wait: marks held by a request running alongside are what such a
  // test wants to meet, and waiting would hide the clash.
  if (inFlight_++ == 0) {
    const bool released = pelk::testing::WaitUntil(
        [this] {
          // Both sets are read inside the section that guards them, so no route changes them
          // meanwhile. If they never clear, the expectation fails but the request is still sent.
          CSingletonActionLock lock(&Server());
          return g_busyRooms.empty() && g_busyOrders.empty();
        },
        10000);
    EXPECT_TRUE(released) << "busy marks still held before " << pathAndQuery;
  }
  // An empty token sends the request as it is, which lets a test see the refusal.
  if (token.empty()) return env_.Call(pathAndQuery, request);
  if (request.method == "GET") {
    // A GET carries the token in its query: joined by '?' to a bare path, by '&' to one that
    // already has parameters. Other methods carry it in a header, added to a copy because the
    // caller's request is const.
    const char joint = pathAndQuery.find('?') == std::string::npos ? '?' : '&';
    return env_.Call(pathAndQuery + joint + "access_token=" + token, request);
  }
  Request withToken = request;
  withToken.headers.push_back("Authorization: Bearer " + token);
  return env_.Call(pathAndQuery, withToken);
}

Reply ApiShop::Get(const std::string& pathAndQuery) { return As(clerkToken, pathAndQuery); }

Reply ApiShop::PostJson(const std::string& path, const std::string& body) {
  Request request;
  request.method = "POST";
  request.body = body;
  request.sendBody = true;
  request.headers.push_back("Content-Type: application/json");
  return As(clerkToken, path, request);
}

Reply ApiShop::PostForm(const std::string& path, const std::string& body) {
  Request request;
  request.method = "POST";
  request.body = body;
  request.sendBody = true;
  request.headers.push_back("Content-Type: application/x-www-form-urlencoded");
  return As(clerkToken, path, request);
}

CProduct ApiShop::Product(UINT id) { return pelk::datatest::StoredProduct(Data(), id); }

CRoom ApiShop::Room(UINT id) { return pelk::datatest::StoredRoom(Data(), id); }

COrder ApiShop::Order(UINT id) { return pelk::datatest::StoredOrder(Data(), id); }

COrder ApiShop::OrderByGuid(const std::string& guid) {
  COrder order;
  order.oGuid = win::FromUtf8(guid).c_str();
  order.m_ullMask = OrderCol::kAll;
  order.m_ullWhere = OrderCol::oGuid;
  // An unknown GUID gives an empty order, so the caller should look at the id before using it.
  if (Data().GetOrder(order) != RESULT_OK) return COrder();
  return order;
}

COrderDinner ApiShop::Dinner(UINT orderId) { return pelk::datatest::StoredDinner(Data(), orderId); }

std::vector<COrderProduct> ApiShop::Lines(UINT orderId) {
  return pelk::datatest::StoredLines(Data(), orderId);
}

std::vector<COrderProductAttribute> ApiShop::LineOptions(UINT lineId) {
  std::vector<COrderProductAttribute> rows;
  COrderProductAttribute filter;
  filter.opaOrderProductId = lineId;
  filter.m_ullMask = OrderProductAttributeCol::kAll;
  filter.m_ullWhere = OrderProductAttributeCol::opaOrderProductId;
  CDBSmartQuery* query =
      Data().StartGetOrderProductAttribute(filter, 0, 0, nullptr, OrderProductAttributeCol::id, 1);
  COrderProductAttribute row;
  row.m_ullMask = OrderProductAttributeCol::kAll;
  while (query && Data().GetNextOrderProductAttribute(query, row)) rows.push_back(row);
  // A query that started must be ended, also when it gave no rows. One that did not start gives an
  // empty list.
  if (query) Data().EndQuery(query);
  return rows;
}

// A snapshot of the order tables and the line options, taken before a request that should change
// nothing and handed to ExpectRowsAsBefore afterwards.
ShopRows ApiShop::Rows() {
  CDataManager& data = Data();
  return ShopRows{
      pelk::datatest::ReadOrderTableRows(data),
      pelk::datatest::ReadAll<COrderProductAttribute>(
          data,
          [&](COrderProductAttribute& r) {
            return data.StartGetOrderProductAttribute(r, 0, 0, nullptr, OrderProductAttributeCol::id, 1);
          },
          [&](CDBSmartQuery* q, COrderProductAttribute& r) {
            return data.GetNextOrderProductAttribute(q, r);
          }),
  };
}

void ApiShop::ExpectRowsAsBefore(const ShopRows& before) {
  const ShopRows now = Rows();
  pelk::datatest::ExpectSameRows(before, now);
  // The line options are compared separately because the shared comparison covers only the tables
  // that ReadOrderTableRows reads.
  pelk::datatest::ExpectSame(before.lineOptions, now.lineOptions, "pelkOrderProductAttribute");
}

void ApiShop::SetSalable(UINT productId, int salable) {
  pelk::datatest::SetSalable(Data(), productId, salable);
}

void ApiShop::FailOn(const char* name, const char* event, const char* table, const char* when) {
  // The name is noted before the trigger is made, so Reset drops it even if a test stops early.
  // Reset uses IF EXISTS, so a name whose trigger was never made does no harm.
  triggers_.push_back(name);
  Exec(pelk::datatest::FailTriggerSql(backend_, name, event, table, when));
}

void ApiShop::DropTrigger(const char* name) {
  Exec(win::FromUtf8(std::string("DROP TRIGGER ") + name));
  // Forgets the name as well, leaving Reset nothing to drop for it.
  std::erase(triggers_, std::string(name));
}

void ApiShop::Exec(const std::wstring& sql) { pelk::datatest::ExecSql(Data(), sql); }

std::vector<PrinterRun> ApiShop::PrinterRuns() {
  return pelk::testing::ReadPrinterRuns(env_.Data().Folder().NativePath());
}

// Kitchen printing starts after the order's reply has gone out, so a test that expects runs has to
// wait for them; PrinterRuns gives just what is recorded at the moment.
std::vector<PrinterRun> ApiShop::WaitPrinterRuns(size_t count) {
  return pelk::testing::WaitPrinterRuns(env_.Data().Folder().NativePath(), count);
}

namespace {

std::unique_ptr<ApiShop>& Shared() {
  // A local static is created on first use, so it does not depend on the order in which other
  // files' globals are set up.
  static std::unique_ptr<ApiShop> shop;
  return shop;
}

}  // namespace

// Returns the open shop when it already runs on this backend, else opens a new one. Null means
// that there is no MySQL server to test on or that opening failed, so callers must check it.
ApiShop* SharedShop(Backend backend) {
  if (backend == kMysql && !pelk::datatest::HaveMysql()) return nullptr;
  std::unique_ptr<ApiShop>& shop = Shared();
  if (shop && shop->GetBackend() == backend) return shop.get();
  // The old shop is destroyed before the new one is built. Assigning alone would build the new one
  // first, and two servers with their managers would exist at once.
  shop.reset();
  shop = std::make_unique<ApiShop>();
  const DWORD opened = shop->Open(backend);
  if (opened != 0) {
    // The message is written before the reset because the failed step is stored in the shop. With
    // the pointer empty, the next test tries to open again.
    ADD_FAILURE() << "the shop did not open: " << opened << " at " << shop->FailedStep();
    shop.reset();
  }
  return shop.get();
}

void CloseSharedShop() { Shared().reset(); }

void ApiShopTest::SetUp() {
  // Skipping comes first, so a null shop after this line means a real failure.
  if (GetParam() == kMysql && !pelk::datatest::HaveMysql()) GTEST_SKIP() << "no MariaDB test server";
  shop_ = SharedShop(GetParam());
  ASSERT_NE(nullptr, shop_);
  ASSERT_EQ(0u, shop_->Reset()) << shop_->FailedStep();
}

// Closes the shop with its suite, so the next suite opens its own.
void ApiShopTest::TearDownTestSuite() { CloseSharedShop(); }

}  // namespace pelk::apitest
