/*
 * Stores a product from the cloud's JSON together with its attributes and options, and keeps its
 * image file on disk. ParserUpdateProduct finds the row by guid and writes the rows in one
 * transaction through WriteProductRows, WriteAttributes and WriteOptions. The image comes
 * afterwards, fetched at once or queued when m_pImageQueue is set. FetchProductImage does the
 * download for the direct, the queued and the sweeping path; it works on m_product, so a caller
 * fills in the id, address and file name there first and finds the new name there afterwards.
 */
#include <json/value.h>

#include <algorithm>
#include <vector>

#include "data/data_manager.h"
#include "data/records/product_attribute.h"
#include "data/records/product_option.h"
#include "data/records/record_time.h"
#include "database/smart_query.h"
#include "foundation/framework/file_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "platform/win/files.h"
#include "sync/calls/image_reply.h"
#include "sync/calls/json_read.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/task_params.h"
#include "sync/catalogue/catalogue_columns.h"
#include "sync/catalogue/product_tasks.h"
#include "transfer/secret_mask.h"
#include "transfer/transfer_protocol.h"

IMPLEMENT_SYNC_TASK(CProductTask, CSyncTask)

namespace {

constexpr wchar_t kClass[] = L"CProductTask";
constexpr int kImagePage = 10;

bool IsRegularFile(const CString& path) {
  if (path.IsEmpty()) return false;
  DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The product's image file is on disk under its stored name.
bool ImagePresent(UINT bid, const CString& image) {
  CFileManager* files = CFileManager::GetInstance();
  if (image.IsEmpty() || !files) return false;
  CString path;
  return files->GetProductImagePath(bid, image, path) && IsRegularFile(path);
}

}  // namespace

IMPLEMENT_TASK_PARAMS(CProductTask, PELK_PRODUCT_TASK_PARAMS)

CProductTask::CProductTask(UINT bid, UINT pid) : TSyncTaskKind(bid, 0) {
  m_params.pid = pid;
  m_product.id = pid;
}

// The image methods work on m_product, not on the stored parameters, so a task loaded from its row
// gets its id and address copied over here. result is passed through unchanged.
DWORD CProductTask::OnParamsLoaded(DWORD result) {
  m_product.id = m_params.pid;
  m_product.pImageUrl = m_params.imageUrl;
  return result;
}

void CProductTask::Init() {
  TSyncTaskKind::Init();
  m_bUseLocalPrice = 0;
}

// value must point to a Json::Value, and a null target means the product is read into m_product.
// RESULT_OK means the rows were stored; a failed image download is logged but does not turn the
// result into an error.
DWORD CProductTask::ParserUpdateProduct(const void* value, CProduct* target, CTransferProtocol* p) {
  const Json::Value& json = *static_cast<const Json::Value*>(value);
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  CProduct& product = target ? *target : m_product;
  product.pBusinessId = ftBusinessId;
  // The mask is assigned here, not added to, so bits left in a reused record are dropped. The
  // readers below then add the bits of their own columns, which limits an update to the fields the
  // cloud sent.
  product.m_ullMask = ProductCol::pBusinessId;
  ULONGLONG& mask = product.m_ullMask;
  JsonGetUintSetMask(json, "id", product.rid, mask, ProductCol::rid);
  JsonGetStringSetMask(json, "guid", product.pGuid, CP_UTF8, TRUE, mask, ProductCol::pGuid);
  JsonGetBoolSetMask(json, "delete", product.pDelete, mask, ProductCol::pDelete);
  JsonGetStringSetMask(json, "mealName", product.pMealName, CP_UTF8, TRUE, mask, ProductCol::pMealName);
  JsonGetStringSetMask(json, "pinyin", product.pPinyin, CP_UTF8, TRUE, mask, ProductCol::pPinyin);
  JsonGetStringSetMask(json, "shortPinyin", product.pShortPinyin, CP_UTF8, TRUE, mask,
                       ProductCol::pShortPinyin);
  JsonGetStringSetMask(json, "code", product.pCode, CP_UTF8, TRUE, mask, ProductCol::pCode);
  JsonGetStringSetMask(json, "barcode", product.pBarcode, CP_UTF8, TRUE, mask, ProductCol::pBarcode);
  JsonGetStringSetMask(json, "name", product.pName, CP_UTF8, TRUE, mask, ProductCol::pName);
  JsonGetStringSetMask(json, "longName", product.pLongName, CP_UTF8, TRUE, mask, ProductCol::pLongName);
  JsonGetStringSetMask(json, "unit", product.pUnit, CP_UTF8, TRUE, mask, ProductCol::pUnit);
  JsonGetStringSetMask(json, "stockUnit", product.pStockUnit, CP_UTF8, TRUE, mask, ProductCol::pStockUnit);
  JsonGetIntSetMask(json, "stockMode", product.pStockMode, mask, ProductCol::pStockMode);
  JsonGetBoolSetMask(json, "enableWeight", product.pEnableWeight, mask, ProductCol::pEnableWeight);
  JsonGetStringSetMask(json, "image", product.pImageUrl, CP_UTF8, TRUE, mask, ProductCol::pImageUrl);
  // Price and stock are read without a mask bit, since WriteProductRows decides whether they are
  // written. Negative values become 0: a price of -5 cast straight to UINT would be 4294967291.
  int cloudPrice = 0, stock = 0;
  JsonGetInt(json, "price", cloudPrice);
  JsonGetInt(json, "stock", stock);
  const UINT price = cloudPrice < 0 ? 0u : static_cast<UINT>(cloudPrice);
  if (stock < 0) stock = 0;
  SYNC_DISPLAY('i', "CProductTask::ParserUpdateProduct", L"更新商品:%s", product.pName.GetString());

  CProduct found;
  found.pGuid = product.pGuid;
  found.m_ullMask = ProductCol::id | ProductCol::pImage | ProductCol::pImageUrl;
  found.m_ullWhere = ProductCol::pGuid;
  DWORD ret = data->GetProduct(found);
  if (ret != RESULT_OK && ret != RESULT_NOT_EXIST) {
    SYNC_LOG('e', kClass, "CProductTask::ParserUpdateProduct",
             L"[%d]get product count fail:ret=%d,product=%s", id, ret, product.pName.GetString());
    return ret;
  }
  const bool isNew = ret == RESULT_NOT_EXIST;
  if (!isNew) {
    product.id = found.id;
    // The file on disk still shows the product only while its address is the same.
    if (product.pImageUrl == found.pImageUrl)
      product.pImage = found.pImage;
    else
      product.pImage.Empty();
  }

  // The product and its attributes and options go in together or not at all,
  // and the transaction ends before the image is fetched.
  const bool own = data->Begin() == RESULT_OK;
  ret = WriteProductRows(value, product, isNew, price, stock);
  if (ret == RESULT_OK && own && (ret = data->Commit()) != RESULT_OK)
    SYNC_LOG('e', kClass, "CProductTask::ParserUpdateProduct", L"[%d]commit product fail:ret=%d,product=%s",
             id, ret, product.pName.GetString());
  if (ret != RESULT_OK) {
    // Within a list page this transaction is a savepoint, so the rollback drops this product and
    // leaves the rest of the page in place. If Begin failed there is nothing to undo.
    if (own) data->Rollback();
    if (isNew) product.id = 0;
    return ret;
  }

  // Three cases: with the file on disk under the stored name nothing is fetched; with an address
  // but no file the image is queued or fetched; without an address there is no image step.
  if (!product.pImageUrl.IsEmpty() && ImagePresent(ftBusinessId, product.pImage)) {
    if (m_pSettledImages) m_pSettledImages->insert(product.id);
  } else if (!product.pImageUrl.IsEmpty()) {
    if (m_pSettledImages) m_pSettledImages->erase(product.id);  // listed again with a new address
    if (m_pImageQueue) {
      CProduct queued;
      queued.id = product.id;
      queued.pName = product.pName;
      queued.pImageUrl = product.pImageUrl;
      m_pImageQueue->push_back(queued);
      ResetDownloadFile(p);
      return RESULT_OK;
    }
    // FetchProductImage reads m_product, so the id and address move there. The file name is
    // emptied because it belongs to an earlier address or to a file that is gone.
    m_product.id = product.id;
    m_product.pImageUrl = product.pImageUrl;
    m_product.pImage.Empty();
    DWORD image = GetProductImage(p);
    if (image != RESULT_OK)
      SYNC_LOG('e', kClass, "CProductTask::ParserUpdateProduct",
               L"[%d]get product image fail:ret=%d,product=%s", id, image, product.pName.GetString());
    if (&product != &m_product) product.pImage = m_product.pImage;
  }
  ResetDownloadFile(p);
  return RESULT_OK;
}

// A new product takes the cloud's price and stock; an existing one keeps its
// stock, and its price too while the local price setting is on.
DWORD CProductTask::WriteProductRows(const void* value, CProduct& product, bool isNew, UINT price,
                                     int stock) {
  const Json::Value& json = *static_cast<const Json::Value*>(value);
  CDataManager* data = CDataManager::GetInstance();
  DWORD ret;
  if (isNew) {
    product.pPrice = price;
    product.pStock = stock;
    product.pSalableStock = stock;
    // The mask is widened to the full set without id, so fields absent from the JSON go in with
    // the record's current values. AddProduct supplies the id that the attributes below need.
    product.m_ullMask = ProductCol::kAll & ~ProductCol::id;
    if ((ret = data->AddProduct(product)) != RESULT_OK) {
      SYNC_LOG('e', kClass, "CProductTask::ParserUpdateProduct", L"[%d]add product fail:ret=%d,product=%s",
               id, ret, product.pName.GetString());
      SYNC_DISPLAY('e', "CProductTask::ParserUpdateProduct", L"商品%s添加失败:[%d]",
                   product.pName.GetString(), ret);
      return ret;
    }
  } else {
    // With a local price of 900 and 1000 from the cloud, the row keeps 900 while the setting is
    // on, because the price column stays out of the mask; otherwise it becomes 1000.
    if (!m_bUseLocalPrice) {
      product.pPrice = price;
      product.m_ullMask |= ProductCol::pPrice;
    }
    product.m_ullWhere = ProductCol::id;
    if ((ret = data->SetProduct(product)) != RESULT_OK) {
      SYNC_LOG('e', kClass, "CProductTask::ParserUpdateProduct", L"[%d]set product fail:ret=%d,product=%s",
               id, ret, product.pName.GetString());
      SYNC_DISPLAY('e', "CProductTask::ParserUpdateProduct", L"商品%s更新失败:[%d]",
                   product.pName.GetString(), ret);
      return ret;
    }
  }
  const Json::Value* attributes = PelkJsonMember(json, "attributes");
  // Without an attributes array the stored attributes are left as they are. An empty array does go
  // on, and for an existing product it flags them all as deleted.
  if (!attributes || !attributes->isArray()) return RESULT_OK;
  return WriteAttributes(attributes, product.id, isNew);
}

// Works by mark and restore: first the product's attributes are flagged deleted, then the listed
// ones lose the flag or are added. With Size and Colour stored and Size and Weight sent, Size is
// live again, Colour stays flagged and Weight is new. The caller's transaction keeps a failure
// halfway from leaving listed attributes flagged.
DWORD CProductTask::WriteAttributes(const void* value, UINT productId, bool productIsNew) {
  const Json::Value& attributes = *static_cast<const Json::Value*>(value);
  CDataManager* data = CDataManager::GetInstance();
  CProductAttribute all;
  all.paBusinessId = ftBusinessId;
  all.paProductId = productId;
  all.paDelete = 1;
  all.m_ullMask = ProductAttributeCol::paDelete;
  all.m_ullWhere = ProductAttributeCol::paBusinessId | ProductAttributeCol::paProductId;
  // A new product has no attribute rows to flag, so that step is skipped. For an old one
  // RESULT_NOT_EXIST is accepted below, as there may be none yet.
  DWORD ret = productIsNew ? RESULT_OK : data->SetProductAttribute(all);
  std::vector<CString> added;  // under a new product, the displays added so far
  if (ret != RESULT_OK && ret != RESULT_NOT_EXIST) {
    SYNC_LOG('e', kClass, "CProductTask::ParserUpdateProduct",
             L"fail delete product attributes:ret=%d,pid=%u", ret, productId);
    return ret;
  }
  for (const Json::Value& item : attributes) {
    CProductAttribute attribute;
    attribute.paBusinessId = ftBusinessId;
    attribute.paProductId = productId;
    JsonGetString(item, "display", attribute.paDisplay, CP_UTF8, FALSE);
    attribute.m_ullMask = ProductAttributeCol::kAll;
    attribute.m_ullWhere =
        ProductAttributeCol::paBusinessId | ProductAttributeCol::paProductId | ProductAttributeCol::paDisplay;
    // Saves a query for the attributes of a new product. A display listed twice is found in added,
    // so the second entry updates the first row instead of making another.
    const bool known =
        !productIsNew || std::find(added.begin(), added.end(), attribute.paDisplay) != added.end();
    ret = known ? data->GetProductAttribute(attribute) : RESULT_NOT_EXIST;
    bool attributeIsNew = false;
    // Set after the query, because a read with kAll fills the record from the row and would
    // overwrite the new values.
    attribute.paDelete = 0;
    JsonGetString(item, "name", attribute.paName, CP_UTF8, TRUE);
    JsonGetBool(item, "selectable", attribute.paSelectable);
    JsonGetInt(item, "index", attribute.paIndex);
    if (ret == RESULT_OK) {
      attribute.m_ullMask = ProductAttributeCol::paDelete | ProductAttributeCol::paName |
                            ProductAttributeCol::paSelectable | ProductAttributeCol::paIndex;
      attribute.m_ullWhere = ProductAttributeCol::id;
      if ((ret = data->SetProductAttribute(attribute)) != RESULT_OK) {
        SYNC_LOG('e', kClass, "CProductTask::ParserUpdateProduct", L"fail set product attribute:ret=%d,%s",
                 ret, attribute.paDisplay.GetString());
        return ret;
      }
    } else if (ret == RESULT_NOT_EXIST) {
      attribute.created_at = attribute.updated_at = PelkRecordNow();
      attribute.m_ullMask = ProductAttributeCol::kAll & ~ProductAttributeCol::id;
      if ((ret = data->AddProductAttribute(attribute)) != RESULT_OK) {
        SYNC_LOG('e', kClass, "CProductTask::ParserUpdateProduct", L"fail add product attribute:ret=%d,%s",
                 ret, attribute.paDisplay.GetString());
        return ret;
      }
      attributeIsNew = true;
      if (productIsNew) added.push_back(attribute.paDisplay);
    } else {
      SYNC_LOG('e', kClass, "CProductTask::ParserUpdateProduct", L"fail query product attribute:ret=%d,%s",
               ret, attribute.paDisplay.GetString());
      return ret;
    }
    // attribute.id comes from the row that was read or from the one just added. An item without an
    // options array keeps its stored options, while an empty array flags them deleted.
    const Json::Value* options = PelkJsonMember(item, "options");
    if (options && options->isArray() &&
        (ret = WriteOptions(options, productId, attribute.id, attributeIsNew)) != RESULT_OK)
      return ret;
  }
  return RESULT_OK;
}

// Follows the same mark and restore steps as WriteAttributes, limited to one attribute, but
// without a read: the update matches on business, product, attribute and name, and
// RESULT_NOT_EXIST from it means the option has to be added.
DWORD CProductTask::WriteOptions(const void* value, UINT productId, UINT attributeId, bool attributeIsNew) {
  const Json::Value& options = *static_cast<const Json::Value*>(value);
  CDataManager* data = CDataManager::GetInstance();
  CProductOption all;
  all.poBusinessId = ftBusinessId;
  all.poProductId = productId;
  all.poAttributeId = attributeId;
  all.poDelete = 1;
  all.m_ullMask = ProductOptionCol::poDelete;
  all.m_ullWhere =
      ProductOptionCol::poBusinessId | ProductOptionCol::poProductId | ProductOptionCol::poAttributeId;
  DWORD ret = attributeIsNew ? RESULT_OK : data->SetProductOption(all);
  std::vector<CString> added;  // under a new attribute, the names added so far
  if (ret != RESULT_OK && ret != RESULT_NOT_EXIST) {
    SYNC_LOG('e', kClass, "CProductTask::ParserUpdateProduct", L"fail delete product options:ret=%d,aid=%u",
             ret, attributeId);
    return ret;
  }
  for (const Json::Value& item : options) {
    CProductOption option;
    option.poBusinessId = ftBusinessId;
    option.poProductId = productId;
    option.poAttributeId = attributeId;
    option.poDelete = 0;
    JsonGetString(item, "name", option.poName, CP_UTF8, FALSE);
    JsonGetString(item, "value", option.poValue, CP_UTF8, FALSE);
    JsonGetInt(item, "price", option.poPrice);
    option.m_ullMask = ProductOptionCol::poDelete | ProductOptionCol::poValue | ProductOptionCol::poPrice;
    option.m_ullWhere = ProductOptionCol::poBusinessId | ProductOptionCol::poProductId |
                        ProductOptionCol::poAttributeId | ProductOptionCol::poName;
    // Under a new attribute, Large sent with price 100 and then with 200 gives one row: the first
    // entry is added, the second is found in added and updates the price to 200.
    const bool known = !attributeIsNew || std::find(added.begin(), added.end(), option.poName) != added.end();
    ret = known ? data->SetProductOption(option) : RESULT_NOT_EXIST;
    if (ret == RESULT_NOT_EXIST) {
      option.created_at = option.updated_at = PelkRecordNow();
      option.m_ullMask = ProductOptionCol::kAll & ~ProductOptionCol::id;
      if ((ret = data->AddProductOption(option)) != RESULT_OK) {
        SYNC_LOG('e', kClass, "CProductTask::ParserUpdateProduct", L"fail add product option:ret=%d,%s", ret,
                 option.poName.GetString());
        return ret;
      }
      if (attributeIsNew) added.push_back(option.poName);
    } else if (ret != RESULT_OK) {
      SYNC_LOG('e', kClass, "CProductTask::ParserUpdateProduct", L"fail update product option:ret=%d,%s", ret,
               option.poName.GetString());
      return ret;
    }
  }
  return RESULT_OK;
}

// Downloads the image for m_product and writes its file name to the row. stored is false with
// RESULT_OK when the product has no address, and then the row is left alone. After a refused image
// the name is written empty, so a later pass sees a product without an image and tries again.
DWORD CProductTask::GetProductImage(CTransferProtocol* p) {
  bool stored = false;
  DWORD ret = FetchProductImage(p, stored);
  if (ret != RESULT_OK || !stored) return ret;
  CDataManager* data = CDataManager::GetInstance();
  CProduct row;
  row.id = m_product.id;
  row.pImage = m_product.pImage;
  row.m_ullMask = ProductCol::pImage;
  row.m_ullWhere = ProductCol::id;
  if ((ret = data->SetProduct(row)) != RESULT_OK)
    SYNC_LOG('e', kClass, "CProductTask::GetProductImage", L"[%u]set product image fail:ret=%d,pid=%u", id,
             ret, row.id);
  return ret;
}

// Downloads without writing to the product rows: the new file names are collected in names for
// StoreImageNames. A failed image is logged and skipped so the others still get their turn, and it
// is not put back in the queue.
void CProductTask::FetchQueuedImages(CTransferProtocol* p, std::vector<CProduct>& queue,
                                     std::vector<CProduct>& names) {
  for (const CProduct& product : queue) {
    m_product.id = product.id;
    m_product.pImageUrl = product.pImageUrl;
    m_product.pImage.Empty();
    bool stored = false;
    const DWORD ret = FetchProductImage(p, stored);
    ResetDownloadFile(p);
    if (ret != RESULT_OK) {
      SYNC_LOG('e', kClass, "CProductTask::ParserUpdateProduct",
               L"[%d]get product image fail:ret=%d,product=%s", id, ret, product.pName.GetString());
      continue;
    }
    if (!stored) continue;
    CProduct row;
    row.id = product.id;
    row.pImage = m_product.pImage;
    names.push_back(row);
  }
  queue.clear();
}

// Writes the collected names as one batch; the first failure stops it and, if Begin succeeded,
// rolls back what this call wrote. names is empty on return whatever the result, so a failed batch
// is not repeated from it, and written gets ids only if the batch went through.
DWORD CProductTask::StoreImageNames(std::vector<CProduct>& names, std::vector<UINT>* written) {
  CDataManager* data = CDataManager::GetInstance();
  if (names.empty() || !data) {
    names.clear();
    return data ? RESULT_OK : RESULT_INTERNAL_ERROR;
  }
  // Joins the transaction open on this thread (a savepoint), else one of its own.
  const bool own = data->Begin() == RESULT_OK;
  DWORD ret = RESULT_OK;
  for (CProduct& row : names) {
    row.m_ullMask = ProductCol::pImage;
    row.m_ullWhere = ProductCol::id;
    if ((ret = data->SetProduct(row)) != RESULT_OK) {
      SYNC_LOG('e', kClass, "CProductTask::GetProductImage", L"[%u]set product image fail:ret=%d,pid=%u", id,
               ret, row.id);
      break;
    }
  }
  if (own && ret == RESULT_OK) ret = data->Commit();
  if (ret == RESULT_OK && written)
    for (const CProduct& row : names)
      if (!row.pImage.IsEmpty()) written->push_back(row.id);  // one without its file is tried again
  names.clear();
  if (!own || ret == RESULT_OK) return ret;
  SYNC_LOG('e', kClass, "CProductTask::GetProductImage", L"[%u]store image names fail:ret=%d", id, ret);
  data->Rollback();
  return ret;
}

DWORD CProductTask::FetchProductImage(CTransferProtocol* p, bool& stored) {
  LPCSTR fn = "CProductTask::GetProductImage";
  stored = false;
  CDataManager* data = CDataManager::GetInstance();
  CFileManager* files = CFileManager::GetInstance();
  if (!data || !files) return RESULT_INTERNAL_ERROR;
  const UINT pid = m_product.id;
  if (pid == 0) {
    SYNC_LOG('e', kClass, fn, L"[%u]invalid product id:pid=%u", id, pid);
    ftError.Format(L"(%u)无效的商品ID", static_cast<UINT>(RESULT_INVALID_PARAM));
    return RESULT_INVALID_PARAM;
  }
  if (ftLocalFolder.IsEmpty()) {
    files->GetProductImageFolderPath(ftBusinessId, ftLocalFolder);
    SYNC_LOG('d', kClass, fn, L"download image to local folder=%s", ftLocalFolder.GetString());
  }
  // A stored name is written inside the folder only.
  ftLocalFileName = PelkSafeFileName(m_product.pImage);
  SYNC_LOG('d', kClass, fn, L"download image to local folder=%s,file=%s", ftLocalFolder.GetString(),
           ftLocalFileName.GetString());
  // Without an address in m_product, the one in the row is used. Inside this block stored is a
  // product record that hides the output flag, which stays false.
  if (m_product.pImageUrl.IsEmpty()) {
    CProduct stored;
    stored.id = pid;
    stored.m_ullMask = ProductCol::pImageUrl;
    stored.m_ullWhere = ProductCol::id;
    DWORD ret = data->GetProduct(stored);
    if (ret != RESULT_OK) {
      SYNC_LOG('e', kClass, fn, L"[%u]query product failed:ret=%d,pid=%u", id, ret, pid);
      ftError.Format(L"(%u)查询商品信息失败", ret);
      return ret;
    }
    m_product.pImageUrl = stored.pImageUrl;
  }
  ftUrl = m_product.pImageUrl;
  // No address is not a failure: RESULT_OK with stored still false tells the callers to leave the
  // row unchanged.
  if (ftUrl.IsEmpty()) {
    SYNC_LOG('e', kClass, fn, L"[%u]product image url is empty:pid=%u", id, pid);
    ftError.Format(L"(%u)商品图片地址无效", 0u);
    return RESULT_OK;
  }
  if (!PelkIsWebAddress(ftUrl)) {
    SYNC_LOG('e', kClass, fn, L"[%u]product image url is not http:pid=%u", id, pid);
    ftError.Format(L"(%u)商品图片地址无效", static_cast<UINT>(RESULT_INVALID_PARAM));
    return RESULT_INVALID_PARAM;
  }

  DWORD ret = GetToDiskFile(p, kClass, fn);
  if (ret != RESULT_OK) return ret;
  CString image;
  // The reply is checked before OnEndDownloadFile, so a refused one is not finished as an image.
  // An empty temporary name afterwards means the file has its final name; otherwise image stays
  // empty.
  if (ParserGetImageResponse(p) == RESULT_OK) {
    OnEndDownloadFile(p, RESULT_OK);
    SYNC_LOG('d', kClass, fn, L"[%u]file=%s,filename=%s", id, m_csLocalFile.GetString(),
             ftLocalFileName.GetString());
    if (GetTempFile().IsEmpty()) image = ftLocalFileName;  // in place under that name
  } else {
    // The cloud answered instead of sending the image: no file is left of it.
    CloseFile(p);
    CString written = GetTempFile();
    if (written.IsEmpty() && !ftLocalFileName.IsEmpty()) written = ftLocalFolder + L"/" + ftLocalFileName;
    if (!written.IsEmpty()) DeleteFileW(written);
  }
  m_product.pImage = image;
  stored = true;
  return RESULT_OK;
}

DWORD CProductTask::ParserGetImageResponse(CTransferProtocol* p) {
  return PelkCheckImageReply(*this, ResponseBuffer(), p->GetInDataSize(), kClass,
                             "CProductTask::ParserGetImageResponse", L"商品图片下载失败:%s");
}

// Goes through the stored products of this business and fetches images that are missing. settled
// may be null; the ids in it are skipped without a look at the disk, since the running sync has
// already seen or stored their files. Failures of single images are not reported to the caller.
DWORD CProductTask::GetAllProductImages(CTransferProtocol* p, const std::unordered_set<UINT>* settled) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_OK;
  constexpr ULONGLONG kRead = ProductCol::id | ProductCol::pName | ProductCol::pImage | ProductCol::pImageUrl;
  for (UINT after = 0;;) {
    // The page is read and its query released before any image is fetched.
    // Pages follow the id, not an offset: a page then costs the same however
    // many products come before it.
    std::vector<CProduct> page;
    CProduct filter;
    filter.pBusinessId = ftBusinessId;
    filter.m_ullMask = kRead;
    filter.m_ullWhere = ProductCol::pBusinessId;
    CString next;
    next.Format(L"id>%u", after);
    // With ids 1 to 25 and ten rows a page, the queries start after 0, 10, 20 and 25; the last
    // comes back empty and ends the loop. This needs the rows in ascending id order. A query that
    // can't be started also gives an empty page.
    CDBSmartQuery* query = data->StartGetProduct(filter, kImagePage, 0, next, ProductCol::id, 1);
    CProduct row;
    row.m_ullMask = kRead;
    while (query && data->GetNextProduct(query, row)) page.push_back(row);
    if (query) data->EndQuery(query);
    if (page.empty()) break;
    after = page.back().id;
    for (const CProduct& product : page) {
      if (settled && settled->count(product.id)) continue;
      if (!product.pImage.IsEmpty()) {
        if (ImagePresent(ftBusinessId, product.pImage)) continue;
        SYNC_DISPLAY('e', "CProductTask::GetAllProductImages", L"商品图片丢失，重新下载:%s",
                     product.pName.GetString());
      }
      SYNC_DISPLAY('i', "CProductTask::GetAllProductImages", L"更新商品:%s", product.pName.GetString());
      m_product.id = product.id;
      // Unlike in the update path, the stored name is kept here, so a lost file is asked for under
      // the name the row already has.
      m_product.pImage = product.pImage;
      m_product.pImageUrl = product.pImageUrl;
      GetProductImage(p);
      ResetDownloadFile(p);
    }
  }
  return RESULT_OK;
}
