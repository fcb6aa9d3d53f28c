// Base of the table routes: writes the table object every table reply
// carries. Tables are looked up by name within the current business only.
#pragma once

#include <json/value.h>

#include "api/order_action.h"
#include "data/records/room.h"

class CClientRoomAction : public CClientOrderAction {
  DECLARE_DYNCREATE(CClientRoomAction)

 public:
  // Writes the table into value; "orderInfo" when its order can be read,
  // "userInfo" unless the table is idle. The result of reading the order
  // (0 also for a table without one).
  DWORD MakeRoomResponse(Json::Value& value, CRoom& room);
};

// Column bits of pelkRoom the routes select by.

// The table of the current business named name, with the given columns.
DWORD ApiGetRoomByName(LPCTSTR name, CRoom& room, ULONGLONG columns);
// The table by id, with every column.
DWORD ApiGetRoomById(UINT id, CRoom& room);
// The current business's id (0 without a runtime context).
UINT ApiCurrentBusinessId();
