/*
 * Builds a small shop in a temporary SQLite database, row by row, and hands out the row ids so
 * printing tests can look up what they print. One long function does the filling, and its order
 * matters: each insert yields an id that later rows store as a reference, so business and station
 * come first, then templates before the cashier, categories before products, and orders before
 * their lines and payments. The amounts are tied together across rows, so changing one price means
 * rechecking order totals, payments and the expected day sums. Smaller methods afterwards add a
 * printer, repoint the cashier's templates or load the same ids into a runtime context.
 */
#include "printing/tests/print_fixture.h"

#include <ctime>

#include "data/order_columns.h"
#include "data/records/all_records.h"
#include "data/records/print_template_columns.h"
#include "data/records/printer_columns.h"
#include "data/records/product_category_map_columns.h"
#include "data/settings.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_manager.h"
#include "platform/win/systime.h"

namespace pelk::printtest {

const wchar_t kRechargeTemplateText[] =
    L"<doc><row><text>充值小票</text></row><row><text>单号：</text><oNumber/></row>"
    L"<row><text>充值：</text><oTotalPrice/></row></doc>";
// Unlike the recharge text, this one has a table, with id "products", for the order lines; the
// rows around it are single.
const wchar_t kKitchenTemplateText[] =
    L"<doc><row><text>厨房：</text><oKitchen/></row><row><text>单号：</text><oNumber/></row>"
    L"<table id=\"products\"><row><opFullName width=\"50\"/><opCount width=\"15\"/></row></table>"
    L"<row><remark/></row></doc>";

namespace {

// The first failing step is kept for the test's message.
#define FIXTURE_TRY(expr)          \
  do {                             \
    if (const DWORD r_ = (expr)) { \
      failedStep_ = #expr;         \
      return r_;                   \
    }                              \
  } while (0)

// Every column of a record but its id, which the database assigns.
constexpr ULONGLONG AllButId(ULONGLONG all) { return all & ~1ULL; }

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// COrderManager, and unique_ptr needs the complete type to delete it. Defaulting the destructor in
// the header would not compile for files that lack the full class.
PrintFixture::PrintFixture() : orders_(std::make_unique<COrderManager>()) {}
PrintFixture::~PrintFixture() = default;

// Fields of struct tm are offset: years count from 1900 and months from 0, so 11 is December. The
// -1 in tm_isdst lets the C runtime decide whether daylight saving applies, and _mktime64 reads
// the fields as local time, so the result depends on the machine's time zone.
LONGLONG PrintFixture::SummaryDayStart() {
  struct tm day {};
  day.tm_year = 2026 - 1900;
  day.tm_mon = 11;
  day.tm_mday = 1;
  day.tm_isdst = -1;
  return _mktime64(&day);
}

// Stops at the first nonzero code, leaving rows already added in place and the id fields of later
// steps at 0.
DWORD PrintFixture::Open(const std::wstring& hotQueue, const std::wstring& barQueue) {
  FIXTURE_TRY(env_.Open(pelk::datatest::kSqlite));
  CDataManager& data = Data();
  const LONGLONG day = SummaryDayStart(), noon = SummaryDayNoon();

  CBusiness business;
  business.bUsername = kBusinessAccount;
  business.bName = L"小馆";
  business.rbid = 7001;
  // The id column is left out of the mask, and the id is read back from the record after the
  // insert. The same pattern repeats for every row below.
  business.m_ullMask = BusinessCol::kAll & ~BusinessCol::id;
  FIXTURE_TRY(data.AddBusiness(business));
  businessId = business.id;
  // Uses the same constant as bUsername, so the configured account and the business row cannot
  // drift apart.
  FIXTURE_TRY(data.SetSettingStr(nullptr, SETTING_BUSINESS_USERNAME, kBusinessAccount));

  CStation station;
  station.InitStation(businessId);
  station.sName = L"front";
  station.sDisplay = L"前台";
  station.m_ullMask = StationCol::kAll & ~StationCol::id;
  FIXTURE_TRY(data.AddStation(station));
  stationId = station.id;
  // Must equal the sName stored above; the ini file and the database row are linked only by this
  // text.
  FIXTURE_TRY(env_.Config().SetStr(INI_STATION_NAME, L"front"));

  CUser saler;
  saler.uBusinessId = businessId;
  saler.uUsername = L"clerk";
  saler.uFirstName = L"王";
  saler.uLastName = L"五";
  saler.uEmployeeNumber = L"E07";
  saler.m_ullMask = UserCol::kAll & ~UserCol::id;
  FIXTURE_TRY(data.AddUser(saler));
  salerId = saler.id;

  CCustomer customer;
  customer.bcBusinessId = businessId;
  customer.bcNumber = L"M0001";
  customer.bcDisplay = L"李四";
  customer.bcPoint = 320;
  customer.m_ullMask = AllButId(CustomerCol::kAll);
  FIXTURE_TRY(data.AddCustomer(customer));
  customerId = customer.id;

  // Returns the insert's code rather than checking it inside, so FIXTURE_TRY records the whole
  // call, template name included, as the failed step.
  auto addTemplate = [&](LPCWSTR name, BOOL custom, int width, int height, LPCWSTR text, UINT& id) {
    CPrintTemplate row;
    row.ptBusinessId = businessId;
    row.ptStationId = stationId;
    row.ptName = name;
    row.ptIsCustomPage = custom;
    row.ptPageSize = 9;
    row.ptPageWidth = width;
    row.ptPageHeight = height;
    row.ptFontSize = 10;
    row.ptPageSpace = 5;
    row.ptRowSpace = 2;
    row.ptColumnSpace = 2;
    row.ptTemplate = text;
    row.m_ullMask = AllButId(PrintTemplateCol::kAll);
    const DWORD ret = data.AddPrintTemplate(row);
    id = row.id;
    return ret;
  };
  FIXTURE_TRY(addTemplate(L"bill 80x200", TRUE, 80, 200, L"", bill80x200Template));
  FIXTURE_TRY(addTemplate(L"bill A4", FALSE, 0, 0, L"", billA4Template));
  FIXTURE_TRY(addTemplate(L"bill strip", TRUE, 80, 0, L"", billTallTemplate));
  FIXTURE_TRY(addTemplate(L"recharge", TRUE, 80, 200, kRechargeTemplateText, rechargeTemplate));
  FIXTURE_TRY(addTemplate(L"kitchen", TRUE, 80, 200, kKitchenTemplateText, kitchenTemplate));

  // Added after the templates because its row stores two of their ids.
  CCashier cashier;
  cashier.InitCashier(businessId, stationId);
  cashier.cName = L"till-1";
  cashier.cNumber = L"T01";
  cashier.cPrintBillTemplateId = bill80x200Template;
  cashier.cRechargeBillTemplateId = rechargeTemplate;
  cashier.m_ullMask = CashierCol::kAll & ~CashierCol::id;
  FIXTURE_TRY(data.AddCashier(cashier));
  cashierId = cashier.id;
  FIXTURE_TRY(env_.Config().SetStr(INI_CASHIER_GUID, cashier.cGuid));

  auto addCategory = [&](LPCWSTR name, int index, UINT& id) {
    CProductCategory category;
    category.pcBusinessId = businessId;
    category.pcName = name;
    category.pcIndex = index;
    category.m_ullMask = AllButId(ProductCategoryCol::kAll);
    const DWORD ret = data.AddProductCategory(category);
    id = category.id;
    return ret;
  };
  FIXTURE_TRY(addCategory(L"酒水", 1, drinksCategory));
  FIXTURE_TRY(addCategory(L"热菜", 2, hotCategory));
  FIXTURE_TRY(addCategory(L"其他", 3, otherCategory));

  struct ProductRow {
    UINT id = 0;
    CString name, unit;
    UINT price = 0;
    int weighed = 0;
  };
  // Adds the product, then one map row per category. pcmIndex is the category's position in the
  // product's own list and restarts at 0: 黄酒 gets 0 for drinks and 1 for hot dishes. The copy in
  // out lets order lines reuse name, unit and price.
  auto addProduct = [&](LPCWSTR name, LPCWSTR unit, UINT price, std::vector<UINT> categories, int weighed,
                        ProductRow& out) {
    CProduct product;
    product.pBusinessId = businessId;
    product.CreateGuid();
    product.pName = name;
    product.pPrice = price;
    product.pUnit = unit;
    product.pStockUnit = unit;
    product.pStock = 100;
    product.pSalableStock = 100;
    product.pEnableWeight = weighed;
    product.m_ullMask = ProductCol::kAll & ~1ULL;
    if (const DWORD ret = data.AddProduct(product)) return ret;
    out = ProductRow{product.id, name, unit, price, weighed};
    int index = 0;
    for (UINT categoryId : categories) {
      CProductCategoryMap map;
      map.pcmBusinessId = businessId;
      map.pcmCategoryId = categoryId;
      map.pcmProductId = product.id;
      map.pcmIndex = index++;
      map.m_ullMask = AllButId(ProductCategoryMapCol::kAll);
      if (const DWORD ret = data.AddProductCategoryMap(map)) return ret;
    }
    // The cast is needed because a lambda without a declared return type must deduce the same type
    // from each return, and the early ones return DWORD.
    return DWORD(RESULT_OK);
  };
  ProductRow cola, kungPao, peanut, wine, meal;
  FIXTURE_TRY(addProduct(L"可乐", L"瓶", 300, {drinksCategory}, 0, cola));
  FIXTURE_TRY(addProduct(L"宫保鸡丁", L"份", 2800, {hotCategory}, 0, kungPao));
  FIXTURE_TRY(addProduct(L"散装花生", L"斤", 2000, {otherCategory}, 1, peanut));
  FIXTURE_TRY(addProduct(L"黄酒", L"壶", 1500, {drinksCategory, hotCategory}, 0, wine));
  FIXTURE_TRY(addProduct(L"双人套餐", L"份", 2100, {otherCategory}, 0, meal));
  std::vector<ProductRow> dishes(20);
  for (int i = 0; i < 20; ++i) {
    CString name;
    name.Format(L"菜品%02d", i + 1);
    FIXTURE_TRY(addProduct(name, L"份", 5000, {hotCategory}, 0, dishes[i]));
  }

  // Fields this does not assign, such as saler, customer and points, must be set by the caller
  // beforehand, since the row is written here. An order counts as paid when paid reaches a nonzero
  // price: 9000 of 9000 gives PAID, 0 of 8400 gives NEW, and a zero price stays NEW.
  auto addOrder = [&](LPCWSTR number, UINT productPrice, UINT price, UINT paid, LONGLONG commitAt,
                      COrder& order) {
    order.oBusinessId = businessId;
    order.oStationId = stationId;
    order.oCashierId = cashierId;
    order.oStationName = L"前台";
    order.oCashierNumber = L"T01";
    order.MakeGuid();
    order.oNumber = number;
    order.oSubject = number;
    order.oStatus = paid >= price && price != 0 ? L"PAID" : L"NEW";
    // A type set by the caller survives; the recharge order relies on this.
    if (order.oType.IsEmpty()) order.oType = L"NORMAL";
    order.oProductPrice = productPrice;
    order.oPrice = price;
    order.oPaidAmount = paid;
    order.oIsPaid = paid >= price && price != 0;
    order.oCommitAt = commitAt;
    order.created_at = order.updated_at = commitAt;
    order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
    return data.AddOrder(order);
  };
  // Fills a line from the product, then lets adjust override it just before the insert. The total
  // is computed before adjust runs, so a callback that changes opPrice must set opTotalPrice as
  // well.
  auto addLine = [&](const COrder& order, const ProductRow& product, UINT count, UINT& id, auto&& adjust) {
    COrderProduct line;
    line.opBusinessId = businessId;
    line.opOrderId = order.id;
    line.opProductId = product.id;
    line.MakeGuid();
    line.opName = product.name;
    line.opProductPrice = product.price;
    line.opPrice = product.price;
    line.opCount = count;
    line.opTotalPrice = product.price * count;
    line.opWeightUnit = product.unit;
    adjust(line);
    line.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
    const DWORD ret = data.AddOrderProduct(line);
    id = line.id;
    return ret;
  };
  const auto plain = [](COrderProduct&) {};
  // Does not touch the order row: the paid amount given to addOrder and the payments added here
  // must be kept in step by hand.
  auto addPayment = [&](const COrder& order, LPCWSTR type, LPCWSTR method, UINT fee, LONGLONG at,
                        LPCWSTR number, LPCWSTR card) {
    CPayment payment;
    payment.pBusinessId = businessId;
    payment.pUserId = salerId;
    payment.pOrderId = order.id;
    payment.pOrderNum = order.oNumber;
    payment.pType = type;
    payment.pMethod = method;
    payment.pTotalFee = fee;
    payment.pPaidTime = at;
    payment.pNum = number;
    payment.pCardNum = card;
    payment.m_ullMask = PaymentCol::kAll & ~PaymentCol::id;
    return data.AddPayment(payment);
  };

  // The main order: options, a weighed line, a line of two kitchens, a set meal.
  COrder order;
  order.oSalerId = salerId;
  order.oCustomerId = customerId;
  order.oCustomerNumber = L"M0001";
  order.oReceiver = L"李四";
  order.oMobile = L"13800000000";
  order.oPoint = 90;
  // 10000 is the sum of the lines below: 2800 + 3000 + 600 + 1500 + 2100. The three payments, 5000
  // + 3000 + 1000, make up the 9000.
  FIXTURE_TRY(addOrder(L"P20261201001", 10000, 9000, 9000, noon, order));
  orderId = order.id;
  FIXTURE_TRY(addLine(order, kungPao, 1, kungPaoLine, [](COrderProduct& l) {
    l.opAttribute = L"微辣";
    l.opRemark = L"少油";
  }));
  // The weight is in hundredths, so 2000 * 150 / 100 = 3000. Without the override the total would
  // be 2000 * 1; opProductPrice keeps the unit price.
  FIXTURE_TRY(addLine(order, peanut, 1, peanutLine, [](COrderProduct& l) {
    l.opEnableWeight = 1;
    l.opWeights = 150;
    l.opPrice = 3000;
    l.opTotalPrice = 3000;
  }));
  FIXTURE_TRY(addLine(order, cola, 2, colaLine, plain));
  FIXTURE_TRY(addLine(order, wine, 1, wineLine, plain));
  FIXTURE_TRY(addLine(order, meal, 1, mealLine, plain));
  // Runs after the meal line, whose id becomes the parent. Prices are zeroed because the meal's
  // 2100 already covers them; otherwise the lines would exceed the order's 10000.
  for (const ProductRow* sub : {&kungPao, &cola}) {
    UINT id = 0;
    FIXTURE_TRY(addLine(order, *sub, 1, id, [&](COrderProduct& l) {
      l.opParentId = mealLine;
      l.opPrice = l.opProductPrice = l.opTotalPrice = 0;
    }));
    mealSubLines.push_back(id);
  }
  COrderDinner dinner;
  dinner.odBusinessId = businessId;
  dinner.odOrderId = orderId;
  dinner.odOrderNumber = order.oNumber;
  dinner.odRoomName = L"牡丹厅";
  dinner.odRoomCount = 2;
  dinner.odPeopleCount = 4;
  dinner.m_ullMask = OrderDinnerCol::kAll & ~OrderDinnerCol::id;
  FIXTURE_TRY(data.AddOrderDinner(dinner));
  FIXTURE_TRY(addPayment(order, L"PAY", L"CASH", 5000, noon, L"C-001", L""));
  FIXTURE_TRY(addPayment(order, L"PAY", L"weixin", 3000, noon, L"W-002", L"wx-7788"));
  FIXTURE_TRY(addPayment(order, L"PAY", L"BANKNOTE", 1000, noon, L"B-003", L""));

  // An online order whose payments sit on the edges of the day.
  COrder online;
  online.oIsOnline = 1;
  online.oSalerId = salerId;
  FIXTURE_TRY(addOrder(L"P20261201002", 300, 300, 300, noon, online));
  onlineOrderId = online.id;
  UINT onlineLine = 0;
  FIXTURE_TRY(addLine(online, cola, 1, onlineLine, plain));
  // These four amounts total 2165 and are deliberately unrelated to the order's paid 300; what
  // matters is each pPaidTime.
  FIXTURE_TRY(addPayment(online, L"PAY", L"ALIPAY", 200, day, L"A-1", L""));
  FIXTURE_TRY(addPayment(online, L"PAY", L"ALIPAY", 300, day + 86399, L"A-2", L""));
  FIXTURE_TRY(addPayment(online, L"PAY", L"POS", 777, day - 1, L"P-1", L""));
  FIXTURE_TRY(addPayment(online, L"PAY", L"POS", 888, day + 86400, L"P-2", L""));

  COrder longOrder;
  // 20 dishes at 5000 give 100000, and longLines[i] belongs to dishes[i].
  FIXTURE_TRY(addOrder(L"P20261201003", 100000, 100000, 100000, noon, longOrder));
  longOrderId = longOrder.id;
  for (const ProductRow& dish : dishes) {
    UINT id = 0;
    FIXTURE_TRY(addLine(longOrder, dish, 1, id, plain));
    longLines.push_back(id);
  }
  FIXTURE_TRY(addPayment(longOrder, L"PAY", L"CASH", 100000, noon, L"C-004", L""));

  COrder recharge;
  recharge.oCustomerId = customerId;
  recharge.oType = L"RECHARGE";
  // 18456 brings the day's cash to 5000 + 100000 + 18456 = 123456. The order has no product lines.
  FIXTURE_TRY(addOrder(L"P20261201004", 18456, 18456, 18456, noon, recharge));
  rechargeOrderId = recharge.id;
  FIXTURE_TRY(addPayment(recharge, L"RECHARGE", L"CASH", 18456, noon, L"R-005", L""));

  COrder other;
  // Noon of 30 November, with 3 * 2800 = 8400. It has no payment, so the day's sums stay
  // unaffected.
  FIXTURE_TRY(addOrder(L"P20261130001", 8400, 8400, 0, day - 12 * 3600, other));
  otherOrderId = other.id;
  FIXTURE_TRY(addLine(other, kungPao, 3, otherLine, plain));

  hotPrinter = AddKitchenPrinter(hotCategory, L"热菜", kitchenTemplate, hotQueue);
  barPrinter = AddKitchenPrinter(drinksCategory, L"酒水", kitchenTemplate, barQueue);
  // AddKitchenPrinter reports failure only as id 0, so a general SQL failure code stands in for
  // the original one.
  return hotPrinter != 0 && barPrinter != 0 ? RESULT_OK : RESULT_SQL_FAILED;
}

// Needs the business and station ids, so call it after Open. The category text serves as both the
// printer's name and its category.
UINT PrintFixture::AddKitchenPrinter(UINT categoryId, const std::wstring& category, UINT templateId,
                                     const std::wstring& deviceName) {
  CPelkPrinter printer;
  printer.pBusinessId = businessId;
  printer.pStationId = stationId;
  printer.pTemplateId = templateId;
  printer.pCategoryId = categoryId;
  printer.pName = category.c_str();
  printer.pType = L"KITCHEN";
  printer.pCategory = category.c_str();
  printer.pDeviceName = deviceName.c_str();
  printer.pEnable = 1;
  printer.m_ullMask = AllButId(PelkPrinterCol::kAll);
  return Data().AddPelkPrinter(printer) == RESULT_OK ? printer.id : 0;
}

// Can be const although FIXTURE_TRY writes failedStep_, because that field is mutable. A failure
// midway leaves the ids already set in the runtime.
DWORD PrintFixture::UseRuntime(CRuntimeManager& runtime) const {
  FIXTURE_TRY(runtime.SetBusinessId(businessId));
  FIXTURE_TRY(runtime.SetStationId(stationId));
  FIXTURE_TRY(runtime.SetCashierId(cashierId));
  return runtime.SetSalerId(salerId);
}

// Updates a single column: m_ullMask selects what is written and m_ullWhere matches on id.
// Widening the mask would write this otherwise unfilled record's values over the cashier's name,
// number and guid.
DWORD PrintFixture::SetBillTemplate(UINT templateId) {
  CCashier cashier;
  cashier.id = cashierId;
  cashier.cPrintBillTemplateId = templateId;
  cashier.m_ullMask = CashierCol::cPrintBillTemplateId;
  cashier.m_ullWhere = CashierCol::id;
  return Data().SetCashier(cashier);
}

// Same single-column update for the recharge template; the bill template stays as it was.
DWORD PrintFixture::SetRechargeTemplate(UINT templateId) {
  CCashier cashier;
  cashier.id = cashierId;
  cashier.cRechargeBillTemplateId = templateId;
  cashier.m_ullMask = CashierCol::cRechargeBillTemplateId;
  cashier.m_ullWhere = CashierCol::id;
  return Data().SetCashier(cashier);
}

}  // namespace pelk::printtest
