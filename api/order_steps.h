// Steps the order routes share: strict member readers, look-ups of the
// records an order body names, and the refusals of a closed order.
#pragma once

#include <initializer_list>
#include <vector>

#include <json/value.h>

#include "api/order_answers.h"
#include "api/stored_inputs.h"
#include "database/column_bits.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CClientAction;
class COrder;
class CRoom;
class CUser;
struct tagFILED_DEFINE;

namespace apiorder {

// A number member: 0 absent or null (out untouched), 1 read, -1 of the wrong
// kind or out of range (a text, a fraction, a negative unsigned).
int ReadUint(const Json::Value& object, const char* name, UINT& out);
int ReadInt(const Json::Value& object, const char* name, LONG& out);
// A text member (UTF-8): 1 read; 0 absent, null or not a text; with nonEmpty an empty text is 0 too.
int ReadText(const Json::Value& object, const char* name, CString& out, bool nonEmpty);

// Two-member replies; each returns the given code so callers can `return Refuse(...)`.
int Refuse(CClientAction& route, LPCWSTR msg, int code = API_ORDER_REFUSED);
int RefuseBusy(CClientAction& route, LPCWSTR msg, int code = API_ORDER_BUSY);
int RefuseSystem(CClientAction& route, LPCWSTR msg, int code = API_ORDER_SYSTEM);
// 10006 "无效的参数:<name>".
int RefuseMember(CClientAction& route, const char* name);

// The order by its GUID with every column; the data layer's code.
DWORD LoadOrderByGuid(const CString& guid, COrder& order);
// 0 when the order may change, else the refusal has been sent (API_ORDER_STATE).
int RefuseClosedOrder(CClientAction& route, const COrder& order);
// The user by GUID, every column.
DWORD LoadUserByGuid(const CString& guid, CUser& user);

// A table of the current business by rName (or, with name null, by id):
// id, rName, rOrderId, rDisplay, rStatusCode, rStatus, rPeopleCount.
DWORD LoadTable(UINT businessId, LPCTSTR name, UINT id, CRoom& room);

UINT CurrentBusinessId();

// The members of a request line ("products[]" of a body) that the line stores.
std::vector<API_STORED_INPUT> LineInputs();

}  // namespace apiorder
