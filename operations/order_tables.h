// The steps of putting an order on tables that the cashier's table
// operations and the API's order bodies share: whether a table may take the
// order, a table taking the order into service, the dinner linked to its
// order, and the order's price written back. Each runs on the caller's
// thread inside the caller's transaction and sets no last error: the caller
// says what failed in its own words.
#pragma once

#include <vector>

#include "platform/win/types.h"

class CDataManager;
class COrder;
class COrderDinner;
class CRoom;

namespace ordertables {

// Why a table may not take an order.
enum class TableRefusal {
  kNone,       // it may
  kTaken,      // it holds another order
  kNotOpen,    // the order of opened tables: it is idle or reserved
  kNotWaiting  // the order of opened tables: it has ordered already (or is paying)
};

// A table may take the order orderId (0: a new one) when it holds no other
// order and, with mustBeOpen, when it is open.
TableRefusal CheckTableTakesOrder(const CRoom& table, UINT orderId, bool mustBeOpen);

// The table takes the dinner's order in service: CRoom::CopyOrder, state
// kService and rCancelable 1, each marked (the marks it held stay).
void PutInService(CRoom& table, const COrderDinner& dinner);

// Every table of tableIds takes the dinner's order in service, written by
// id with exactly those marks. Stops at the first failure and returns its
// code, the table in failedId.
DWORD ServeTables(CDataManager& data, const std::vector<UINT>& tableIds, const COrderDinner& dinner,
                  UINT& failedId);

// The dinner's link to its order: odBusinessId, odOrderId and odOrderNumber.
void LinkDinner(COrderDinner& dinner, const COrder& order);

// The order's price becomes its product price; both are written by id.
DWORD SaveOrderPrice(CDataManager& data, COrder& order);

}  // namespace ordertables
