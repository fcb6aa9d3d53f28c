/*
 * Answers one page of the current business's categories as JSON. Execute builds the filter and a
 * conversion for a single record, then hands both to ApiExecuteList together with the data calls
 * bundled in kCategories. The conversion makes further look-ups for each category: its parent's
 * name and the GUIDs of its products.
 */
#include "api/api_log.h"
#include "api/catalogue_routes.h"
#include "api/list_page.h"
#include "api/reply_json.h"
#include "data/records/product.h"
#include "data/records/product_category.h"
#include "data/runtime_manager.h"
#include "database/smart_query.h"
#include "foundation/helpers/json_fields.h"
#include "platform/win/codepage.h"

IMPLEMENT_DYNCREATE(CClientListCategoryAction, CClientAction)

namespace {

// Filled by position, so the entries must keep the order of API_LIST_KIND's members. The last
// three are the count, start and next calls for this record type.
const API_LIST_KIND<CProductCategory> kCategories{L"CClientListCategoryAction",
                                                  "CClientListCategoryAction::Execute",
                                                  L"product category",
                                                  "categories",
                                                  &CDataManager::GetProductCategoryCount,
                                                  &CDataManager::StartGetProductCategory,
                                                  &CDataManager::GetNextProductCategory};

// The parent's name; empty for a top-level category or a parent that cannot be read.
CString ParentName(CDataManager& data, UINT parentId) {
  // Id 0 stands for no parent, which saves the query.
  if (parentId == 0) return CString();
  CProductCategory parent;
  parent.id = parentId;
  parent.m_ullMask = ProductCategoryCol::pcName;
  parent.m_ullWhere = ProductCategoryCol::id;
  return data.GetProductCategory(parent) == 0 ? parent.pcName : CString();
}

// The GUIDs of the category's live products, oldest first, into guids (null
// when it has none); false when they could not be read.
bool ProductGuids(CDataManager& data, UINT categoryId, Json::Value& guids) {
  // Starts as null, and the first append turns it into an array. A category without products is
  // therefore sent as null, not as an empty array.
  guids = Json::Value(Json::nullValue);
  CProductCategory category;
  category.id = categoryId;
  category.m_ullWhere = ProductCategoryCol::id;
  // A deleted product is not in the product list either: its GUID would name nothing.
  CProduct product;
  product.pDelete = 0;
  product.m_ullMask = ProductCol::pGuid | ProductCol::pName;
  product.m_ullWhere = ProductCol::pDelete;
  CDBSmartQuery* query = data.StartGetCategoryProduct(category, product, 0, 0, nullptr);
  // A null query can mean no rows or a failed read, and LastCursorFailed tells the two apart. No
  // rows is a success that leaves guids null.
  if (!query) return !data.LastCursorFailed();
  while (data.GetNextCategoryProduct(query, product)) guids.append(win::ToUtf8(product.pGuid.GetString()));
  // A query that was opened has to be ended; the null case has already returned above.
  data.EndQuery(query);
  return true;
}

}  // namespace

BOOL CClientListCategoryAction::Execute() {
  CDataManager* data = CDataManager::GetInstance();
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  if (!data || !runtime) return SendResponseSystemError();

  CProductCategory filter;
  filter.pcBusinessId = runtime->GetBusinessId();
  // These zeros act as conditions because their columns are also named in m_ullWhere below. A new
  // condition needs both the value and its bit.
  filter.pcDisable = 0;
  filter.pcHidden = 0;
  filter.pcDelete = 0;
  filter.m_ullMask = ProductCategoryCol::kAll;
  filter.m_ullWhere = ProductCategoryCol::pcBusinessId | ProductCategoryCol::pcDisable |
                      ProductCategoryCol::pcHidden | ProductCategoryCol::pcDelete;

  CString fromDate;
  // The result can be ignored: GetParam leaves fromDate untouched when the parameter is absent, so
  // an empty text is echoed. The date does not enter the filter.
  GetParam(L"fromDate", fromDate);
  fromDate.Trim();
  Json::Value reply(Json::objectValue);
  ApiSetText(reply, "fromDate", fromDate);

  auto toJson = [data](const CProductCategory& category, Json::Value& item) {
    ApiSetText(item, "name", category.pcName);
    ApiSetText(item, "parent", ParentName(*data, category.pcParentId));
    ApiSetText(item, "color", category.pcColor);
    item["index"] = category.pcIndex;
    item["disable"] = category.pcDisable;
    ApiSetText(item, "description", category.pcDescription);
    // A failed product read becomes the conversion's own result, so it is not mistaken for a
    // category without products.
    return ProductGuids(*data, category.id, item["products"]);
  };
  return ApiExecuteList(*this, kCategories, API_CATALOGUE_PAGE_MAX, filter, ProductCategoryCol::pcIndex, 0,
                        toJson, reply);
}
