/*
 * Brings the cloud's printers into the local tables and sends a printer's names back. For the
 * list, m_list runs the callbacks set in OnDownload, and each item goes through
 * ParserUpdatePrinter, which turns station, template and category references into local ids before
 * it writes the printer. For the upload, OnUpload loads m_printer by its local id, and
 * SetPrinterByGuid then builds the body from it, posts it and reads the reply. The choice of
 * station, printer and columns travels in m_params, which the constructors fill.
 */
#include "sync/master/printer_tasks.h"

#include <json/value.h>

#include "data/data_manager.h"
#include "data/records/product_category.h"
#include "data/records/record_time.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "sync/calls/json_body.h"
#include "sync/calls/json_read.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/task_params.h"
#include "sync/master/master_columns.h"
#include "sync/master/print_template_json.h"
#include "transfer/transfer_protocol.h"

using namespace pelkmaster;

IMPLEMENT_SYNC_TASK(CPrinterTask, CSyncTask)
IMPLEMENT_SYNC_TASK(CListPrinterTask, CPrinterTask)
IMPLEMENT_SYNC_TASK(CSetPrinterTask, CPrinterTask)

namespace {

constexpr wchar_t kClass[] = L"CPrinterTask";

// One row per text member: the JSON key, the record field it fills and the bit of its column.
// ParserUpdatePrinter reads them all in one loop.
struct tagPRINTER_TEXT {
  const char* key;
  CString CPelkPrinter::*column;
  ULONGLONG bit;
};

const tagPRINTER_TEXT kPrinterTexts[] = {
    {"stationGuid", &CPelkPrinter::pStationGuid, PelkPrinterCol::pStationGuid},
    {"guid", &CPelkPrinter::pGuid, PelkPrinterCol::pGuid},
    {"name", &CPelkPrinter::pName, PelkPrinterCol::pName},
    {"type", &CPelkPrinter::pType, PelkPrinterCol::pType},
    {"category", &CPelkPrinter::pCategory, PelkPrinterCol::pCategory},
    {"deviceName", &CPelkPrinter::pDeviceName, PelkPrinterCol::pDeviceName},
    {"description", &CPelkPrinter::pDescription, PelkPrinterCol::pDescription},
};

// What an update of a known printer writes: the till keeps its own station,
// device name and creation time.
constexpr ULONGLONG kPrinterUpdateColumns =
    PelkPrinterCol::pRid | PelkPrinterCol::pGuid | PelkPrinterCol::pName | PelkPrinterCol::pType |
    PelkPrinterCol::pCategory | PelkPrinterCol::pDescription | PelkPrinterCol::pCustomPrint |
    PelkPrinterCol::pEnable | PelkPrinterCol::updated_at;

}  // namespace

// ---- CPrinterTask ----

IMPLEMENT_TASK_PARAMS(CPrinterTask, PELK_PRINTER_TASK_PARAMS)

CPrinterTask::CPrinterTask(UINT bid, UINT uid, UINT sid) : TSyncTaskKind(bid, uid) {
  // The form with three numbers selects a station for the list; pid and fset stay 0.
  m_params.sid = sid;
  SYNC_LOG('d', kClass, "CPrinterTask::CPrinterTask", L"bid=%u,uid=%u,sid=%u", bid, uid, sid);
}

// The form with four numbers selects one printer and the columns to send; sid stays 0.
CPrinterTask::CPrinterTask(UINT bid, UINT uid, UINT pid, ULONGLONG fset) : TSyncTaskKind(bid, uid) {
  m_params.pid = pid;
  m_params.fset = fset;
  SYNC_LOG('d', kClass, "CPrinterTask::CPrinterTask", L"bid=%u,uid=%u,pid=%u,fset=%I64u", bid, uid, pid,
           fset);
}

DWORD CPrinterTask::OnStartDownload(CTransferProtocol* p) {
  SYNC_LOG('d', kClass, "CPrinterTask::OnStartDownload", L"[%u]prot=%p,bid=%u", id, static_cast<void*>(p),
           ftBusinessId);
  return RESULT_OK;
}

void CPrinterTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', kClass, "CPrinterTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CSyncTask::OnEndDownload(p, result);
}

void CPrinterTask::OnEndUpload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', kClass, "CPrinterTask::OnEndUpload", L"[%u]prot=%p,result=%u", id, static_cast<void*>(p),
           result);
  CSyncTask::OnEndUpload(p, result);
}

DWORD CPrinterTask::ParserUpdatePrintTemplate(CPrintTemplate& record, const void* object) {
  const Json::Value& json = *static_cast<const Json::Value*>(object);
  // A missing number reads as 0 (a missing type keeps "PAY_BILL").
  record.ptPageSize = 0;
  record.ptBarcodePen = 0;
  // PelkReadPrintTemplate only adds bits, so the mask has to start at 0.
  record.m_ullMask = 0;
  PelkReadPrintTemplate(json, record, ftBusinessId, FALSE);
  // With kAll, an update of a known template overwrites every column but the id, including those
  // the object didn't carry.
  return PelkStorePrintTemplate(record, PrintTemplateCol::kAll, id);
}

// Stores one printer in a fixed order: read the members, resolve station, template and category to
// local ids, then look for the GUID and add or update. The references come first because their ids
// are part of the row being written. Failures there don't stop the printer; the result returned is
// that of the last printer call.
DWORD CPrinterTask::ParserUpdatePrinter(const void* object) {
  const Json::Value& json = *static_cast<const Json::Value*>(object);
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  CPelkPrinter printer;
  // The bits gathered while reading are replaced before the write: an add takes every column but
  // the id, an update takes the set built in update.
  ULONGLONG& mask = printer.m_ullMask;
  mask = 0;
  JsonGetUintSetMask(json, "id", printer.pRid, mask, PelkPrinterCol::pRid);
  for (const tagPRINTER_TEXT& text : kPrinterTexts)
    JsonGetStringSetMask(json, text.key, printer.*text.column, CP_UTF8, FALSE, mask, text.bit);
  JsonGetBoolSetMask(json, "enable", printer.pEnable, mask, PelkPrinterCol::pEnable);
  JsonGetBoolSetMask(json, "customPrint", printer.pCustomPrint, mask, PelkPrinterCol::pCustomPrint);
  printer.pBusinessId = ftBusinessId;

  // The cloud names the station by GUID, while the local row links by id. An unknown station is
  // only a warning. The result matters for a new printer alone, since an update leaves both
  // station columns out.
  CStation station;
  station.sBusinessId = ftBusinessId;
  station.sGuid = printer.pStationGuid;
  station.m_ullMask = StationCol::id;
  station.m_ullWhere = StationCol::sBusinessId | StationCol::sGuid;
  DWORD ret = data->GetStation(station);
  if (ret == RESULT_OK)
    printer.pStationId = station.id;
  else
    SYNC_LOG('w', kClass, "CPrinterTask::ParserUpdatePrinter",
             L"[%d]get station by guid fail:ret=%d,cashier guid=%s", id, ret,
             printer.pStationGuid.GetString());

  printer.updated_at = PelkRecordNow();
  // Starts with the columns an update writes in any case; the template and category links join
  // only when they are settled below.
  ULONGLONG update = kPrinterUpdateColumns;
  if (const Json::Value* member = PelkJsonMember(json, "printTemplate")) {
    CPrintTemplate pt;
    ParserUpdatePrintTemplate(pt, member);  // a template that fails is logged; the printer goes on
    // An id of 0 means the template could not be found or added. The link's bit then stays off,
    // and a known printer keeps the template it had.
    if (pt.id) {
      printer.pTemplateId = pt.id;
      update |= PelkPrinterCol::pTemplateId;
    }
  }
  if (!printer.pCategory.IsEmpty()) {
    CProductCategory category;
    category.pcBusinessId = ftBusinessId;
    category.pcName = printer.pCategory;
    category.m_ullMask = ProductCategoryCol::id;
    category.m_ullWhere = ProductCategoryCol::pcBusinessId | ProductCategoryCol::pcName;
    // A name that matches no local category gives 0, and since the bit is set either way, an
    // update then clears the old link. An item without a category name leaves the stored link as
    // it is.
    printer.pCategoryId = data->GetProductCategory(category) == RESULT_OK ? category.id : 0;
    update |= PelkPrinterCol::pCategoryId;
  }

  // The GUID alone decides whether the printer is known; the business isn't part of the match, and
  // an update doesn't write it.
  CPelkPrinter found;
  found.pGuid = printer.pGuid;
  found.m_ullMask = PelkPrinterCol::id;
  found.m_ullWhere = PelkPrinterCol::pGuid;
  ret = data->GetPelkPrinter(found);
  // Points into the buffer of printer.pName, so pName must not change while name is still used for
  // the messages below.
  LPCWSTR name = printer.pName.GetString();
  if (ret == RESULT_NOT_EXIST) {
    // A new printer gets the same local time for creation and update; later updates move only
    // updated_at.
    printer.created_at = printer.updated_at;
    printer.m_ullMask = PelkPrinterCol::kAll & ~PelkPrinterCol::id;
    if ((ret = data->AddPelkPrinter(printer)) == RESULT_OK) {
      SYNC_DISPLAY('i', "CPrinterTask::ParserUpdatePrinter", L"添加打印机设备%s", name);
    } else {
      SYNC_LOG('e', kClass, "CPrinterTask::ParserUpdatePrinter", L"[%d]add printer fail:ret=%d,name=%s", id,
               ret, name);
      SYNC_DISPLAY('e', "CPrinterTask::ParserUpdatePrinter", L"添加打印机设备%s失败", name);
    }
    return ret;
  }
  // A failed look-up says nothing about whether the printer exists, so neither an add nor an
  // update may follow.
  if (ret != RESULT_OK) {
    SYNC_LOG('e', kClass, "CPrinterTask::ParserUpdatePrinter", L"[%d]query printer fail:ret=%d,name=%s", id,
             ret, name);
    return ret;
  }
  printer.id = found.id;
  printer.m_ullMask = update;
  printer.m_ullWhere = PelkPrinterCol::id;
  if ((ret = data->SetPelkPrinter(printer)) == RESULT_OK)
    SYNC_DISPLAY('i', "CPrinterTask::ParserUpdatePrinter", L"更新打印机设备%s", name);
  else
    SYNC_LOG('e', kClass, "CPrinterTask::ParserUpdatePrinter", L"[%d]set printer fail:ret=%d,name=%s", id,
             ret, name);
  return ret;
}

// Builds the body from m_printer, which has to be loaded first. The GUID goes in regardless of
// fset; with only the pName bit set, the body holds "guid" and "name". Bits of other columns add
// nothing.
DWORD CPrinterTask::MakePrinterContent(void* body) {
  Json::Value& json = *static_cast<Json::Value*>(body);
  PelkSetJsonValue(json, "guid", m_printer.pGuid, CP_UTF8);
  if (m_params.fset & PelkPrinterCol::pName) PelkSetJsonValue(json, "name", m_printer.pName, CP_UTF8);
  if (m_params.fset & PelkPrinterCol::pDeviceName)
    PelkSetJsonValue(json, "deviceName", m_printer.pDeviceName, CP_UTF8);
  return RESULT_OK;
}

// Runs the call in three steps: build the URL into ftUrl, post the JSON body, read the reply. Each
// step returns its error at once, so the reply is read only after a successful post.
DWORD CPrinterTask::SetPrinterByGuid(CTransferProtocol* p) {
  SYNC_LOG('d', kClass, "CPrinterTask::SetPrinterByGuid", L"guid=%s", m_printer.pGuid.GetString());
  DWORD ret = CallUrl(&ICloudEndpoint::GetSetPrinterUrl, ftUrl);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', kClass, "CPrinterTask::SetPrinterByGuid",
             L"[%u]generate set printer url failed:ret=%d,m_bid=%u,m_uid=%d", id, ret, ftBusinessId,
             ftUserId);
    ftError.Format(L"(%u)generate set printer url failed", ret);
    return ret;
  }
  Json::Value body(Json::objectValue);
  MakePrinterContent(&body);
  ret = PostJson(p, body);
  if (ret != RESULT_OK) {
    return ret;
  }
  return ParserSetPrinterResponse(p);
}

DWORD CPrinterTask::ParserSetPrinterResponse(CTransferProtocol* p) {
  Json::Value root;
  DWORD ret = ParserResponse(p, root);
  if (ret != RESULT_OK) return ret;
  // A reply that carries "errCode" 0 leaves its text, as any other code does.
  int code = 0;
  // The code and message go into ftError for display and don't change the result, which stays
  // RESULT_OK. A code 0 with the message "ok" gives "[0]ok"; the cast to unsigned would show -1 as
  // 4294967295.
  if (JsonGetInt(root, "errCode", code)) {
    CString message;
    JsonGetString(root, "errMsg", message, CP_UTF8, FALSE);
    ftError.Format(L"[%u]%s", static_cast<UINT>(code), message.GetString());
  }
  return RESULT_OK;
}

// ---- CListPrinterTask ----

namespace {

// PAGE_ITEM_FAIL_END_PAGE is this list's choice for a printer that can't be stored, so the result
// of ParserUpdatePrinter also affects the items after it.
const tagPAGE_LIST_KIND kPrinterList = {
    L"CListPrinterTask",
    "CListPrinterTask::OnDownload",
    L"printer",
    L"[%u]generate list printer failed:ret=%d,m_bid=%u",
    SETTING_SYNC_PRINTER_LAST_UPDATED,
    "printers",
    FALSE,
    TRUE,
    PAGE_ITEM_FAIL_END_PAGE,
    {L"正在查询打印设备...", nullptr, nullptr},
};

}  // namespace

DWORD CListPrinterTask::OnDownload(CTransferProtocol* p) {
  tagPAGE_LIST_CALLS calls = PageListCalls(nullptr);
  // Prepares the station filter, which must be in place before addFields uses it. The task knows
  // the station by local id and the cloud by GUID, hence the look-up. A sid of 0 leaves m_station
  // as it is and lists without loading a station; a station that can't be loaded is an error, so
  // the list doesn't go on unfiltered.
  calls.before = [this]() -> DWORD {
    if (m_params.sid == 0) return RESULT_OK;
    CDataManager* data = CDataManager::GetInstance();
    m_station.id = m_params.sid;
    m_station.m_ullMask = StationCol::sRid | StationCol::sGuid;
    m_station.m_ullWhere = StationCol::id;
    DWORD ret = data ? data->GetStation(m_station) : RESULT_INTERNAL_ERROR;
    if (ret != RESULT_OK) {
      SYNC_LOG('e', L"CListPrinterTask", "CListPrinterTask::OnDownload", L"[%d]query station fail:Ret=%d", id,
               ret);
      ftError = L"查询打印设备失败";
    }
    return ret;
  };
  // The page number is left unnamed because this URL doesn't depend on it.
  calls.buildUrl = [this](UINT, CString& url) { return CallUrl(&ICloudEndpoint::GetListPrinterUrl, url); };
  // The station is a post field, added only when there is a GUID to filter by.
  calls.addFields = [this](CTransferProtocol* protocol) {
    if (!m_station.sGuid.IsEmpty()) protocol->AddPostFieldString(L"stationGuid", m_station.sGuid, CP_UTF8);
  };
  calls.storeItem = [this](const Json::Value& item) { return ParserUpdatePrinter(&item); };
  return m_list.Run(*this, p, kPrinterList, calls);
}

// ---- CSetPrinterTask ----

DWORD CSetPrinterTask::OnUpload(CTransferProtocol* p) {
  SYNC_LOG('d', L"CSetPrinterTask", "CSetPrinterTask::OnUpload", L"[%d]prot=%p", id, static_cast<void*>(p));
  // The id is checked before any data or cloud call, since 0 stands for no printer chosen.
  m_printer.id = m_params.pid;
  if (m_printer.id == 0) {
    SYNC_LOG('e', L"CSetPrinterTask", "CSetPrinterTask::OnUpload", L"[%u]printer id is invalid:ret=%d", id,
             RESULT_INVALID_PARAM);
    return RESULT_INVALID_PARAM;
  }
  CDataManager* data = CDataManager::GetInstance();
  m_printer.pBusinessId = ftBusinessId;
  m_printer.m_ullMask = PelkPrinterCol::kAll;
  // The business is part of the match, so a task can load only a printer of its own business. All
  // columns are fetched because the body takes the GUID and names from this record.
  m_printer.m_ullWhere = PelkPrinterCol::id | PelkPrinterCol::pBusinessId;
  DWORD ret = data ? data->GetPelkPrinter(m_printer) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CSetPrinterTask", "CSetPrinterTask::OnUpload", L"query printer fail:ret=%d,id=%d", ret,
             m_printer.id);
    ftError = L"无效的收银台";
    return ret;
  }
  // The cloud identifies the printer by GUID, so a row without one can't be sent, even though it
  // was found locally.
  if (m_printer.pGuid.IsEmpty()) {
    SYNC_LOG('e', L"CSetPrinterTask", "CSetPrinterTask::OnUpload", L"printer guid is invalid:ret=%d,id=%d",
             RESULT_INVALID_PARAM, m_printer.id);
    ftError = L"无效的收银台GUID";
    return RESULT_INVALID_PARAM;
  }
  if ((ret = SetPrinterByGuid(p)) != RESULT_OK)
    SYNC_LOG('e', L"CSetPrinterTask", "CSetPrinterTask::OnUpload",
             L"[%u]set printer by guid failed:ret=%d,code=%d", id, ret, GetErrorCode());
  return ret;
}
