/*
 * Keeps the local delivery companies in step with the cloud's list. OnDownload gives the page
 * runner m_list a store callback, which passes each item with a new record to ParserUdpateCompany.
 * That method collects the members present as column bits, looks for a row of the same name and
 * then adds or updates it. Its result code goes back to the page runner, while
 * kDeliveryCompanyList holds the list's fixed settings and progress texts.
 */
#include "sync/master/delivery_tasks.h"

#include <json/value.h>

#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "sync/calls/sync_log.h"
#include "sync/master/master_columns.h"

using namespace pelkmaster;

IMPLEMENT_SYNC_TASK(CDeliveryTask, CSyncTask)
IMPLEMENT_SYNC_TASK(CListDeliveryCompanyTask, CDeliveryTask)

DWORD CDeliveryTask::ParserUdpateCompany(const void* item, CDeliveryCompany* company) {
  const Json::Value& json = *static_cast<const Json::Value*>(item);
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  CDeliveryCompany& dc = *company;
  // The bits start empty and later serve as the column list of the write. An item with just "name"
  // and "phone" therefore updates dcName and dcPhone and leaves the stored code and website alone.
  dc.m_ullMask = 0;
  JsonGetUintSetMask(json, "id", dc.rid, dc.m_ullMask, DeliveryCompanyCol::rid);
  JsonGetStringSetMask(json, "code", dc.dcCode, CP_UTF8, TRUE, dc.m_ullMask, DeliveryCompanyCol::dcCode);
  JsonGetStringSetMask(json, "name", dc.dcName, CP_UTF8, TRUE, dc.m_ullMask, DeliveryCompanyCol::dcName);
  JsonGetStringSetMask(json, "phone", dc.dcPhone, CP_UTF8, TRUE, dc.m_ullMask, DeliveryCompanyCol::dcPhone);
  JsonGetStringSetMask(json, "website", dc.dcWebsite, CP_UTF8, TRUE, dc.m_ullMask,
                       DeliveryCompanyCol::dcWebsite);
  // An item with none of these members has nothing to store and counts as success.
  if (dc.m_ullMask == 0) return RESULT_OK;

  DWORD ret;
  if (dc.id == 0) {
    if (dc.dcName.IsEmpty()) {
      SYNC_LOG('e', L"CDeliveryTask", "CDeliveryTask::ParserUdpateCompany",
               L"[%d]invalid delivery company rid or name", id);
      return RESULT_INVALID_PARAM;
    }
    CDeliveryCompany found;
    found.dcName = dc.dcName;
    found.m_ullMask = DeliveryCompanyCol::id;
    found.m_ullWhere = DeliveryCompanyCol::dcName;
    ret = data->GetDeliveryCompany(found);
    // Not found is the normal path for a new company. Any other failure has to return before the
    // add, or a failed look-up could lead to a second row of the same name.
    if (ret == RESULT_NOT_EXIST) {
      if ((ret = data->AddDeliveryCompany(dc)) != RESULT_OK)
        SYNC_LOG('e', L"CDeliveryTask", "CDeliveryTask::ParserUdpateCompany",
                 L"[%d]add dc fail:ret=%d,disp=%s", id, ret, dc.dcName.GetString());
      return ret;
    }
    if (ret != RESULT_OK) {
      SYNC_LOG('e', L"CDeliveryTask", "CDeliveryTask::ParserUdpateCompany", L"[%d]get dc fail:ret=%d,disp=%s",
               id, ret, dc.dcName.GetString());
      return ret;
    }
    dc.id = found.id;
  }
  dc.m_ullWhere = DeliveryCompanyCol::id;
  if ((ret = data->SetDeliveryCompany(dc)) != RESULT_OK)
    SYNC_LOG('e', L"CDeliveryTask", "CDeliveryTask::ParserUdpateCompany", L"[%d]set dc fail:ret=%d,id=%u", id,
             ret, dc.id);
  return ret;
}

namespace {

const tagPAGE_LIST_KIND kDeliveryCompanyList = {
    L"CListDeliveryCompanyTask",
    "CListDeliveryCompanyTask::OnDownload",
    L"dc",
    L"[%u]generate dc failed:ret=%d,m_bid=%u",
    SETTING_SYNC_DC_LAST_UPDATED,
    "companys",
    FALSE,
    FALSE,
    PAGE_ITEM_FAIL_GO_ON,
    {L"正在更新快递信息...", L"快递更新完成。", L"快递更新完成。"},
};

}  // namespace

DWORD CListDeliveryCompanyTask::OnStartDownload(CTransferProtocol* p) {
  SYNC_LOG('d', L"CListDeliveryCompanyTask", "CListDeliveryCompanyTask::OnStartDownload",
           L"[%u]prot=%p,bid=%u", id, static_cast<void*>(p), ftBusinessId);
  return RESULT_OK;
}

DWORD CListDeliveryCompanyTask::OnDownload(CTransferProtocol* p) {
  tagPAGE_LIST_CALLS calls = PageListCalls(&ICloudEndpoint::GetListDeliveryCompanyUrl);
  // Each item needs its own record: a reused one would keep the id found for the previous company,
  // skip the look-up by name and overwrite that company's row.
  calls.storeItem = [this](const Json::Value& item) {
    CDeliveryCompany company;
    return ParserUdpateCompany(&item, &company);
  };
  return m_list.Run(*this, p, kDeliveryCompanyList, calls);
}

void CListDeliveryCompanyTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', L"CListDeliveryCompanyTask", "CListDeliveryCompanyTask::OnEndDownload", L"[%u]lResult=%d", id,
           result);
  CDeliveryTask::OnEndDownload(p, result);
}
