#include "api/api_log.h"
#include "api/catalogue_routes.h"
#include "api/list_page.h"
#include "api/reply_json.h"
#include "data/records/product.h"
#include "data/records/product_attribute.h"
#include "data/records/product_option.h"
#include "data/runtime_manager.h"
#include "database/smart_query.h"
#include "foundation/helpers/json_fields.h"

IMPLEMENT_DYNCREATE(CClientListProductAction, CClientAction)

namespace {

// Attributes and options come in batches of these many rows until one comes back short.
constexpr int kAttributeBatch = 6;
constexpr int kOptionBatch = 20;

const API_LIST_KIND<CProduct> kProducts{L"CClientListProductAction",
                                        "CClientListProductAction::Execute",
                                        L"products",
                                        "products",
                                        &CDataManager::GetProductCount,
                                        &CDataManager::StartGetProduct,
                                        &CDataManager::GetNextProduct};

// Reads every row of the filter in batches of batch rows, in id order (the
// offset walks a stable order), and hands each to add while add returns
// true. False when a batch failed to start or add returned false; a batch
// that finds no row ends the reading.
template <class R, class Add>
bool ReadBatches(CDataManager& data, R& filter, int batch,
                 CDBSmartQuery* (CDataManager::*start)(R&, int, int, LPCTSTR, ULONGLONG, int),
                 int (CDataManager::*next)(CDBSmartQuery*, R&), ULONGLONG idColumn, Add add) {
  for (int offset = 0;;) {
    CDBSmartQuery* query = (data.*start)(filter, batch, offset, nullptr, idColumn, 1);
    if (!query) return !data.LastCursorFailed();
    int fetched = 0;
    R row;
    row.m_ullMask = filter.m_ullMask;
    bool added = true;
    while (added && (data.*next)(query, row)) {
      added = add(row);
      ++fetched;
    }
    data.EndQuery(query);
    if (!added) return false;
    if (fetched < batch) return true;
    offset += fetched;
  }
}

// The attribute's live options into options (null when it has none); false
// when they could not be read.
bool Options(CDataManager& data, const CProductAttribute& attribute, Json::Value& options) {
  options = Json::Value(Json::nullValue);
  CProductOption filter;
  filter.poAttributeId = attribute.id;
  filter.poDelete = 0;
  filter.m_ullMask = ProductOptionCol::kAll;
  filter.m_ullWhere = ProductOptionCol::poAttributeId | ProductOptionCol::poDelete;
  return ReadBatches(data, filter, kOptionBatch, &CDataManager::StartGetProductOption,
                     &CDataManager::GetNextProductOption, ProductOptionCol::id,
                     [&](const CProductOption& option) {
                       Json::Value item(Json::objectValue);
                       ApiSetText(item, "name", option.poName);
                       ApiSetText(item, "value", option.poValue);
                       item["price"] = option.poPrice;
                       options.append(item);
                       return true;
                     });
}

// The product's live attributes with their options into attributes (null
// when it has none); false when any of them could not be read.
bool Attributes(CDataManager& data, UINT productId, Json::Value& attributes) {
  attributes = Json::Value(Json::nullValue);
  CProductAttribute filter;
  filter.paProductId = productId;
  filter.paDelete = 0;
  filter.m_ullMask = ProductAttributeCol::kAll;
  filter.m_ullWhere = ProductAttributeCol::paProductId | ProductAttributeCol::paDelete;
  return ReadBatches(data, filter, kAttributeBatch, &CDataManager::StartGetProductAttribute,
                     &CDataManager::GetNextProductAttribute, ProductAttributeCol::id,
                     [&](const CProductAttribute& attribute) {
                       Json::Value item(Json::objectValue);
                       ApiSetText(item, "name", attribute.paName);
                       ApiSetText(item, "display", attribute.paDisplay);
                       item["selectable"] = attribute.paSelectable;
                       item["index"] = attribute.paIndex;
                       if (!Options(data, attribute, item["options"])) return false;
                       attributes.append(item);
                       return true;
                     });
}

}  // namespace

BOOL CClientListProductAction::Execute() {
  CDataManager* data = CDataManager::GetInstance();
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  if (!data || !runtime) return SendResponseSystemError();

  CProduct filter;
  filter.pBusinessId = runtime->GetBusinessId();
  filter.pDelete = 0;
  filter.m_ullMask = ProductCol::kAll;
  filter.m_ullWhere = ProductCol::pBusinessId | ProductCol::pDelete;

  auto toJson = [data](const CProduct& product, Json::Value& item) {
    ApiSetText(item, "guid", product.pGuid);
    ApiSetText(item, "pinyin", product.pPinyin);
    ApiSetText(item, "shortPinyin", product.pShortPinyin);
    ApiSetText(item, "code", product.pCode);
    ApiSetText(item, "barcode", product.pBarcode);
    ApiSetText(item, "name", product.pName);
    item["price"] = static_cast<Json::UInt>(product.pPrice);
    ApiSetText(item, "unit", product.pUnit);
    item["stock"] = static_cast<Json::UInt>(static_cast<UINT>(product.pSalableStock));
    ApiSetText(item, "stockUnit", product.pStockUnit);
    item["enableWeight"] = product.pEnableWeight;
    ApiSetText(item, "image", product.pImageUrl);
    return Attributes(*data, product.id, item["attributes"]);
  };
  // By id: paging over the database's own order is not stable.
  return ApiExecuteList(*this, kProducts, API_CATALOGUE_PAGE_MAX, filter, ProductCol::id, 1, toJson);
}
