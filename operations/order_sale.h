// The till's open order as the order-entry view keeps it: what a save of it
// carries beside the order, and which step of a change failed, so that the
// view can say so in its own words. The operations are members of
// COrderManager (order_sale.cpp); the till's owners (business, station,
// cashier, salesperson) are the session's, which the order book reads.
#pragma once

#include "data/records/order.h"
#include "platform/win/types.h"

class CCustomer;
class CUser;

// The order columns that a change of the lines' counts or prices touches.
constexpr ULONGLONG kOpenOrderLineColumns = OrderCol::oStatus | OrderCol::oProductPrice | OrderCol::oPrice |
                                            OrderCol::oIsPaid | OrderCol::oIsDelivery |
                                            OrderCol::oIsReceived | OrderCol::oModify;

enum class EOpenOrderStep {
  kNone,
  kRefused,    // the order or the line forbids the change; the last error says why
  kSave,       // the order (or, on its first save, the order with its lines) was not written
  kStock,      // the line's stock was not taken (RESULT_STOCK_SHORTAGE: not enough of it)
  kChoices,    // the line's attribute choices were not written
  kMealParts,  // a set meal's part was not added; the last error names it
};

struct PELK_OPEN_ORDER_SAVE {
  // The order columns changed since the last save (an order with an id).
  ULONGLONG pendingMask = 0;
  // The bound member (none, or id 0: no member): the order takes its columns
  // when they name another one.
  const CCustomer* member = nullptr;
  // The waiter named at the till (none: the order keeps its own).
  const CUser* server = nullptr;
  // Out: the step that failed (kNone on success).
  EOpenOrderStep failed = EOpenOrderStep::kNone;
};
