/*
 * Gives the catalogue tests direct access to stored rows and scripts the list pages that the fake
 * cloud returns. Rows are written and read through the data manager with column masks, and the
 * readers that return several rows share one cursor loop. Pages are built as JSON text by ListPage
 * and queued per path, so they have to be queued before the task that asks for them runs. The
 * local price switch hangs on the current cashier, which is created when there is none.
 */
#include "sync/tests/catalogue_fixture.h"

#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "data/records/cashier.h"
#include "data/runtime_manager.h"
#include "data/settings.h"
#include "sync/catalogue/catalogue_columns.h"

namespace pelk::synctest {

using pelk::testing::ScriptedReply;

namespace {

// Runs one start/next/end query cycle and returns copies of all rows. The caller fills the
// filter's key fields, and where says which of them must match; 0 matches every row. If the query
// cannot be started the result is empty, which looks the same as no rows.
template <class Record, class Next>
std::vector<Record> ReadAll(CDataManager& data, Record& filter, ULONGLONG where, ULONGLONG columns,
                            CDBSmartQuery* (CDataManager::*start)(Record&, int, int, LPCTSTR, ULONGLONG, int),
                            Next next) {
  std::vector<Record> rows;
  filter.m_ullMask = columns;
  filter.m_ullWhere = where;
  CDBSmartQuery* query = (data.*start)(filter, 0, 0, nullptr, 1, 1);
  Record row;
  // The row needs the same column mask as the query, and the one record is refilled for each step,
  // so push_back has to copy it.
  row.m_ullMask = columns;
  while (query && (data.*next)(query, row)) rows.push_back(row);
  // An opened query must be ended here, after the last row; a null one has nothing to end.
  if (query) data.EndQuery(query);
  return rows;
}

}  // namespace

// Any error code gives the default record, so a failed read and an absent product look alike to
// the test.
CProduct CatalogueEnv::Product(const wchar_t* guid) {
  CProduct product;
  product.pGuid = guid;
  product.m_ullMask = ProductCol::kAll;
  product.m_ullWhere = ProductCol::pGuid;
  if (Data().GetProduct(product) != 0) return CProduct();
  return product;
}

// One stock figure fills both pStock and pSalableStock. The id column is masked out of the insert
// and the new id is taken from the record afterwards.
UINT CatalogueEnv::AddProduct(const wchar_t* guid, const wchar_t* name, UINT price, int stock,
                              const wchar_t* imageUrl, const wchar_t* image) {
  CProduct product;
  product.pBusinessId = bid;
  product.pGuid = guid;
  product.pName = name;
  product.pPrice = price;
  product.pStock = product.pSalableStock = stock;
  product.pImageUrl = imageUrl;
  product.pImage = image;
  product.m_ullMask = ProductCol::kAll & ~ProductCol::id;
  EXPECT_EQ(Data().AddProduct(product), 0u);
  return product.id;
}

// There is no filter on paDelete, so attributes marked as deleted are returned too. The tests rely
// on this to see the marks.
std::vector<CProductAttribute> CatalogueEnv::Attributes(UINT pid) {
  CProductAttribute filter;
  filter.paProductId = pid;
  return ReadAll(Data(), filter, ProductAttributeCol::paProductId, ProductAttributeCol::kAll,
                 &CDataManager::StartGetProductAttribute, &CDataManager::GetNextProductAttribute);
}

// Returns marked options as well, like Attributes.
std::vector<CProductOption> CatalogueEnv::Options(UINT attributeId) {
  CProductOption filter;
  filter.poAttributeId = attributeId;
  return ReadAll(Data(), filter, ProductOptionCol::poAttributeId, ProductOptionCol::kAll,
                 &CDataManager::StartGetProductOption, &CDataManager::GetNextProductOption);
}

std::vector<CProductCategory> CatalogueEnv::Categories() {
  CProductCategory filter;
  return ReadAll(Data(), filter, 0, ProductCategoryCol::kAll, &CDataManager::StartGetProductCategory,
                 &CDataManager::GetNextProductCategory);
}

std::vector<CProductCategoryMap> CatalogueEnv::Maps(UINT categoryId) {
  CProductCategoryMap filter;
  filter.pcmCategoryId = categoryId;
  return ReadAll(Data(), filter, ProductCategoryMapCol::pcmCategoryId, ProductCategoryMapCol::kAll,
                 &CDataManager::StartGetProductCategoryMap, &CDataManager::GetNextProductCategoryMap);
}

// Returns the first row of that name, so two categories with the same name under different parents
// cannot be told apart here. Without a match the record is a default one.
CProductCategory CatalogueEnv::Category(const wchar_t* name) {
  for (const CProductCategory& row : Categories())
    if (row.pcName == name) return row;
  return CProductCategory();
}

UINT CatalogueEnv::AddCategory(const wchar_t* name, UINT rid, UINT parentId) {
  CProductCategory category;
  category.pcBusinessId = bid;
  category.pcName = name;
  category.rid = rid;
  category.pcParentId = parentId;
  category.m_ullMask = ProductCategoryCol::kAll & ~ProductCategoryCol::id;
  EXPECT_EQ(Data().AddProductCategory(category), 0u);
  return category.id;
}

// The ASSERT macros return from this function only; a test goes on after a failure here unless it
// checks for one.
void CatalogueEnv::SetLocalPrice(int on) {
  // The setting belongs to the current cashier: the till's own.
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  ASSERT_NE(runtime, nullptr);
  // An id of 0 means that there is no current cashier yet. A later call finds the one made here
  // and only changes the setting.
  if (runtime->GetCashierId(0) == 0) {
    CCashier cashier;
    cashier.InitCashier(bid, 1);  // a station id is required
    cashier.cGuid = L"CG-TILL";
    cashier.cName = L"till";
    ASSERT_EQ(Data().AddCashier(cashier), 0u);
    ASSERT_EQ(runtime->SetCashierId(cashier.id), 0u);
  }
  EXPECT_EQ(
      Data().SetCashierSettingLong(runtime->GetCashierId(0), CASHIER_SETTING_PRODUCT_ENABLE_LOCAL_PRICE, on),
      0u);
}

// Builds the path without creating the folder, so callers must expect that it may not exist. For
// bid 7 it ends in images/7/products.
std::filesystem::path CatalogueEnv::ImageFolder() {
  return Transfer().Folder().NativePath("images/" + std::to_string(bid) + "/products");
}

// Each queued page answers one request, so a test needs as many pages as the task will ask for.
void CatalogueEnv::ServeProducts(const std::vector<std::string>& pages) {
  for (const std::string& page : pages) Cloud().Queue("POST", "/product/list", ScriptedReply::Ok(page));
}

void CatalogueEnv::ServeCategories(const std::vector<std::string>& pages) {
  for (const std::string& page : pages) Cloud().Queue("POST", "/cat/list", ScriptedReply::Ok(page));
}

// A negative total stands for the number of items: two items with the defaults give total 2 and
// return 2. Passing total 2 with pageSize 1 announces a second page. Key and items go in unescaped
// and must already be valid JSON.
std::string ListPage(const char* key, const std::vector<std::string>& items, int fromDate, int page,
                     int total, int pageSize) {
  std::string list;
  for (const std::string& item : items) list += (list.empty() ? "" : ",") + item;
  const int count = static_cast<int>(items.size());
  return "{\"errCode\":0,\"fromDate\":" + std::to_string(fromDate) + ",\"page\":" + std::to_string(page) +
         ",\"total\":" + std::to_string(total < 0 ? count : total) +
         ",\"pageSize\":" + std::to_string(pageSize) + ",\"return\":" + std::to_string(count) + ",\"" + key +
         "\":[" + list + "]}";
}

}  // namespace pelk::synctest
