/*
 * Merges the cloud's rooms into the local room table. The list task supplies the callbacks of a
 * paged download: one loads the chosen station's GUID, another puts it into the request, and a
 * third hands each returned object to the reader in the base class. The reader turns the station
 * GUID and order number into local row ids, looks for an existing room, then adds or updates it.
 * Records carry their own query: m_ullMask names the columns and m_ullWhere the match, so both
 * must be set before a lookup or an update.
 */
#include "sync/master/room_tasks.h"

#include <json/value.h>

#include "data/data_manager.h"
#include "data/records/order.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/task_params.h"
#include "sync/master/master_columns.h"
#include "transfer/transfer_protocol.h"

using namespace pelkmaster;

IMPLEMENT_SYNC_TASK(CRoomTask, CSyncTask)
IMPLEMENT_SYNC_TASK(CListRoomTask, CRoomTask)

namespace {

constexpr wchar_t kClass[] = L"CRoomTask";

// What an update writes: the cloud's data of the room, and its status and
// order only while the till has not changed them itself.
constexpr ULONGLONG kRoomCloudColumns = RoomCol::rStationId | RoomCol::rName | RoomCol::rDisplay |
                                        RoomCol::rPeopleLimit | RoomCol::rMinConsumeFee;
constexpr ULONGLONG kRoomStateColumns = RoomCol::rOrderId | RoomCol::rStatus;

}  // namespace

IMPLEMENT_TASK_PARAMS(CRoomTask, PELK_ROOM_TASK_PARAMS)

CRoomTask::CRoomTask(UINT bid, UINT uid, UINT sid) : TSyncTaskKind(bid, uid) {
  m_params.sid = sid;
  SYNC_LOG('d', kClass, "CRoomTask::CRoomTask", L"bid=%u,uid=%u,sid=%u", bid, uid, sid);
}

// Every lookup includes ftBusinessId, so an equal GUID, order number or name in another business
// is not matched. A station or order that cannot be found only logs a warning and the room is
// still stored, whereas a failed room lookup ends the call with its code.
DWORD CRoomTask::ParserUdpateRoom(const void* object, CRoom* record) {
  const Json::Value& json = *static_cast<const Json::Value*>(object);
  CRoom& room = record ? *record : m_room;
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  // A reference, so bits set through it land in the record itself. They are replaced before the
  // write: the add and the update each assign their own column set.
  ULONGLONG& mask = room.m_ullMask;
  mask = 0;
  DWORD number = 0;
  JsonGetUintSetMask(json, "id", room.rRid, mask, RoomCol::rRid);
  JsonGetStringSetMask(json, "name", room.rName, CP_UTF8, FALSE, mask, RoomCol::rName);
  JsonGetStringSetMask(json, "display", room.rDisplay, CP_UTF8, FALSE, mask, RoomCol::rDisplay);
  JsonGetStringSetMask(json, "status", room.rStatus, CP_UTF8, FALSE, mask, RoomCol::rStatus);
  // The limit and the fee pass through a DWORD because the record holds them as int, so their bits
  // are set by hand, and only when the member was read.
  if (JsonGetUint(json, "limit", number)) {
    room.rPeopleLimit = static_cast<int>(number);
    mask |= RoomCol::rPeopleLimit;
  }
  if (JsonGetUint(json, "minFee", number)) {
    room.rMinConsumeFee = static_cast<int>(number);
    mask |= RoomCol::rMinConsumeFee;
  }
  CString stationGuid, orderNumber;
  JsonGetString(json, "stationGuid", stationGuid, CP_UTF8, FALSE);
  JsonGetString(json, "orderNumber", orderNumber, CP_UTF8, FALSE);

  CStation station;
  station.sBusinessId = ftBusinessId;
  station.sGuid = stationGuid;
  station.m_ullMask = StationCol::id;
  station.m_ullWhere = StationCol::sBusinessId | StationCol::sGuid;
  DWORD ret = data->GetStation(station);
  if (ret == RESULT_OK)
    room.rStationId = station.id;
  else
    SYNC_LOG('w', kClass, "CRoomTask::ParserUdpateRoom", L"[%d]get station by guid fail:ret=%d,guid=%s", id,
             ret, stationGuid.GetString());
  // An order number is optional. Without one there is no lookup and no warning, and rOrderId keeps
  // the value the record came with.
  if (!orderNumber.IsEmpty()) {
    COrder order;
    order.oBusinessId = ftBusinessId;
    order.oNumber = orderNumber;
    order.m_ullMask = OrderCol::id;
    order.m_ullWhere = OrderCol::oBusinessId | OrderCol::oNumber;
    if ((ret = data->GetOrder(order)) == RESULT_OK)
      room.rOrderId = order.id;
    else
      SYNC_LOG('w', kClass, "CRoomTask::ParserUdpateRoom", L"[%d]get order by number fail:ret=%d,number=%s",
               id, ret, orderNumber.GetString());
  }

  // Matched by the cloud's id when it gives one, else by name.
  CRoom found;
  // Both keys are filled in, but only the one named in m_ullWhere below takes part in the match.
  found.rBusinessId = ftBusinessId;
  found.rRid = room.rRid;
  found.rName = room.rName;
  // The id aims the update at the right row, and rModify decides whether status and order may be
  // overwritten.
  found.m_ullMask = RoomCol::id | RoomCol::rModify;
  // With rRid 42 only a row holding rRid 42 matches, even if another row has the same name. With
  // rRid 0 the name is the only key left, so an empty name is refused.
  if (room.rRid != 0) {
    found.m_ullWhere = RoomCol::rBusinessId | RoomCol::rRid;
  } else {
    if (room.rName.IsEmpty()) {
      SYNC_LOG('e', kClass, "CRoomTask::ParserUdpateRoom", L"[%d]invalid room rid or name", id);
      return RESULT_INVALID_PARAM;
    }
    found.m_ullWhere = RoomCol::rBusinessId | RoomCol::rName;
  }
  ret = data->GetRoom(found);
  LPCWSTR display = room.rDisplay.GetString();
  // Only a definite "not there" leads to an add. After any other error the row may still exist,
  // and adding would risk a duplicate.
  if (ret == RESULT_NOT_EXIST) {
    room.rBusinessId = ftBusinessId;
    // The JSON's "id" went into rRid; the local id is not known yet, so it stays out of the
    // columns.
    room.m_ullMask = RoomCol::kAll & ~RoomCol::id;
    if ((ret = data->AddRoom(room)) == RESULT_OK) {
      SYNC_DISPLAY('i', "CRoomTask::ParserUdpateRoom", L"添加房间%s", display);
    } else {
      SYNC_DISPLAY('i', "CRoomTask::ParserUdpateRoom", L"添加房间%s失败", display);
      SYNC_LOG('e', kClass, "CRoomTask::ParserUdpateRoom", L"[%d]add room fail:ret=%d,name=%s", id, ret,
               room.rName.GetString());
    }
    return ret;
  }
  if (ret != RESULT_OK) {
    SYNC_LOG('e', kClass, "CRoomTask::ParserUdpateRoom", L"[%d]get room fail:ret=%d,name=%s", id, ret,
             room.rName.GetString());
    return ret;
  }
  room.id = found.id;
  // For example, rModify 0 writes seven columns, while rModify 1 writes the five cloud columns and
  // leaves rOrderId and rStatus alone. rRid needs no writing: a match by rRid already has it, and
  // a match by name happens only when there is none.
  room.m_ullMask = kRoomCloudColumns | (found.rModify == 0 ? kRoomStateColumns : 0);
  room.m_ullWhere = RoomCol::id;
  if ((ret = data->SetRoom(room)) == RESULT_OK) {
    SYNC_DISPLAY('i', "CRoomTask::ParserUdpateRoom", L"更新房间%s", display);
  } else {
    SYNC_DISPLAY('i', "CRoomTask::ParserUdpateRoom", L"更新房间%s失败", display);
    SYNC_LOG('e', kClass, "CRoomTask::ParserUdpateRoom", L"[%d]set room fail:ret=%d,name=%s", id, ret,
             room.rName.GetString());
  }
  return ret;
}

// ---- CListRoomTask ----

namespace {

const tagPAGE_LIST_KIND kRoomList = {
    L"CListRoomTask",
    "CListRoomTask::OnDownload",
    L"room",
    L"[%u]generate list room failed:ret=%d,m_bid=%u",
    SETTING_SYNC_ROOM_LAST_UPDATED,
    "rooms",
    FALSE,
    FALSE,
    PAGE_ITEM_FAIL_GO_ON,
    {L"正在查询房间...", L"查询房间完成。", L"查询房间失败:%s"},
};

}  // namespace

DWORD CListRoomTask::OnStartDownload(CTransferProtocol* p) {
  SYNC_LOG('d', L"CListRoomTask", "CListRoomTask::OnStartDownload", L"[%u]prot=%p,bid=%u", id,
           static_cast<void*>(p), ftBusinessId);
  return RESULT_OK;
}

void CListRoomTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', L"CListRoomTask", "CListRoomTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CRoomTask::OnEndDownload(p, result);
}

DWORD CListRoomTask::OnDownload(CTransferProtocol* p) {
  // No URL getter is passed because buildUrl is set below. The callbacks capture this and use
  // m_params and m_station, so they must not outlive the task.
  tagPAGE_LIST_CALLS calls = PageListCalls(nullptr);
  calls.before = [this]() -> DWORD {
    // With sid 0 the station is not loaded, so sGuid gives no filter and the request covers all
    // stations.
    if (m_params.sid == 0) return RESULT_OK;
    m_station.id = m_params.sid;
    CDataManager* data = CDataManager::GetInstance();
    m_station.m_ullMask = StationCol::sRid | StationCol::sGuid;
    m_station.m_ullWhere = StationCol::id;
    DWORD ret = data ? data->GetStation(m_station) : RESULT_INTERNAL_ERROR;
    if (ret != RESULT_OK) {
      SYNC_LOG('e', L"CListRoomTask", "CListRoomTask::OnDownload", L"[%d]query station fail:ret=%d,sid=%u",
               id, ret, m_station.id);
      ftError = L"查询房间失败";
    }
    return ret;
  };
  calls.buildUrl = [this](UINT, CString& url) { return CallUrl(&ICloudEndpoint::GetListRoomUrl, url); };
  calls.addFields = [this](CTransferProtocol* protocol) {
    // Depends on the before callback having filled sGuid; an empty GUID leaves the field out
    // altogether.
    if (!m_station.sGuid.IsEmpty()) protocol->AddPostFieldString(L"stationGuid", m_station.sGuid, CP_UTF8);
  };
  calls.storeItem = [this](const Json::Value& item) {
    // A new record for each item keeps values of the previous room from showing through where the
    // JSON lacks a member.
    CRoom room;
    return ParserUdpateRoom(&item, &room);
  };
  return m_list.Run(*this, p, kRoomList, calls);
}
