// The table routes: read a table, open it for guests, place its order, ask
// for the bill, move the guests to another table. Each table route holds the
// busy marks of the tables it changes until it returns.
#pragma once

#include "api/order_routes.h"
#include "api/room_action.h"

#define PELK_API_ROOM_ROUTE(name)         \
  class name : public CClientRoomAction { \
    DECLARE_DYNCREATE(name)               \
                                          \
   public:                                \
    BOOL Execute() override;              \
  };

PELK_API_ROOM_ROUTE(CClientGetRoomAction)
PELK_API_ROOM_ROUTE(CClientPayRoomAction)
PELK_API_ROOM_ROUTE(CClientChangeRoomAction)
PELK_API_JSON_ROUTE(CClientRoomOrderAction, CClientRoomAction)

#undef PELK_API_ROOM_ROUTE

class CClientOpenRoomAction : public CClientRoomAction {
  DECLARE_DYNCREATE(CClientOpenRoomAction)

 public:
  BOOL Execute() override;
  API_STORED_INPUTS StoredInputs() const override;
};

// The parameter name: a missing one answers 10006 missing, an empty one 10006 empty.
BOOL ApiRequireParam(CClientAction& route, LPCWSTR name, LPCWSTR missing, LPCWSTR empty, CString& value);
// {"errCode":0,"errMsg":"SUCCESS","room":...} and, with dest, "destRoom".
BOOL ApiSendRoomReply(CClientRoomAction& route, CRoom& room, CRoom* dest);
