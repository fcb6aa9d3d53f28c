/*
 * Fetches the product categories page by page and merges them into the local tables, then ties
 * products to the category of their meal name. OnDownload hands callbacks to m_list.Run: one
 * builds the address, one judges the reply, one stores each item together with its product links.
 * m_bPageOpen joins these steps: JudgePage sets it for an accepted page, and EndPage uses it up to
 * clean out categories that still have no cloud id. The meal links come last because they look
 * categories up by name.
 */
#include "sync/catalogue/category_tasks.h"

#include <json/value.h>

#include <vector>

#include "data/data_manager.h"
#include "data/records/product.h"
#include "data/records/product_category_map.h"
#include "data/records/record_time.h"
#include "database/smart_query.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "sync/calls/json_read.h"
#include "sync/calls/sync_log.h"
#include "sync/catalogue/catalogue_columns.h"
#include "transfer/secret_mask.h"

IMPLEMENT_SYNC_TASK(CListCategoryTask, CSyncTask)

namespace {

constexpr wchar_t kClass[] = L"CListCategoryTask";
constexpr LPCSTR kStore = "CListCategoryTask::ParserResponse";
constexpr int kMealPage = 10;

const tagPAGE_LIST_KIND kCategoryList = {
    kClass,
    "CListCategoryTask::OnDownload",
    L"category",
    L"[%u]generate list category failed:ret=%d,m_bid=%u",
    SETTING_SYNC_CATEGORY_LAST_UPDATED,
    "categories",
    FALSE,
    FALSE,
    PAGE_ITEM_FAIL_END_LIST,
    {L"更新商品分类...", L"商品分类更新完成。", nullptr},
};

}  // namespace

DWORD CListCategoryTask::OnStartDownload(CTransferProtocol* p) {
  SYNC_LOG('d', kClass, "CListCategoryTask::OnStartDownload", L"[%u]prot=%p,bid=%u", id,
           static_cast<void*>(p), ftBusinessId);
  return RESULT_OK;
}

void CListCategoryTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', kClass, "CListCategoryTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CSyncTask::OnEndDownload(p, result);
}

DWORD CListCategoryTask::OnDownload(CTransferProtocol* p) {
  // A flag left from an earlier run would otherwise trigger the cleanup before this run has
  // accepted a page.
  m_bPageOpen = FALSE;
  tagPAGE_LIST_CALLS calls;
  calls.buildUrl = [this](UINT, CString& url) {
    // Asking for the next address closes the page before it. For the first page the flag is still
    // FALSE, so nothing happens.
    EndPage();
    DWORD ret = CallUrl(&ICloudEndpoint::GetListCategoryUrl, url);
    if (ret == RESULT_OK)
      SYNC_LOG('d', kClass, "CListCategoryTask::OnDownload", L"[%u]success generate list category url=%s", id,
               PelkMaskSecrets(url).GetString());
    return ret;
  };
  calls.prepareReply = [this](CTransferProtocol* protocol) { PrepareResponse(protocol); };
  calls.judgeReply = [this](CTransferProtocol* protocol, Json::Value& root) {
    return JudgePage(protocol, root);
  };
  calls.storeItem = [this](const Json::Value& item) { return StoreCategory(item); };
  DWORD ret = m_list.Run(*this, p, kCategoryList, calls);
  // No further address is built after the last page, so it is closed here, as is an accepted page
  // after which the run failed. If the page is already closed this does nothing.
  EndPage();
  if (!m_list.m_bAllStored) return ret;
  // Its failures are logged; the download's result stays what the pages made it.
  LinkMealCategories();
  return ret;
}

// The base class judges the reply. The page is opened on success alone, so a refused reply leads
// to no cleanup.
DWORD CListCategoryTask::JudgePage(CTransferProtocol* p, Json::Value& root) {
  DWORD ret = CSyncTask::ParserResponse(p, root);
  if (ret != RESULT_OK)
    SYNC_DISPLAY('e', kStore, L"商品分类更新失败:%s", ftError.GetString());
  else
    m_bPageOpen = TRUE;
  return ret;
}

void CListCategoryTask::EndPage() {
  if (!m_bPageOpen) return;
  // Cleared before the data call, so one accepted page gives at most one cleanup, even if that
  // fails.
  m_bPageOpen = FALSE;
  CDataManager* data = CDataManager::GetInstance();
  DWORD ret = data ? data->SetProductCategoryDeleteWithoutRid() : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK && ret != RESULT_NOT_EXIST)
    SYNC_LOG('e', kClass, kStore, L"[%u]set category without rid deleted fail:ret=%d", id, ret);
}

// Looks for the row by cloud id, then by name, and adds one if neither matches. The returned
// result is that of the category row; trouble with its product links is logged and does not change
// it.
DWORD CListCategoryTask::StoreCategory(const Json::Value& item) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  CProductCategory category;
  category.pcBusinessId = ftBusinessId;
  category.m_ullMask = ProductCategoryCol::pcBusinessId | ProductCategoryCol::updated_at;
  // A reference, so bits added through mask change what the later update of category writes.
  ULONGLONG& mask = category.m_ullMask;
  JsonGetUintSetMask(item, "id", category.rid, mask, ProductCategoryCol::rid);
  JsonGetIntSetMask(item, "type", category.pcType, mask, ProductCategoryCol::pcType);
  JsonGetStringSetMask(item, "name", category.pcName, CP_UTF8, TRUE, mask, ProductCategoryCol::pcName);
  JsonGetStringSetMask(item, "color", category.pcColor, CP_UTF8, TRUE, mask, ProductCategoryCol::pcColor);
  JsonGetBoolSetMask(item, "disable", category.pcDisable, mask, ProductCategoryCol::pcDisable);
  JsonGetBoolSetMask(item, "hidden", category.pcHidden, mask, ProductCategoryCol::pcHidden);
  JsonGetIntSetMask(item, "index", category.pcIndex, mask, ProductCategoryCol::pcIndex);
  JsonGetStringSetMask(item, "description", category.pcDescription, CP_UTF8, TRUE, mask,
                       ProductCategoryCol::pcDescription);
  CString parent;
  JsonGetString(item, "parent", parent, CP_UTF8, TRUE);
  SYNC_DISPLAY('i', kStore, L"更新分类:%s", category.pcName.GetString());

  bool found = false;
  DWORD ret;
  // An item without a cloud id skips this lookup and is matched by name below.
  if (category.rid != 0) {
    CProductCategory known;
    known.rid = category.rid;
    known.pcBusinessId = ftBusinessId;
    known.m_ullMask = ProductCategoryCol::id | ProductCategoryCol::pcParentId;
    known.m_ullWhere = ProductCategoryCol::rid | ProductCategoryCol::pcBusinessId;
    ret = data->GetProductCategory(known);
    if (ret == RESULT_OK) {
      found = true;
      category.id = known.id;
      category.pcParentId = known.pcParentId;  // only to keep a parent it has
    } else if (ret != RESULT_NOT_EXIST) {
      SYNC_LOG('e', kClass, kStore, L"[%d]get category count fail:ret=%d,category=%s", id, ret,
               category.pcName.GetString());
      return ret;
    }
  }

  // A parent is looked up just for a category that has none yet, and a category naming itself gets
  // none. If the row already has parent 7, the 7 stays whatever the item says, and since the
  // pcParentId bit is not set the update leaves that column alone.
  if (category.pcParentId == 0 && !parent.IsEmpty() && parent != category.pcName) {
    if ((ret = ResolveParent(parent, category.pcParentId)) != RESULT_OK) return ret;
    mask |= ProductCategoryCol::pcParentId;
  }

  DWORD result = RESULT_OK;
  // Catches a row so far known by name, such as a parent made by ResolveParent. Say "Tea" arrives
  // first with parent "Drinks", which is added as row 5; when "Drinks" comes with cloud id 90,
  // nothing matches 90, the name finds row 5, and the update gives it the cloud id.
  if (!found) {
    CProductCategory named;
    named.pcBusinessId = ftBusinessId;
    named.pcName = category.pcName;
    named.m_ullMask = ProductCategoryCol::id;
    named.m_ullWhere = ProductCategoryCol::pcBusinessId | ProductCategoryCol::pcName;
    ret = data->GetProductCategory(named);
    if (ret == RESULT_OK) {
      found = true;
      category.id = named.id;
    } else if (ret == RESULT_NOT_EXIST) {
      // A new row is written with every column except its own id, replacing the mask gathered from
      // the item.
      category.m_ullMask = ProductCategoryCol::kAll & ~ProductCategoryCol::id;
      if ((result = data->AddProductCategory(category)) != RESULT_OK) {
        SYNC_LOG('e', kClass, kStore, L"[%d]add category fail:ret=%d,category=%s", id, result,
                 category.pcName.GetString());
        SYNC_DISPLAY('e', kStore, L"商品分类%s添加失败:[%d]", category.pcName.GetString(), result);
      }
    } else {
      SYNC_LOG('e', kClass, kStore, L"[%d]get category count fail:ret=%d,category=%s", id, ret,
               category.pcName.GetString());
      // category.id is still 0 here, so the product links are left untouched as well.
      result = ret;
    }
  }
  if (found) {
    // Brings back a category that was marked deleted earlier, for instance by EndPage while it had
    // no cloud id.
    category.pcDelete = 0;
    category.m_ullMask |= ProductCategoryCol::pcDelete;
    category.m_ullWhere = ProductCategoryCol::id;
    if ((result = data->SetProductCategory(category)) != RESULT_OK) {
      SYNC_LOG('e', kClass, kStore, L"[%d]set category fail:ret=%d,category=%s", id, result,
               category.pcName.GetString());
      SYNC_DISPLAY('e', kStore, L"商品分类%s更新失败:[%d]", category.pcName.GetString(), result);
    }
  }
  // The category's products, also after a failed write of the category itself.
  if (category.id != 0) StoreCategoryProducts(item, category.id);
  return result;
}

// Returns an error just when the lookup itself fails, which makes StoreCategory give up before
// writing the category. If the parent cannot be added, the result is RESULT_OK with parentId 0, so
// the child is still stored, without a parent.
DWORD CListCategoryTask::ResolveParent(const CString& name, UINT& parentId) {
  CDataManager* data = CDataManager::GetInstance();
  CProductCategory parent;
  parent.pcBusinessId = ftBusinessId;
  parent.pcName = name;
  parent.m_ullMask = ProductCategoryCol::id;
  parent.m_ullWhere = ProductCategoryCol::pcBusinessId | ProductCategoryCol::pcName;
  DWORD ret = data->GetProductCategory(parent);
  parentId = 0;
  if (ret == RESULT_OK) {
    parentId = parent.id;
    return RESULT_OK;
  }
  if (ret != RESULT_NOT_EXIST) {
    SYNC_LOG('e', kClass, kStore, L"[%d]get category count fail:ret=%d,category=%s", id, ret,
             name.GetString());
    return ret;
  }
  // Known by name only until its own entry brings its cloud id.
  parent.created_at = parent.updated_at = PelkRecordNow();
  // The cloud id is not among the written columns, so EndPage may mark this row deleted until
  // StoreCategory finds it by name and clears the mark.
  parent.m_ullMask = ProductCategoryCol::pcBusinessId | ProductCategoryCol::pcName |
                     ProductCategoryCol::created_at | ProductCategoryCol::updated_at;
  if ((ret = data->AddProductCategory(parent)) != RESULT_OK) {
    SYNC_LOG('e', kClass, kStore, L"[%d]add category fail:ret=%d,category=%s", id, ret, name.GetString());
    SYNC_DISPLAY('e', kStore, L"无法添加上级分类:%s", name.GetString());
    return RESULT_OK;
  }
  parentId = parent.id;
  return RESULT_OK;
}

// Marks all links of the category deleted, then revives or adds those the item lists. With links
// to products 1, 2 and 3 and a list naming 3 and 1, product 3 gets index 0, product 1 gets index
// 1, and the link to 2 stays deleted.
void CListCategoryTask::StoreCategoryProducts(const Json::Value& item, UINT categoryId) {
  CDataManager* data = CDataManager::GetInstance();
  CProductCategoryMap all;
  all.pcmBusinessId = ftBusinessId;
  all.pcmCategoryId = categoryId;
  all.pcmDelete = 1;
  all.m_ullMask = ProductCategoryMapCol::pcmDelete;
  all.m_ullWhere = ProductCategoryMapCol::pcmBusinessId | ProductCategoryMapCol::pcmCategoryId;
  DWORD ret = data->SetProductCategoryMap(all);
  if (ret != RESULT_OK && ret != RESULT_NOT_EXIST)
    SYNC_LOG('e', kClass, kStore, L"delete product category map fail:ret=%d,cid=%u", ret, categoryId);
  const Json::Value* products = PelkJsonMember(item, "products");
  // Without a products array the category ends up with no live links, as they were marked above.
  if (!products || !products->isArray()) return;
  for (Json::ArrayIndex i = 0; i < products->size(); ++i) {
    CString guid;
    if (!JsonGetString(*products, static_cast<int>(i), guid, CP_UTF8, FALSE)) continue;
    CProduct product;
    product.pGuid = guid;
    product.m_ullMask = ProductCol::id;
    product.m_ullWhere = ProductCol::pGuid;
    if ((ret = data->GetProduct(product)) != RESULT_OK) {
      SYNC_LOG('e', kClass, kStore, L"product not find by guid:ret=%d,guid=%s", ret, guid.GetString());
      SYNC_DISPLAY('e', kStore, L"分类商品不存在:%s", guid.GetString());
      continue;
    }
    CProductCategoryMap map;
    map.pcmBusinessId = ftBusinessId;
    map.pcmCategoryId = categoryId;
    map.pcmProductId = product.id;
    // The position in the cloud's array, so skipped entries leave gaps: if the second of three
    // products is unknown, the others get 0 and 2. A guid listed twice hits the same link, and the
    // later position stays.
    map.pcmIndex = static_cast<int>(i);
    map.pcmDelete = 0;
    map.m_ullMask = ProductCategoryMapCol::pcmIndex | ProductCategoryMapCol::pcmDelete;
    map.m_ullWhere = ProductCategoryMapCol::pcmBusinessId | ProductCategoryMapCol::pcmCategoryId |
                     ProductCategoryMapCol::pcmProductId;
    ret = data->SetProductCategoryMap(map);
    // No link row exists yet for this product, so one is added with all columns but its id.
    if (ret == RESULT_NOT_EXIST) {
      map.m_ullMask = ProductCategoryMapCol::kAll & ~ProductCategoryMapCol::id;
      ret = data->AddProductCategoryMap(map);
    }
    if (ret != RESULT_OK)
      SYNC_LOG('e', kClass, kStore, L"set product category map fail:ret=%d,cid=%u,pid=%u", ret, categoryId,
               product.id);
  }
}

// Walks the products that have a meal name and stores the id of the category with that name in
// pMealId. A failure affects one product and the walk goes on.
void CListCategoryTask::LinkMealCategories() {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return;
  constexpr ULONGLONG kRead = ProductCol::id | ProductCol::pMealName;
  for (int offset = 0;;) {
    // Each page is read and its query released before its products are written.
    std::vector<CProduct> page;
    CProduct filter;
    filter.pBusinessId = ftBusinessId;
    filter.m_ullMask = kRead;
    filter.m_ullWhere = ProductCol::pBusinessId;
    CDBSmartQuery* query = data->StartGetProduct(filter, kMealPage, offset, L"pMealName IS NOT NULL");
    CProduct row;
    row.m_ullMask = kRead;
    while (query && data->GetNextProduct(query, row)) page.push_back(row);
    if (query) data->EndQuery(query);
    // The way out of the loop, also when the query could not be started. With 24 matching products
    // the pages hold 10, 10 and 4 rows, and the fourth query, at offset 24, comes back empty.
    if (page.empty()) return;
    // Counts the rows read, including those skipped below. The writes change pMealId, which the
    // filter does not use, so they do not shift the set being paged through.
    offset += static_cast<int>(page.size());
    for (const CProduct& product : page) {
      // The query leaves out NULL names but lets empty ones through.
      if (product.pMealName.IsEmpty()) continue;
      CProductCategory meal;
      meal.pcBusinessId = ftBusinessId;
      meal.pcName = product.pMealName;
      meal.m_ullMask = ProductCategoryCol::id;
      meal.m_ullWhere = ProductCategoryCol::pcBusinessId | ProductCategoryCol::pcName;
      DWORD ret = data->GetProductCategory(meal);
      if (ret != RESULT_OK) {
        SYNC_LOG('e', kClass, "CListCategoryTask::OnDownload", L"[%u]meal category not find:ret=%d,meal=%s",
                 id, ret, product.pMealName.GetString());
        // The product keeps whatever pMealId it had.
        continue;
      }
      CProduct link;
      link.id = product.id;
      link.pMealId = meal.id;
      // Restricts the write to the link, so the other product columns, which were not read here,
      // are not overwritten.
      link.m_ullMask = ProductCol::pMealId;
      link.m_ullWhere = ProductCol::id;
      if ((ret = data->SetProduct(link)) != RESULT_OK)
        SYNC_LOG('e', kClass, "CListCategoryTask::OnDownload", L"[%u]set product meal fail:ret=%d,pid=%u", id,
                 ret, product.id);
    }
  }
}
