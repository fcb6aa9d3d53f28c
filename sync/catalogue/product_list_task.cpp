/*
 * Brings the product table up to date from the cloud's paged product list. OnDownload fills a set
 * of callbacks and m_list.Run drives them: the address of a page, its form fields, the check of
 * its reply and the storing of its items. A page's products share one transaction, which EndPage
 * commits when the next address is built or the list ends. Images are queued during the page and
 * fetched after it; their names are written with a later page's transaction, or in one of their
 * own at the end. A last pass then looks for images still missing.
 */
#include <json/value.h>

#include "data/data_manager.h"
#include "data/records/station.h"
#include "data/runtime_manager.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "sync/calls/sync_log.h"
#include "sync/catalogue/catalogue_columns.h"
#include "sync/catalogue/product_tasks.h"
#include "transfer/secret_mask.h"
#include "transfer/transfer_protocol.h"

IMPLEMENT_SYNC_TASK(CListProductTask, CProductTask)

namespace {

constexpr wchar_t kClass[] = L"CListProductTask";

const tagPAGE_LIST_KIND kProductList = {
    kClass,
    "CListProductTask::OnDownload",
    L"product",
    L"[%u]generate list product failed:ret=%d,m_bid=%u",
    SETTING_SYNC_PRODUCT_LAST_UPDATED,
    "products",
    FALSE,
    FALSE,
    PAGE_ITEM_FAIL_END_PAGE,
    {L"更新商品信息...", L"商品信息更新完成。", nullptr},
};

}  // namespace

// CProductTask takes a product id as its second argument, so the base gets 0 there and the user id
// is set separately.
CListProductTask::CListProductTask(UINT bid, UINT uid, UINT sid) : TSyncListTask(bid, 0) {
  ftUserId = uid;
  m_sid = sid;
}

void CListProductTask::Init() {
  TSyncListTask::Init();
  m_bPageOpen = false;
  m_pageImages.clear();
  m_imageNames.clear();
  m_namedInPage.clear();
  m_settledImages.clear();
}

// Ends the open page, if there is one, and fetches the images queued for it. The ids in
// m_namedInPage become settled only after the commit: on a rollback their names are gone from the
// rows too, and the closing pass must look at them again. Before the first address no page is open
// and nothing is committed.
DWORD CListProductTask::EndPage(CTransferProtocol* p) {
  DWORD ret = RESULT_OK;
  if (m_bPageOpen) {
    m_bPageOpen = false;
    CDataManager* data = CDataManager::GetInstance();
    ret = data ? data->Commit() : RESULT_INTERNAL_ERROR;
    if (ret != RESULT_OK) {
      SYNC_LOG('e', kClass, "CListProductTask::OnDownload", L"[%u]commit product page fail:ret=%d", id, ret);
      if (data) data->Rollback();
      // Nothing of the page is kept: no mark, so the next sync asks for it again.
      m_list.m_bAllStored = FALSE;
      m_pageImages.clear();
    } else {
      m_settledImages.insert(m_namedInPage.begin(), m_namedInPage.end());
    }
  }
  m_namedInPage.clear();
  // Images only after the commit: no download holds the database.
  FetchQueuedImages(p, m_pageImages, m_imageNames);
  return ret;
}

DWORD CListProductTask::OnStartDownload(CTransferProtocol* p) {
  SYNC_LOG('d', kClass, "CListProductTask::OnStartDownload", L"[%u]prot=%p,bid=%u", id, static_cast<void*>(p),
           ftBusinessId);
  return RESULT_OK;
}

void CListProductTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', kClass, "CListProductTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CProductTask::OnEndDownload(p, result);
}

DWORD CListProductTask::ReadStation() {
  m_nStationRid = 0;
  m_strStationGuid.Empty();
  if (m_sid == 0) return RESULT_OK;
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  CStation station;
  station.id = m_sid;
  station.m_ullMask = StationCol::sRid | StationCol::sGuid;
  station.m_ullWhere = StationCol::id;
  DWORD ret = data->GetStation(station);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', kClass, "CListProductTask::OnDownload", L"[%d]query station fail:Ret=%d", id, m_sid);
    ftError = L"查询门店失败";
    return ret;
  }
  m_nStationRid = station.sRid;
  m_strStationGuid = station.sGuid;
  return RESULT_OK;
}

DWORD CListProductTask::JudgePage(CTransferProtocol* p, Json::Value& root) {
  // Set before the reply is parsed, so an answer that reports an error also counts as read. The
  // flag stays FALSE when no reply to the last page asked for got this far, and then the image
  // pass is skipped.
  m_bPageJudged = TRUE;
  DWORD ret = CSyncTask::ParserResponse(p, root);
  if (ret != RESULT_OK && GetErrorCode() != 0)
    SYNC_DISPLAY('e', "CListProductTask::ParserResponse", L"商品信息更新失败:%s", ftError.GetString());
  return ret;
}

DWORD CListProductTask::OnDownload(CTransferProtocol* p) {
  m_bPageJudged = FALSE;
  tagPAGE_LIST_CALLS calls;
  calls.before = [this] {
    DWORD ret = ReadStation();
    if (ret != RESULT_OK) return ret;
    CDataManager* data = CDataManager::GetInstance();
    CRuntimeManager* runtime = CRuntimeManager::GetInstance();
    const UINT cashier = runtime ? runtime->GetCashierId(1) : 0;
    m_bUseLocalPrice =
        data ? data->GetCashierSettingLong(cashier, CASHIER_SETTING_PRODUCT_ENABLE_LOCAL_PRICE) != 0 : 0;
    SYNC_LOG('i', kClass, "CListProductTask::OnDownload", L"(%u)use local price=%d", id, m_bUseLocalPrice);
    return static_cast<DWORD>(RESULT_OK);
  };
  calls.buildUrl = [this, p](UINT, CString& url) {
    EndPage(p);  // a failed page clears all-stored; later pages are still asked
    // Only a page whose reply was read leads on to the image pass.
    m_bPageJudged = FALSE;
    DWORD ret = CallUrl(&ICloudEndpoint::GetListProductUrl, url);
    if (ret == RESULT_OK)
      SYNC_LOG('d', kClass, "CListProductTask::OnDownload", L"[%u]success generate list product url=%s", id,
               PelkMaskSecrets(url).GetString());
    return ret;
  };
  calls.prepareReply = [this](CTransferProtocol* protocol) { PrepareResponse(protocol); };
  calls.judgeReply = [this](CTransferProtocol* protocol, Json::Value& root) {
    return JudgePage(protocol, root);
  };
  calls.storeItem = [this, p](const Json::Value& item) {
    // One transaction a page; each product is a savepoint inside it.
    CDataManager* data = CDataManager::GetInstance();
    // The transaction opens with the first product, so an empty page needs none and the image
    // names wait for a later one. If Begin fails, the next product tries again.
    if (!m_bPageOpen && data) {
      m_bPageOpen = data->Begin() == RESULT_OK;
      // Before the page's products, which may give one of them a new address.
      if (m_bPageOpen) StoreImageNames(m_imageNames, &m_namedInPage);
    }
    // A fresh record for each item keeps the previous product's fields out of this one and leaves
    // m_product to the image fetching.
    CProduct product;
    return ParserUpdateProduct(&item, &product, p);
  };
  calls.addLeadFields = [this](CTransferProtocol* protocol) {
    CString text;
    if (m_nStationRid != 0) {
      text.Format(L"%u", m_nStationRid);
      protocol->AddPostFieldString(L"sid", text, CP_UTF8);
    } else if (!m_strStationGuid.IsEmpty()) {
      protocol->AddPostFieldString(L"stationGuid", m_strStationGuid, CP_UTF8);
    }
  };
  calls.addFields = [](CTransferProtocol* protocol) { protocol->AddPostFieldLong(L"hasdel", 1); };
  // A page's missing images are fetched after its commit.
  m_pageImages.clear();
  m_settledImages.clear();
  // While this pointer is set, ParserUpdateProduct queues an image instead of fetching it; it is
  // cleared after the run, so later updates fetch at once.
  m_pImageQueue = &m_pageImages;
  m_pSettledImages = &m_settledImages;
  DWORD ret = m_list.Run(*this, p, kProductList, calls);
  const DWORD ended = EndPage(p);                 // the last page, with the mark when the list went in whole
  StoreImageNames(m_imageNames, &m_namedInPage);  // the last page's, in a transaction of their own
  m_settledImages.insert(m_namedInPage.begin(), m_namedInPage.end());
  m_namedInPage.clear();
  m_pImageQueue = nullptr;
  // An error of the list itself outranks a failed last commit, and the image pass below does not
  // change the result.
  if (ret == RESULT_OK) ret = ended;
  m_pSettledImages = nullptr;
  if (m_bPageJudged) GetAllProductImages(p, &m_settledImages);
  m_settledImages.clear();
  return ret;
}
