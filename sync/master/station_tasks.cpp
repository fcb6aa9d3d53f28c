/*
 * Sends a station row to the cloud, and stores stations that come back, either in the reply to a
 * send or as items of a paged list. An upload loads the row by its local id, builds the JSON,
 * posts it and reads the reply, all within the start step. Replies and list items share one
 * reader, which writes only the columns the JSON supplied. That reader tells its two uses apart by
 * the record's id: a loaded record has one and is updated directly, while a list item has none and
 * is looked up by GUID.
 */
#include "sync/master/station_tasks.h"

#include <json/value.h>

#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "sync/calls/json_body.h"
#include "sync/calls/json_read.h"
#include "sync/calls/sync_log.h"
#include "sync/master/master_columns.h"
#include "transfer/transfer_protocol.h"

using namespace pelkmaster;

IMPLEMENT_SYNC_TASK(CStationTask, CSyncTask)
IMPLEMENT_SYNC_TASK(CAddStationTask, CStationTask)
IMPLEMENT_SYNC_TASK(CSetStationTask, CStationTask)
IMPLEMENT_SYNC_TASK(CListStationTask, CStationTask)

namespace {

constexpr wchar_t kClass[] = L"CStationTask";

// The string members of the station JSON and their columns; the reader
// leaves out province and the package number rule, which it never changes.
struct tagSTATION_TEXT {
  // The member name, the same for sending and reading.
  const char* key;
  CString CStation::*column;
  // Needed by the reader alone, to note which columns the JSON supplied. The sender goes through
  // all rows of the table regardless.
  ULONGLONG bit;
  bool read;
};

// One table drives both directions, so a new text column needs just one row here. Set read to
// false for a column that is sent but must not be taken back from the cloud.
const tagSTATION_TEXT kStationTexts[] = {
    {"guid", &CStation::sGuid, StationCol::sGuid, true},
    {"code", &CStation::sCode, StationCol::sCode, true},
    {"name", &CStation::sName, StationCol::sName, true},
    {"display", &CStation::sDisplay, StationCol::sDisplay, true},
    {"email", &CStation::sEmail, StationCol::sEmail, true},
    {"mobile", &CStation::sMobile, StationCol::sMobile, true},
    {"phone", &CStation::sPhone, StationCol::sPhone, true},
    {"country", &CStation::sCountry, StationCol::sCountry, true},
    {"province", &CStation::sProvince, StationCol::sProvince, false},
    {"city", &CStation::sCity, StationCol::sCity, true},
    {"area", &CStation::sArea, StationCol::sArea, true},
    {"street", &CStation::sStreet, StationCol::sStreet, true},
    {"address", &CStation::sAddress, StationCol::sAddress, true},
    {"postalCode", &CStation::sPostalCode, StationCol::sPostalCode, true},
    {"packageNumberRule", &CStation::sPackageNumberRule, StationCol::sPackageNumberRule, false},
};

}  // namespace

// ---- CStationTask ----

CStationTask::CStationTask(UINT bid, UINT uid, UINT sid) : TSyncTaskKind(bid, uid) { m_station.id = sid; }

// Expects m_station to be loaded already. Both checks come before any member is written, so a
// refused station leaves body as it was.
DWORD CStationTask::MakeStationContent(void* body) {
  Json::Value& json = *static_cast<Json::Value*>(body);
  if (m_station.sGuid.IsEmpty()) {
    SYNC_LOG('e', kClass, "CStationTask::MakeStationContent", L"(%d)invalid station guid:id=%u",
             RESULT_INVALID_PARAM, m_station.id);
    return RESULT_INVALID_PARAM;
  }
  if (m_station.sDisplay.IsEmpty()) {
    SYNC_LOG('e', kClass, "CStationTask::MakeStationContent", L"(%d)invalid station display:id=%u",
             RESULT_INVALID_PARAM, m_station.id);
    return RESULT_INVALID_PARAM;
  }
  // Only the texts are sent. The body carries neither the local id nor sRid, which leaves the GUID
  // as the station's identity in it.
  for (const tagSTATION_TEXT& text : kStationTexts)
    PelkSetJsonValue(json, text.key, m_station.*text.column, CP_UTF8);
  return RESULT_OK;
}

// Succeeds without touching the database when the JSON has none of the known members. Otherwise it
// adds or updates one row and returns the data manager's code.
DWORD CStationTask::ParserUdpateStation(const void* item, CStation* record) {
  const Json::Value& json = *static_cast<const Json::Value*>(item);
  CStation& station = record ? *record : m_station;
  // Clears whatever mask the record had. After an upload m_station still carries kAll from
  // loading, and keeping it would write back columns the reply never mentioned.
  station.m_ullMask = 0;
  JsonGetUintSetMask(json, "id", station.sRid, station.m_ullMask, StationCol::sRid);
  for (const tagSTATION_TEXT& text : kStationTexts)
    if (text.read)
      JsonGetStringSetMask(json, text.key, station.*text.column, CP_UTF8, TRUE, station.m_ullMask, text.bit);
  if (station.m_ullMask == 0) return RESULT_OK;
  station.sBusinessId = ftBusinessId;

  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  DWORD ret;
  // A record with an id skips the search, so a reply updates the very row that was sent, whatever
  // GUID it contains. A record without one needs a GUID to be found.
  if (station.id == 0) {
    if (station.sGuid.IsEmpty()) {
      SYNC_LOG('e', kClass, "CStationTask::ParserUdpateStation", L"[%d]invalid station rid or guid", id);
      return RESULT_INVALID_PARAM;
    }
    CStation found;
    found.sBusinessId = station.sBusinessId;
    found.sGuid = station.sGuid;
    found.m_ullMask = StationCol::id;
    found.m_ullWhere = StationCol::sBusinessId | StationCol::sGuid;
    ret = data->GetStation(found);
    // Suppose an item holds only "id" 31 and a GUID. If no row of this business has that GUID, one
    // is added with sRid, sGuid and sBusinessId; if one does, just sRid and sGuid are written to
    // it.
    if (ret == RESULT_NOT_EXIST) {
      // The business is not part of the JSON, so its bit has to be added by hand or the new row
      // would lack its owner. An update leaves it out because the row was found within that
      // business or loaded by id.
      station.m_ullMask |= StationCol::sBusinessId;
      if ((ret = data->AddStation(station)) != RESULT_OK)
        SYNC_LOG('e', kClass, "CStationTask::ParserUdpateStation", L"[%d]add station fail:ret=%d,disp=%s", id,
                 ret, station.sDisplay.GetString());
      return ret;
    }
    // Any other lookup error stops here, since an add could double a row that does exist.
    if (ret != RESULT_OK) {
      SYNC_LOG('e', kClass, "CStationTask::ParserUdpateStation", L"[%d]get station fail:ret=%d,disp=%s", id,
               ret, station.sDisplay.GetString());
      return ret;
    }
    station.id = found.id;
  }
  station.m_ullWhere = StationCol::id;
  if ((ret = data->SetStation(station)) != RESULT_OK)
    SYNC_LOG('e', kClass, "CStationTask::ParserUdpateStation", L"[%d]set station fail:ret=%d,disp=%s", id,
             ret, station.sDisplay.GetString());
  return ret;
}

// Takes the station id set by the constructor and replaces the rest of m_station with the stored
// row. Log lines carry the name OnStartUpload because both upload tasks use this as their start
// step.
DWORD CStationTask::LoadAndSend(CTransferProtocol* p, bool add) {
  SYNC_LOG('d', kClass, "CStationTask::OnStartUpload", L"[%u]prot=%p,bid=%u,sid=%u", id,
           static_cast<void*>(p), ftBusinessId, m_station.id);
  CDataManager* data = CDataManager::GetInstance();
  // All columns are read, as the JSON is built from this record and not from a second query.
  m_station.m_ullMask = StationCol::kAll;
  m_station.m_ullWhere = StationCol::id;
  DWORD ret = data ? data->GetStation(m_station) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    SYNC_LOG('e', kClass, "CStationTask::OnStartUpload", L"[%u]query station fail:ret=%d,sid=%u", id, ret,
             m_station.id);
    // Gives the user a readable reason, while the return value keeps the exact code.
    ftError = L"无效的门店";
    return ret;
  }
  if ((ret = SendStation(p, add)) != RESULT_OK)
    SYNC_LOG('e', kClass, "CStationTask::OnStartUpload", L"[%u]send failed:ret=%d,code=%d", id, ret,
             GetErrorCode());
  return ret;
}

DWORD CStationTask::UpdateStation(CTransferProtocol* p) { return SendStation(p, false); }

DWORD CStationTask::ParserUpdateStationResponse(CTransferProtocol* p) { return ParserSendResponse(p); }

DWORD CStationTask::SendStation(CTransferProtocol* p, bool add) {
  LPCWSTR display = m_station.sDisplay.GetString();
  if (add)
    SYNC_DISPLAY('i', "CAddStationTask::AddStation", L"正在上传门店：%s ...", display);
  else
    SYNC_DISPLAY('i', "CStationTask::UpdateStation", L"正在上传门店%s ...", display);
  ICloudEndpoint* sync = Endpoint();
  // A missing endpoint is reported through the same branch as a failed URL, so ftError is set in
  // both cases.
  DWORD ret = !sync ? RESULT_INTERNAL_ERROR
              : add ? sync->GetAddStationUrl(ftBusinessId, ftUserId, ftUrl)
                    : sync->GetUpdateStationUrl(ftBusinessId, ftUserId, ftUrl);
  if (ret != RESULT_OK) {
    ftError.Format(add ? L"(%u)generate add station url failed" : L"(%u)generate update station url failed",
                   ret);
    return ret;
  }
  Json::Value body;
  // Done before posting, so a station without a GUID or display name never reaches the cloud.
  if ((ret = MakeStationContent(&body)) != RESULT_OK) {
    ftError.Format(L"(%u)make station content failed", ret);
    return ret;
  }
  ret = PostJsonShown(p, body, "CStationTask::SendStation", L"门店" + CString(display) + L"上传");
  if (ret != RESULT_OK) return ret;
  // The reply is read from the same protocol object the post went through, so this must follow a
  // successful post.
  return ParserSendResponse(p);
}

DWORD CStationTask::ParserSendResponse(CTransferProtocol* p) {
  LPCWSTR display = m_station.sDisplay.GetString();
  Json::Value root;
  DWORD ret =
      ParserResponseShown(p, root, "CStationTask::ParserSendResponse", L"门店" + CString(display) + L"上传");
  // A reply that reports failure ends here, and the local row is not changed.
  if (ret != RESULT_OK) return ret;
  SYNC_DISPLAY('i', "CStationTask::ParserSendResponse", L"门店%s上传成功。", display);
  // Stands in when the reply has no "station" member. It has no fields, so the reader gathers no
  // columns and returns RESULT_OK, and the upload still counts as done.
  static const Json::Value kNone;
  const Json::Value* station = PelkJsonMember(root, "station");
  // The cloud took the station: a failing local write is shown, not returned.
  DWORD stored = ParserUdpateStation(station ? station : &kNone, nullptr);
  if (stored != RESULT_OK)
    SYNC_DISPLAY('e', "CStationTask::ParserSendResponse", L"门店%s处理失败：[%d]", display, stored);
  return RESULT_OK;
}

// ---- CAddStationTask ----

DWORD CAddStationTask::AddStation(CTransferProtocol* p) { return SendStation(p, true); }

DWORD CAddStationTask::ParserAddStationResponse(CTransferProtocol* p) { return ParserSendResponse(p); }

// The complete exchange, including the reply, takes place in this step; OnUpload has nothing left
// to do and returns 0.
DWORD CAddStationTask::OnStartUpload(CTransferProtocol* p) { return LoadAndSend(p, true); }

void CAddStationTask::OnEndUpload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', L"CAddStationTask", "CAddStationTask::OnEndUpload", L"[%u]lResult=%d", id, result);
  CStationTask::OnEndUpload(p, result);
}

void CAddStationTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', L"CAddStationTask", "CAddStationTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CStationTask::OnEndDownload(p, result);
}

// ---- CSetStationTask ----

DWORD CSetStationTask::OnStartUpload(CTransferProtocol* p) { return LoadAndSend(p, false); }

void CSetStationTask::OnEndUpload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', L"CSetStationTask", "CSetStationTask::OnEndUpload", L"[%u]lResult=%d", id, result);
  CStationTask::OnEndUpload(p, result);
}

void CSetStationTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', L"CSetStationTask", "CSetStationTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CStationTask::OnEndDownload(p, result);
}

// ---- CListStationTask ----

namespace {

const tagPAGE_LIST_KIND kStationList = {
    L"CListStationTask",
    "CListStationTask::OnDownload",
    L"station",
    L"[%u]generate list station failed:ret=%d,m_bid=%u",
    SETTING_SYNC_STATION_LAST_UPDATED,
    "stations",
    FALSE,
    FALSE,
    PAGE_ITEM_FAIL_GO_ON,
    {nullptr, nullptr, nullptr},
};

}  // namespace

CListStationTask::CListStationTask(UINT bid, UINT uid, UINT sid) : TSyncListTask(bid, uid, sid) {}
DWORD CListStationTask::OnStartDownload(CTransferProtocol* p) {
  SYNC_LOG('d', L"CListStationTask", "CListStationTask::OnStartDownload", L"[%u]prot=%p,bid=%u", id,
           static_cast<void*>(p), ftBusinessId);
  return RESULT_OK;
}

DWORD CListStationTask::OnDownload(CTransferProtocol* p) {
  // The URL comes from the endpoint's list getter, and there is no station filter, so no before or
  // addFields callback is set here.
  tagPAGE_LIST_CALLS calls = PageListCalls(&ICloudEndpoint::GetListStationUrl);
  calls.storeItem = [this](const Json::Value& item) {
    // A new record per item has no id of its own, which makes the reader search by GUID. Reusing
    // one would carry the id of the previous station over and update the wrong row.
    CStation station;
    return ParserUdpateStation(&item, &station);
  };
  return m_list.Run(*this, p, kStationList, calls);
}

void CListStationTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', L"CListStationTask", "CListStationTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CStationTask::OnEndDownload(p, result);
}
