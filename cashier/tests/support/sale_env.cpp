/*
 * Starts a till and seeds the rows a sale needs, then offers readers of the stored results and
 * write failures on demand. The constructor adds the workstation before anything else, because the
 * products, the member and the waiter carry its business id. PlantFailure creates database
 * triggers whose names are kept in triggers_, and RemoveFailures drops them by those names. Reads
 * and writes go through the till's own data manager, so tests see what the till stored.
 */
#include "cashier/tests/support/sale_env.h"

#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "data/records/product_attribute.h"
#include "data/records/product_option.h"
#include "data/records/user.h"
#include "data/tests/stored_rows.h"
#include "database/smart_query.h"
#include "platform/win/codepage.h"

namespace cashier::tilltest {

SaleEnv::SaleEnv(TillOptions options) : till_(std::move(options)) {
  if (till_.Start() != 0) {
    // Returning here leaves ready_ false and the ids at 0, which is why users check Ready() first.
    ADD_FAILURE() << "the till did not start";
    return;
  }
  w_ = till_.AddWorkstation();
  c_.cola = AddProduct(L"可乐", L"C01", L"6901234567890", 300, 50);
  c_.kungPao = AddProduct(L"宫保鸡丁", L"K01", L"6900000000001", 2800, 20);
  c_.water = AddProduct(L"矿泉水", L"W01", L"6900000000002", 200, 1);
  c_.soldOut = AddProduct(L"酸梅汤", L"S01", L"6900000000003", 500, 0);
  c_.oversold = AddProduct(L"啤酒", L"N01", L"6900000000004", 800, -1);
  c_.member = AddMember(L"M0001", L"张三", L"13800000000", 320, 10000);
  c_.waiter = till_.AddEmployee(w_.bid, L"waiter", L"E02", L"5678");
  // An insert that failed leaves a zero id, so one missing row is enough to make the whole
  // environment not ready.
  ready_ = w_.bid && w_.sid && w_.cid && w_.uid && c_.cola && c_.kungPao && c_.water && c_.soldOut &&
           c_.oversold && c_.member && c_.waiter;
  if (!ready_) ADD_FAILURE() << "the sale's rows could not be seeded";
}

// The body runs before the members are destroyed, so till_ and its database are still there for
// dropping the triggers.
SaleEnv::~SaleEnv() { RemoveFailures(); }

UINT SaleEnv::AddProduct(LPCWSTR name, LPCWSTR code, LPCWSTR barcode, UINT price, int salable) {
  CProduct p;
  p.pBusinessId = w_.bid;
  p.CreateGuid();
  p.pName = name;
  p.pLongName = name;
  p.pCode = code;
  p.pBarcode = barcode;
  p.pPublish = 1;
  p.pOnSale = 1;
  p.pOriginPrice = price;
  p.pPrice = price;
  p.pUnit = L"份";
  // Stock is never negative, but the salable stock may be. A salable value of -1 stores 0 and -1,
  // while 50 stores 50 in both.
  p.pStock = salable > 0 ? salable : 0;
  p.pSalableStock = salable;
  p.pStockUnit = L"份";
  p.m_ullMask = ProductCol::kAll & ~ProductCol::id;
  EXPECT_EQ(Data().AddProduct(p), 0u) << win::ToUtf8(name);
  return p.id;
}

UINT SaleEnv::AddAttribute(UINT pid, LPCWSTR name, LPCWSTR display,
                           const std::vector<std::pair<LPCWSTR, int>>& options) {
  CProductAttribute attribute;
  attribute.paBusinessId = w_.bid;
  attribute.paProductId = pid;
  attribute.paName = name;
  attribute.paDisplay = display;
  attribute.paSelectable = 1;
  attribute.m_ullMask = ProductAttributeCol::kAll & ~ProductAttributeCol::id;
  // The attribute is stored before its options because each option row carries the attribute's new
  // id.
  EXPECT_EQ(Data().AddProductAttribute(attribute), 0u) << win::ToUtf8(display);
  for (const auto& [option, price] : options) {
    CProductOption o;
    o.poBusinessId = w_.bid;
    o.poProductId = pid;
    o.poAttributeId = attribute.id;
    o.poName = option;
    o.poPrice = price;
    o.m_ullMask = ProductOptionCol::kAll & ~ProductOptionCol::id;
    EXPECT_EQ(Data().AddProductOption(o), 0u) << win::ToUtf8(option);
  }
  return attribute.id;
}

UINT SaleEnv::AddMember(LPCWSTR number, LPCWSTR display, LPCWSTR mobile, int points, int amount) {
  CCustomer m;
  m.bcBusinessId = w_.bid;
  m.bcNumber = number;
  m.bcUsername = number;
  // Derived from the number, so members with different numbers get different guids and a test can
  // predict the value: M0001 gives "member-guid-M0001".
  m.bcGuid.Format(L"member-guid-%s", number);
  m.bcDisplay = display;
  m.bcMobile = mobile;
  m.bcPoint = points;
  m.bcAmount = amount;
  m.m_ullMask = ~0ULL & ~1ULL;  // every column but the id
  EXPECT_EQ(Data().AddCustomer(m), 0u) << win::ToUtf8(number);
  return m.id;
}

COrder SaleEnv::ReadOrder(UINT oid) { return pelk::datatest::StoredOrder(Data(), oid); }

std::vector<COrderProduct> SaleEnv::ReadLines(UINT oid) { return pelk::datatest::StoredLines(Data(), oid); }

CProduct SaleEnv::ReadProduct(UINT pid) { return pelk::datatest::StoredProduct(Data(), pid); }

std::vector<CPayment> SaleEnv::ReadPayments(UINT oid) {
  std::vector<CPayment> rows;
  CPayment filter;
  filter.pOrderId = oid;
  filter.m_ullMask = PaymentCol::kAll;
  filter.m_ullWhere = PaymentCol::pOrderId;
  // Rows are requested sorted on the id. A query that could not be started gives an empty list
  // without failing the test, so check the size of the result.
  CDBSmartQuery* query = Data().StartGetPayment(filter, 0, 0, nullptr, PaymentCol::id, 1);
  CPayment row;
  row.m_ullMask = PaymentCol::kAll;
  while (query && Data().GetNextPayment(query, row)) rows.push_back(row);
  // A started query is ended even when it returned no rows.
  if (query) Data().EndQuery(query);
  return rows;
}

LONG SaleEnv::CountRows(LPCWSTR table) {
  // The -1 remains for a table without a branch here, so the result cannot be mistaken for an
  // empty table. Each branch counts with the condition 1=1, which holds for every row.
  LONG count = -1;
  if (std::wstring(table) == L"pelkOrder") {
    COrder f;
    EXPECT_EQ(Data().GetOrderCount(f, L"1=1", count), 0u);
  } else if (std::wstring(table) == L"pelkOrderProduct") {
    COrderProduct f;
    EXPECT_EQ(Data().GetOrderProductCount(f, L"1=1", count), 0u);
  } else if (std::wstring(table) == L"pelkPayment") {
    CPayment f;
    EXPECT_EQ(Data().GetPaymentCount(f, L"1=1", count), 0u);
  } else {
    ADD_FAILURE() << "no count for " << win::ToUtf8(table);
  }
  return count;
}

void SaleEnv::PlantFailure(LPCWSTR table, LPCWSTR op, LPCWSTR when) {
  // The number of planted triggers makes the name unique: the first is planted_fail_0, the next
  // planted_fail_1. Numbering can restart after RemoveFailures because it drops them all and
  // empties the list together.
  std::wstring name = L"planted_fail_" + std::to_wstring(triggers_.size());
  const std::string n = win::ToUtf8(name), e = win::ToUtf8(op), t = win::ToUtf8(table), w = win::ToUtf8(when);
  // The trigger in the dialect of the database the till runs on.
  const pelk::datatest::Backend backend =
      Data().GetDialect() == PELK_DIALECT_MYSQL ? pelk::datatest::kMysql : pelk::datatest::kSqlite;
  pelk::datatest::ExecSql(
      Data(), pelk::datatest::FailTriggerSql(backend, n.c_str(), e.c_str(), t.c_str(), w.c_str()));
  triggers_.push_back(name);
}

DWORD SaleEnv::GiveClerkCloudToken() {
  CUser clerk;
  clerk.id = Station().uid;
  clerk.uAccessToken = L"T-CLERK";
  clerk.uIsExpired = 0;
  // The mask limits the update to the token and its expiry flag, so the clerk's other columns stay
  // as seeded. The result code is returned and not checked here, so the caller has to test it.
  clerk.m_ullMask = UserCol::uAccessToken | UserCol::uIsExpired;
  clerk.m_ullWhere = UserCol::id;
  return Data().SetUser(clerk);
}

void SaleEnv::RemoveFailures() {
  // IF EXISTS lets this pass for a trigger that was never created. With the list emptied
  // afterwards, a repeated call does nothing, so set-up, tear-down and the destructor can all call
  // it.
  for (const std::wstring& name : triggers_) Data().ExecSQL((L"DROP TRIGGER IF EXISTS " + name).c_str());
  triggers_.clear();
}

}  // namespace cashier::tilltest
