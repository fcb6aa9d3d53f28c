/*
 * Lists the current business's rooms page by page. ApiExecuteList runs the query, and the
 * inherited MakeRoomResponse writes each item, with a further query for a room that has an order.
 */
#include "api/room_list_route.h"

#include "api/catalogue_routes.h"
#include "api/list_page.h"
#include "data/records/room.h"

IMPLEMENT_DYNCREATE(CClientListRoomAction, CClientRoomAction)

namespace {

const API_LIST_KIND<CRoom> kRooms{L"CClientListRoomAction",
                                  "CClientListRoomAction::Execute",
                                  L"room",
                                  "rooms",
                                  &CDataManager::GetRoomCount,
                                  &CDataManager::StartGetRoom,
                                  &CDataManager::GetNextRoom};

}  // namespace

BOOL CClientListRoomAction::Execute() {
  CRoom filter;
  filter.rBusinessId = ApiCurrentBusinessId();
  filter.m_ullMask = RoomCol::kAll;
  filter.m_ullWhere = RoomCol::rBusinessId;
  auto toJson = [this](const CRoom& room, Json::Value& item) {
    // MakeRoomResponse takes a non-const room, hence the copy. Its result is not used: a room
    // whose order cannot be read is still listed, without orderInfo.
    CRoom table = room;
    MakeRoomResponse(item, table);
  };
  // By id: paging over the database's own order is not stable.
  return ApiExecuteList(*this, kRooms, API_CATALOGUE_PAGE_MAX, filter, RoomCol::id, 1, toJson);
}
