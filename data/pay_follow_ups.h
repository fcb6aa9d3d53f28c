// The cloud payments the till is still waiting on: one row per payment call
// from just before it is sent until its outcome is known (its reply booked,
// or the order's paid state asked until settled). A row left when the till
// closes is followed up at the next start, so a charge the cloud took while
// nobody listened is still looked for.
//
// The order book (data/order_book.h) writes the rows; they are read back
// here. Every open makes the table when a database lacks it, as with the
// indexes; columns it gained later come with the schema's migration steps.
#pragma once

#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

class IQVDataManager;

inline constexpr wchar_t kPayFollowUpTable[] = L"pelkPayFollowUp";

struct PELK_PAY_FOLLOW_UP {
  UINT id = 0;
  UINT orderId = 0;
  UINT businessId = 0;
  UINT userId = 0;
  // The call as it can be made again: its class and its stored parameters
  // (secrets such as a payment password or a wallet's code are never kept).
  CString callClass;
  CString callParams;
  LONGLONG askedAt = 0;  // when the payment was asked of the cloud
  // The till that sent it (its cashier profile's GUID): only that till may
  // settle it while the call could still be running.
  CString till;
};

// Creates the table when the database lacks it, on the given connection.
DWORD PelkCreatePayFollowUpTable(IQVDataManager* db, void* info, int dialect);

// On the calling thread's connection (joining its open transaction).
DWORD PelkInsertPayFollowUp(PELK_PAY_FOLLOW_UP& followUp);
// RESULT_OK also when the row is gone already; removed (when given) tells
// whether this call took it away.
DWORD PelkDeletePayFollowUp(UINT id, bool* removed = nullptr);
// Every row, oldest first.
DWORD PelkListPayFollowUps(std::vector<PELK_PAY_FOLLOW_UP>& rows);
// Whether the order has a stored row (a payment in doubt); false on a failed read is
// told by the result.
DWORD PelkOrderAwaitsCloudPayment(UINT orderId, bool& awaits);
