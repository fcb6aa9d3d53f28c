/*
 * Carries cashier rows between the local database and the cloud: one row for add, get and set,
 * element by element for the list. Add, get and set first load the row into m_cashier, since the
 * request is built from it. Cashiers in the add, get and list replies pass through ReadSimple,
 * FindStation and WriteCashier, which share the record's m_ullMask: ReadSimple clears it, the
 * later steps add the bits of what they filled, and WriteCashier uses it to update an existing
 * row. Stations cross the wire as GUIDs and are turned into local row ids here.
 */
#include "sync/master/cashier_tasks.h"

#include <json/value.h>

#include "data/credentials/secret_records.h"
#include "data/data_manager.h"
#include "data/records/record_time.h"
#include "data/records/station.h"
#include "data/runtime_manager.h"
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

// The second name is the parent class, the same one the header gives to the task's template, so a
// change of parent has to be made in both places.
IMPLEMENT_SYNC_TASK(CCashierTask, CSyncTask)
IMPLEMENT_SYNC_TASK(CAddCashierTask, CCashierTask)
IMPLEMENT_SYNC_TASK(CGetCashierTask, CCashierTask)
IMPLEMENT_SYNC_TASK(CSetCashierTask, CCashierTask)
IMPLEMENT_SYNC_TASK(CListCashierTask, CCashierTask)

namespace {

constexpr wchar_t kClass[] = L"CCashierTask";

// Ties a JSON key to the text column it fills and the mask bit that marks it, so that one loop can
// read every row of the table. Key, column and bit must belong together: a wrong bit would mark a
// column that was not read.
struct tagCASHIER_TEXT {
  const char* key;
  CString CCashier::*column;
  ULONGLONG bit;
};

// The same link for int columns; the member pointer's type is what keeps text and int columns in
// separate tables.
struct tagCASHIER_FLAG {
  const char* key;
  int CCashier::*column;
  ULONGLONG bit;
};

// The list reader takes only these texts (and "id" and "sguid").
const tagCASHIER_TEXT kSimpleTexts[] = {
    {"guid", &CCashier::cGuid, CashierCol::cGuid},
    {"name", &CCashier::cName, CashierCol::cName},
    {"number", &CCashier::cNumber, CashierCol::cNumber},
    {"description", &CCashier::cDescription, CashierCol::cDescription},
};

// The switches, in the cloud object's order up to "printRechargeBill".
const tagCASHIER_FLAG kFlags[] = {
    {"enableOrderMan", &CCashier::cEnableOrderMan, CashierCol::cEnableOrderMan},
    {"enableProductMang", &CCashier::cEnableProductMan, CashierCol::cEnableProductMan},
    {"enableCustomerMan", &CCashier::cEnableCustomerMan, CashierCol::cEnableCustomerMan},
    {"enableAddCustomer", &CCashier::cEnableAddCustomer, CashierCol::cEnableAddCustomer},
    {"enablePosPay", &CCashier::cEnablePosPay, CashierCol::cEnablePosPay},
    {"enableScanPay", &CCashier::cEnableScanPay, CashierCol::cEnableScanPay},
    {"enableAlipay", &CCashier::cEnableAlipay, CashierCol::cEnableAlipay},
    {"enableWxpay", &CCashier::cEnableWxpay, CashierCol::cEnableWxpay},
    {"enableCustomerPay", &CCashier::cEnableCustomerPay, CashierCol::cEnableCustomerPay},
    {"enableRecharge", &CCashier::cEnableRecharge, CashierCol::cEnableRecharge},
    {"enableAddPoint", &CCashier::cEnableAddPoint, CashierCol::cEnableAddPoint},
    {"enableReducePoint", &CCashier::cEnableReducePoint, CashierCol::cEnableReducePoint},
    {"enablePushCard", &CCashier::cEnablePushCard, CashierCol::cEnablePushCard},
    {"enableConsumeCard", &CCashier::cEnableConsumeCard, CashierCol::cEnableConsumeCard},
    {"enableRoom", &CCashier::cEnableRoom, CashierCol::cEnableRoom},
    {"mainStock", &CCashier::cMainStock, CashierCol::cMainStock},
    {"customSync", &CCashier::cCustomSync, CashierCol::cCustomSync},
};

// A missing key yields a shared null value instead of a null pointer, so callers can pass on the
// address of the result unchecked. A found member is a reference into object and lives only as
// long as object does.
const Json::Value& MemberOrNull(const Json::Value& object, const char* key) {
  static const Json::Value kNone;
  const Json::Value* member = PelkJsonMember(object, key);
  return member ? *member : kNone;
}

// The first step of both cashier readers. The cloud's "id" goes to cRid, not to the local row id,
// so c.id still tells WriteCashier whether the row is known.
void ReadSimple(const Json::Value& json, CCashier& c, CString& stationGuid) {
  // LoadCashierForCall leaves m_cashier with all bits set; without this reset, the update would
  // write every loaded column back, not just those read from the reply.
  c.m_ullMask = 0;
  JsonGetUintSetMask(json, "id", c.cRid, c.m_ullMask, CashierCol::cRid);
  for (const tagCASHIER_TEXT& text : kSimpleTexts)
    JsonGetStringSetMask(json, text.key, c.*text.column, CP_UTF8, TRUE, c.m_ullMask, text.bit);
  // The station GUID has no mask bit here because the cashier stores a station row id; FindStation
  // makes that id from it.
  JsonGetString(json, "sguid", stationGuid, CP_UTF8, FALSE);
}

}  // namespace

// ---- CCashierTask ----

IMPLEMENT_TASK_PARAMS(CCashierTask, PELK_CASHIER_TASK_PARAMS)

CCashierTask::CCashierTask(UINT bid, UINT uid, UINT cid, ULONGLONG fset) : TSyncTaskKind(bid, uid) {
  m_params.cid = cid;
  m_params.fset = fset;
  SYNC_LOG('d', kClass, "CCashierTask::CCashierTask", L"bid=%u,uid=%u,cid=%u,fset=%I64u", bid, uid, cid,
           fset);
}

void CCashierTask::OnEndUpload(CTransferProtocol*, DWORD result) {
  SYNC_LOG('d', kClass, "CCashierTask::OnEndUpload", L"[%u]lResult=%d", id, result);
}

DWORD CCashierTask::OnStartDownload(CTransferProtocol* p) {
  SYNC_LOG('d', kClass, "CCashierTask::OnStartDownload", L"[%u]prot=%p,bid=%u", id, static_cast<void*>(p),
           ftBusinessId);
  return RESULT_OK;
}

void CCashierTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', kClass, "CCashierTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CSyncTask::OnEndDownload(p, result);
}

// Looks the station up by business and GUID and asks only for its row id. On failure the cashier
// is left untouched, column and bit alike, and the caller decides whether that matters: the full
// reader goes on, the list reader stops.
DWORD CCashierTask::FindStation(CCashier& cashier, const CString& stationGuid) {
  CDataManager* data = CDataManager::GetInstance();
  CStation station;
  station.sBusinessId = ftBusinessId;
  station.sGuid = stationGuid;
  // The mask names the columns to fetch and m_ullWhere the columns to match; the other queries in
  // these tasks follow the same pattern.
  station.m_ullMask = StationCol::id;
  station.m_ullWhere = StationCol::sBusinessId | StationCol::sGuid;
  DWORD ret = data ? data->GetStation(station) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    SYNC_LOG('e', kClass, "CCashierTask::FindStation", L"[%d]get station by guid fail:ret=%d,cashier guid=%s",
             id, ret, cashier.cGuid.GetString());
    return ret;
  }
  // Value and bit are set together, as an update would leave out a column whose bit is missing.
  cashier.cStationId = station.id;
  cashier.m_ullMask |= CashierCol::cStationId;
  return RESULT_OK;
}

// With a row id, updates that row. Without one, looks the cashier up by business and GUID, then
// adds it if there is none or takes over the found id and updates. For example, a list element
// with a GUID already stored under row 7 gets c.id = 7 and updates row 7 rather than adding a
// second row.
DWORD CCashierTask::WriteCashier(CCashier& c) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  c.cUpdated = 1;
  c.updated_at = PelkRecordNow();
  c.m_ullMask |= CashierCol::cUpdated | CashierCol::updated_at;
  DWORD ret;
  if (c.id == 0) {
    c.cBusinessId = ftBusinessId;
    c.m_ullMask |= CashierCol::cBusinessId;
    // Without a row id the GUID is the only key left, so an empty one is refused before any query.
    if (c.cGuid.IsEmpty()) {
      SYNC_LOG('e', kClass, "CCashierTask::WriteCashier", L"[%d]invalid cashier rid or guid", id);
      return RESULT_INVALID_PARAM;
    }
    // The search uses a record of its own, so the values just read into c are not mixed up with
    // the query's mask and result.
    CCashier found;
    found.cBusinessId = c.cBusinessId;
    found.cGuid = c.cGuid;
    found.m_ullMask = CashierCol::id;
    found.m_ullWhere = CashierCol::cBusinessId | CashierCol::cGuid;
    ret = data->GetCashier(found);
    if (ret == RESULT_NOT_EXIST) {
      // Columns the object did not carry keep a new cashier's values.
      c.m_ullMask = CashierCol::kAll & ~CashierCol::id;
      if ((ret = PelkAddCashierWithSecret(*data, c)) != RESULT_OK)
        SYNC_LOG('e', kClass, "CCashierTask::WriteCashier", L"[%d]add cashier fail:ret=%d,guid=%s", id, ret,
                 c.cGuid.GetString());
      return ret;
    }
    // Only RESULT_NOT_EXIST leads to an add. After any other failure it is unknown whether the row
    // exists, and adding could store the same cashier twice.
    if (ret != RESULT_OK) {
      SYNC_LOG('e', kClass, "CCashierTask::WriteCashier", L"[%d]get cashier fail:ret=%d,guid=%s", id, ret,
               c.cGuid.GetString());
      return ret;
    }
    c.id = found.id;
  }
  // Set afresh because a record from LoadCashierForCall still matches on the business as well;
  // from here on the row id alone picks the row.
  c.m_ullWhere = CashierCol::id;
  if ((ret = PelkSetCashierWithSecret(*data, c)) != RESULT_OK)
    SYNC_LOG('e', kClass, "CCashierTask::WriteCashier", L"[%d]set cashier fail:ret=%d,id=%u", id, ret, c.id);
  return ret;
}

// Reads the full object into record, or into m_cashier when record is null, and writes it.
// ReadSimple must come first because it clears the mask, and the templates must be stored before
// WriteCashier because their row ids become columns of the cashier. object must point to a
// Json::Value; the cast cannot check it.
DWORD CCashierTask::ParserUdpateCashier(const void* object, CCashier* record) {
  const Json::Value& json = *static_cast<const Json::Value*>(object);
  CCashier& c = record ? *record : m_cashier;
  ULONGLONG& mask = c.m_ullMask;
  CString stationGuid;
  ReadSimple(json, c, stationGuid);
  // The password is taken from the full object only; the list reader never touches this column.
  JsonGetStringSetMask(json, "pwd", c.cPassword, CP_UTF8, TRUE, mask, CashierCol::cPassword);
  for (const tagCASHIER_FLAG& flag : kFlags)
    JsonGetIntSetMask(json, flag.key, c.*flag.column, mask, flag.bit);
  // The time goes through a local that starts with the current value, so if the reader leaves it
  // alone, the same value is put back.
  __time64_t syncTime = c.cSyncTime;
  JsonGetTimeSetMask(json, "syncTime", syncTime, TRUE, mask, CashierCol::cSyncTime);
  c.cSyncTime = syncTime;
  JsonGetIntSetMask(json, "autoSync", c.cAutoSync, mask, CashierCol::cAutoSync);
  JsonGetIntSetMask(json, "syncOnLogout", c.cSyncOnLogout, mask, CashierCol::cSyncOnLogout);
  JsonGetIntSetMask(json, "printRechargeBill", c.cAutoPrintRechargeBill, mask,
                    CashierCol::cAutoPrintRechargeBill);
  // The cloud has no key of its own for this switch: it follows "customBillPrint".
  JsonGetIntSetMask(json, "customBillPrint", c.cAutoPrintCustomerPayBill, mask,
                    CashierCol::cAutoPrintCustomerPayBill);
  // These three sit in a nested object. When it is absent their bits stay clear, so an update
  // keeps the stored values.
  if (const Json::Value* online = PelkJsonMember(json, "online")) {
    JsonGetStringSetMask(*online, "msgNumber", c.cMsgNumber, CP_UTF8, TRUE, mask, CashierCol::cMsgNumber);
    JsonGetIntSetMask(*online, "loginMsvr", c.cLoginMsvr, mask, CashierCol::cLoginMsvr);
    JsonGetIntSetMask(*online, "printOnline", c.cPrintOnline, mask, CashierCol::cPrintOnline);
  }
  // The second use of this key: one value fills two columns. With "customBillPrint" at 1, both
  // cAutoPrintCustomerPayBill and cCustomBillPrint become 1.
  JsonGetUintSetMask(json, "customBillPrint", c.cCustomBillPrint, mask, CashierCol::cCustomBillPrint);
  if (PelkJsonMember(json, "printBillTemplate")) {
    CPrintTemplate pt;
    ParserUdpateCashierPrintTemplate(c, pt, &json, "printBillTemplate");
    // The template's row id, not the return code, decides about the link. The call also returns
    // RESULT_OK when there was no object to store, and then there is no id to link; the bit stays
    // clear and an update keeps the old link.
    if (pt.id) {
      c.cPrintBillTemplateId = pt.id;
      mask |= CashierCol::cPrintBillTemplateId;
    }
  }
  JsonGetUintSetMask(json, "customRechargeBill", c.cCustomRechargeBill, mask,
                     CashierCol::cCustomRechargeBill);
  if (PelkJsonMember(json, "rechargeBillTemplate")) {
    CPrintTemplate pt;
    ParserUdpateCashierPrintTemplate(c, pt, &json, "rechargeBillTemplate");
    if (pt.id) {
      c.cRechargeBillTemplateId = pt.id;
      mask |= CashierCol::cRechargeBillTemplateId;
    }
  }
  FindStation(c, stationGuid);  // a station not known here leaves cStationId as it is

  // The code is held back rather than returned at once, so that the refresh below also happens
  // after a failed write. The test of c.id there keeps a cashier without a row from matching a
  // till that has none set.
  DWORD ret = WriteCashier(c);
  // The till's own cashier is read again from the database next time.
  if (CRuntimeManager* runtime = CRuntimeManager::GetInstance())
    if (c.id && runtime->GetCashierId(0) == c.id) runtime->SetCashierOutdate();
  return ret;
}

// Unlike the full reader, this one gives up before writing when the station is unknown, so a
// listed cashier is stored only if its station is already in the local database.
DWORD CCashierTask::ParserUdpateCashierSimply(const void* object, CCashier* record) {
  const Json::Value& json = *static_cast<const Json::Value*>(object);
  CCashier& c = record ? *record : m_cashier;
  CString stationGuid;
  ReadSimple(json, c, stationGuid);
  if (DWORD ret = FindStation(c, stationGuid); ret != RESULT_OK) return ret;
  return WriteCashier(c);
}

DWORD CCashierTask::ParserUdpateCashierPrintTemplate(CCashier&, CPrintTemplate& record, const void* object,
                                                     const char* key) {
  const Json::Value& json = MemberOrNull(*static_cast<const Json::Value*>(object), key);
  // The record is left as the caller passed it, so RESULT_OK alone does not mean that a template
  // was stored.
  if (!json.isObject()) return RESULT_OK;  // nothing to store
  // Cleared so that the mask handed to the store call below holds only what the template reader
  // marked.
  record.m_ullMask = 0;
  PelkReadPrintTemplate(json, record, ftBusinessId, TRUE);
  return PelkStorePrintTemplate(record, record.m_ullMask, id);
}

DWORD CCashierTask::MakeCashierPrintTemplate(void* object, UINT templateId) {
  CDataManager* data = CDataManager::GetInstance();
  CPrintTemplate pt;
  pt.id = templateId;
  pt.m_ullMask = PrintTemplateCol::kAll;
  pt.m_ullWhere = PrintTemplateCol::id;
  DWORD ret = data ? data->GetPrintTemplate(pt) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    SYNC_LOG('e', kClass, "CCashierTask::MakeCashierPrintTemplate", L"query print template fail:ret=%d,id=%u",
             ret, templateId);
    return ret;
  }
  // object is filled only after the row was read, so a failure leaves it as the caller gave it.
  PelkWritePrintTemplate(*static_cast<Json::Value*>(object), pt);
  return RESULT_OK;
}

// Builds the set body from m_cashier, with m_params.fset choosing the parts. For example, cName |
// cCustomSync gives "guid", "name", "customSync", "syncTime" and "autoSync". m_cashier must have
// been loaded before, or the chosen fields would carry unloaded values.
DWORD CCashierTask::MakeCashierContent(void* body) {
  Json::Value& json = *static_cast<Json::Value*>(body);
  const CCashier& c = m_cashier;
  // Sent whatever fset holds, since it is what names the cashier in the request.
  PelkSetJsonValue(json, "guid", c.cGuid, CP_UTF8);
  if (m_params.fset & CashierCol::cName) PelkSetJsonValue(json, "name", c.cName, CP_UTF8);
  if (m_params.fset & CashierCol::cNumber) PelkSetJsonValue(json, "number", c.cNumber, CP_UTF8);
  // The reverse of FindStation: the local row id is exchanged for the station's GUID. A station
  // that cannot be read ends the whole body, whereas an unreadable template is merely left out.
  if (m_params.fset & CashierCol::cStationId) {
    CDataManager* data = CDataManager::GetInstance();
    CStation station;
    station.id = c.cStationId;
    station.m_ullMask = StationCol::sGuid;
    station.m_ullWhere = StationCol::id;
    DWORD ret = data ? data->GetStation(station) : RESULT_INTERNAL_ERROR;
    if (ret != RESULT_OK) {
      SYNC_LOG('e', kClass, "CCashierTask::MakeCashierContent", L"fail get station:sid=%u", c.cStationId);
      return ret;
    }
    PelkSetJsonValue(json, "sguid", station.sGuid, CP_UTF8);
  }
  // One bit governs all three keys. A change to the sync time or to cAutoSync is sent only when
  // the caller also marks cCustomSync.
  if (m_params.fset & CashierCol::cCustomSync) {
    PelkSetJsonBoolValue(json, "customSync", c.cCustomSync);
    PelkSetJsonDateTimeValue(json, "syncTime", c.cSyncTime, CP_UTF8, TRUE);
    PelkSetJsonValue(json, "autoSync", c.cAutoSync);
  }
  // A template that cannot be read is left out; the rest is still sent.
  if (m_params.fset & CashierCol::cCustomBillPrint) {
    PelkSetJsonValue(json, "customBillPrint", c.cCustomBillPrint);
    Json::Value pt(Json::objectValue);
    // A template id of 0 means none is linked; the test comes first so that no query is made for
    // it, and the key is then absent from the body.
    if (c.cPrintBillTemplateId && MakeCashierPrintTemplate(&pt, c.cPrintBillTemplateId) == RESULT_OK)
      json["printBillTemplate"] = pt;
  }
  if (m_params.fset & CashierCol::cCustomRechargeBill) {
    PelkSetJsonValue(json, "customRechargeBill", c.cCustomRechargeBill);
    Json::Value pt(Json::objectValue);
    if (c.cRechargeBillTemplateId && MakeCashierPrintTemplate(&pt, c.cRechargeBillTemplateId) == RESULT_OK)
      json["rechargeBillTemplate"] = pt;
  }
  return RESULT_OK;
}

// Must run before GetCashierByGuid and SetCashierByGuid, which both take the GUID from m_cashier.
// It loads every column, so MakeCashierContent has a value for whichever bits fset holds.
DWORD CCashierTask::LoadCashierForCall() {
  m_cashier.id = m_params.cid;
  if (m_cashier.id == 0) {
    SYNC_LOG('e', kClass, "CCashierTask::LoadCashierForCall", L"[%u]cashier id is invalid:ret=%d", id,
             RESULT_INVALID_PARAM);
    return RESULT_INVALID_PARAM;
  }
  CDataManager* data = CDataManager::GetInstance();
  m_cashier.cBusinessId = ftBusinessId;
  m_cashier.m_ullMask = CashierCol::kAll;
  // Matching the business too means that a cid belonging to another business is not found.
  m_cashier.m_ullWhere = CashierCol::id | CashierCol::cBusinessId;
  DWORD ret = data ? data->GetCashier(m_cashier) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    SYNC_LOG('e', kClass, "CCashierTask::LoadCashierForCall", L"query cashier fail:ret=%d,id=%u", ret,
             m_cashier.id);
    ftError = L"无效的收银台";
    return ret;
  }
  // Both calls name the cashier to the cloud by its GUID, so a row without one cannot be sent or
  // asked for.
  if (m_cashier.cGuid.IsEmpty()) {
    SYNC_LOG('e', kClass, "CCashierTask::LoadCashierForCall", L"cashier guid is invalid:ret=%d,id=%d",
             RESULT_INVALID_PARAM, m_cashier.id);
    ftError = L"无效的收银台GUID";
    return RESULT_INVALID_PARAM;
  }
  return RESULT_OK;
}

// Posts the GUID as a form field, not as a JSON body like the add and set calls. The field can be
// added only between BeginPostForm and StartPostForm.
DWORD CCashierTask::GetCashierByGuid(CTransferProtocol* p) {
  SYNC_DISPLAY('i', "CCashierTask::GetCashierByGuid", L"更新收银台信息...");
  DWORD ret = MakeCallUrl(&ICloudEndpoint::GetGetCashierUrl, L"get cashier");
  if (ret != RESULT_OK) return ret;
  PrepareResponse(p);
  p->SetUseSSL(0);
  ret = p->BeginPostForm(ftUrl, 0);
  if (ret == RESULT_OK) {
    p->AddPostFieldString(L"guid", m_cashier.cGuid, CP_UTF8);
    ret = p->StartPostForm();
  }
  // One test serves both steps: ret holds the code of BeginPostForm if that failed, otherwise that
  // of StartPostForm.
  if (ret != RESULT_OK) {
    SetTransportError(p);
    return ret;
  }
  ret = ParserGetCashierResponse(p);
  SYNC_DISPLAY('i', "CCashierTask::GetCashierByGuid", L"收银台信息更新完成。");
  return ret;
}

// The null record passed below means m_cashier, which already has its row id from
// LoadCashierForCall, so the reply updates that very row without a search by GUID.
DWORD CCashierTask::ParserGetCashierResponse(CTransferProtocol* p) {
  Json::Value root;
  DWORD ret = ParserResponse(p, root);
  if (ret != RESULT_OK) return ret;
  // The cloud answered: a failing local write is only logged.
  DWORD stored = ParserUdpateCashier(&MemberOrNull(root, "cashier"), nullptr);
  if (stored != RESULT_OK)
    SYNC_LOG('e', kClass, "CCashierTask::ParserGetCashierResponse", L"[%u]update cashier fail:ret=%d", id,
             stored);
  return RESULT_OK;
}

DWORD CCashierTask::SetCashierByGuid(CTransferProtocol* p) {
  DWORD ret = MakeCallUrl(&ICloudEndpoint::GetSetCashierUrl, L"set cashier");
  if (ret != RESULT_OK) return ret;
  Json::Value body(Json::objectValue);
  // The body is finished before anything is posted, so a failure here means that the cloud was not
  // asked to change anything.
  if ((ret = MakeCashierContent(&body)) != RESULT_OK) {
    ftError.Format(L"(%u)make cashier content failed", ret);
    return ret;
  }
  ret = PostJson(p, body);
  if (ret != RESULT_OK) {
    return ret;
  }
  return ParserSetCashierResponse(p);
}

// Only the result code of the reply counts; its content is dropped and the local row stays as it
// is.
DWORD CCashierTask::ParserSetCashierResponse(CTransferProtocol* p) {
  Json::Value root;
  return ParserResponse(p, root);
}

// ---- CAddCashierTask ----

CAddCashierTask::CAddCashierTask(UINT bid, UINT uid, UINT cid)
    : TSyncTaskKind(bid, uid, cid, CashierCol::cStationId | CashierCol::cName | CashierCol::cNumber) {}

// The whole add call, from loading the row to storing the reply, runs in this start step; the
// class's OnUpload just returns 0.
DWORD CAddCashierTask::OnStartUpload(CTransferProtocol* p) {
  CDataManager* data = CDataManager::GetInstance();
  m_cashier.id = m_params.cid;
  m_cashier.m_ullMask = CashierCol::kAll;
  m_cashier.m_ullWhere = CashierCol::id;
  DWORD ret = data ? data->GetCashier(m_cashier) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CAddCashierTask", "CAddCashierTask::OnStartUpload", L"query cashier fail:ret=%d,id=%u",
             ret, m_cashier.id);
    ftError = L"无效的收银台";
    return ret;
  }
  if ((ret = AddCashier(p)) != RESULT_OK)
    SYNC_LOG('e', L"CAddCashierTask", "CAddCashierTask::OnStartUpload", L"[%u]send failed:ret=%d,code=%d", id,
             ret, GetErrorCode());
  return ret;
}

DWORD CAddCashierTask::MakeAddCashierContent(void* body) {
  Json::Value& json = *static_cast<Json::Value*>(body);
  // The cloud is told the station by GUID, which has to come from a station row, so a cashier
  // without a station cannot be added.
  if (m_cashier.cStationId == 0) {
    SYNC_LOG('e', L"CAddCashierTask", "CAddCashierTask::MakeAddCashierContent", L"station id is invalid");
    return RESULT_INVALID_PARAM;
  }
  CDataManager* data = CDataManager::GetInstance();
  CStation station;
  station.id = m_cashier.cStationId;
  station.m_ullMask = StationCol::sGuid;
  station.m_ullWhere = StationCol::id;
  DWORD ret = data ? data->GetStation(station) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CAddCashierTask", "CAddCashierTask::MakeAddCashierContent", L"fail get station:sid=%u",
             m_cashier.cStationId);
    return ret;
  }
  // The keys are written only once the station is known, so a failed call leaves the body empty.
  // The same four go out whatever fset marks.
  PelkSetJsonValue(json, "guid", m_cashier.cGuid, CP_UTF8);
  PelkSetJsonValue(json, "sguid", station.sGuid, CP_UTF8);
  PelkSetJsonValue(json, "name", m_cashier.cName, CP_UTF8);
  PelkSetJsonValue(json, "description", m_cashier.cDescription, CP_UTF8);
  return RESULT_OK;
}

DWORD CAddCashierTask::AddCashier(CTransferProtocol* p) {
  LPCWSTR name = m_cashier.cName.GetString();
  SYNC_DISPLAY('i', "CAddCashierTask::AddCashier", L"正在上传收银台：%s ...", name);
  DWORD ret = MakeCallUrl(&ICloudEndpoint::GetAddCashierUrl, L"add cashier");
  if (ret != RESULT_OK) return ret;
  Json::Value body(Json::objectValue);
  if ((ret = MakeAddCashierContent(&body)) != RESULT_OK) {
    ftError.Format(L"(%u)make add cashier content failed", ret);
    return ret;
  }
  ret = PostJsonShown(p, body, "CAddCashierTask::AddCashier", L"收银台" + CString(name) + L"上传");
  if (ret != RESULT_OK) return ret;
  return ParserAddCashierResponse(p);
}

DWORD CAddCashierTask::ParserAddCashierResponse(CTransferProtocol* p) {
  // This points into the buffer of m_cashier.cName and may go stale once ParserUdpateCashier
  // assigns a new name. It is therefore used only before that call; the later message fetches the
  // string again.
  LPCWSTR name = m_cashier.cName.GetString();
  Json::Value root;
  DWORD ret = ParserResponseShown(p, root, "CAddCashierTask::ParserAddCashierResponse",
                                  L"收银台" + CString(name) + L"上传");
  if (ret != RESULT_OK) return ret;
  SYNC_DISPLAY('i', "CAddCashierTask::ParserAddCashierResponse", L"收银台%s上传成功。", name);
  DWORD stored = ParserUdpateCashier(&MemberOrNull(root, "cashier"), nullptr);
  if (stored != RESULT_OK) {
    SYNC_LOG('e', L"CAddCashierTask", "CAddCashierTask::ParserAddCashierResponse",
             L"[%u]update cashier fail:ret=%d", id, stored);
    SYNC_DISPLAY('e', "CAddCashierTask::ParserAddCashierResponse", L"收银台%s处理失败：[%d]",
                 m_cashier.cName.GetString(), stored);
  }
  // The cloud has accepted the cashier by now, so a failed local write is logged and shown but
  // does not turn the add into a failure.
  return RESULT_OK;
}

// ---- CGetCashierTask ----

CGetCashierTask::CGetCashierTask(UINT bid, UINT uid, UINT cid) : TSyncTaskKind(bid, uid, cid, 0) {}

DWORD CGetCashierTask::OnDownload(CTransferProtocol* p) {
  // Fills m_cashier first, because the request consists of its GUID.
  DWORD ret = LoadCashierForCall();
  if (ret != RESULT_OK) return ret;
  if ((ret = GetCashierByGuid(p)) != RESULT_OK)
    SYNC_LOG('e', L"CGetCashierTask", "CGetCashierTask::OnDownload",
             L"[%u]get cashier by guid failed:ret=%d,code=%d", id, ret, GetErrorCode());
  return ret;
}

// ---- CSetCashierTask ----

DWORD CSetCashierTask::OnUpload(CTransferProtocol* p) {
  // The body is made from the row as it stands now, not as it was when the task was created; the
  // task itself keeps only cid and fset.
  DWORD ret = LoadCashierForCall();
  if (ret != RESULT_OK) return ret;
  if ((ret = SetCashierByGuid(p)) != RESULT_OK)
    SYNC_LOG('e', L"CSetCashierTask", "CSetCashierTask::OnUpload",
             L"[%u]set cashier by guid failed:ret=%d,code=%d", id, ret, GetErrorCode());
  return ret;
}

// ---- CListCashierTask ----

namespace {

// The values are matched to the fields by position, so their order must follow the struct. The log
// format expects three arguments: an unsigned id, a signed code and an unsigned business id.
const tagPAGE_LIST_KIND kCashierList = {
    L"CListCashierTask",
    "CListCashierTask::OnDownload",
    L"cashier",
    L"[%u]generate list cashier failed:ret=%d,m_bid=%u",
    SETTING_SYNC_CASHIER_LAST_UPDATED,
    "cashiers",
    FALSE,
    FALSE,
    PAGE_ITEM_FAIL_GO_ON,
    {nullptr, nullptr, nullptr},
};

}  // namespace

// The list concerns no single cashier, so both cid and the field mask are 0.
CListCashierTask::CListCashierTask(UINT bid, UINT uid) : TSyncListTask(bid, uid, 0, 0) {}

DWORD CListCashierTask::OnDownload(CTransferProtocol* p) {
  tagPAGE_LIST_CALLS calls = PageListCalls(&ICloudEndpoint::GetListCashierUrl);
  calls.storeItem = [this](const Json::Value& item) {
    // A fresh record for each element keeps values of one cashier from reaching the next and
    // leaves m_cashier alone. It carries no row id, so WriteCashier finds or adds the row by GUID.
    CCashier cashier;
    return ParserUdpateCashierSimply(&item, &cashier);
  };
  return m_list.Run(*this, p, kCashierList, calls);
}
