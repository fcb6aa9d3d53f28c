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

class CPayment;
class IQVDataManager;

inline constexpr wchar_t kPayFollowUpTable[] = L"pelkPayFollowUp";
// The calls whose payment a booking took into the books, kept after their
// row has gone: whoever hears of the payment later (the call's late reply, a
// follow-up on this till or another) books it only when it is not here.
inline constexpr wchar_t kPayFollowUpBookedTable[] = L"pelkPayFollowUpBooked";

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
  // The till that sent it: the machine's installation (foundation/framework/
  // installation_id.h); only that till may settle it while the call could
  // still be running. Rows stored before held the 收银台's GUID, which no
  // installation's identity equals: they are read as another till's.
  CString till;
};

// Creates the tables when the database lacks them, on the given connection.
DWORD PelkCreatePayFollowUpTable(IQVDataManager* db, void* info, int dialect);

// On the calling thread's connection (joining its open transaction).
DWORD PelkInsertPayFollowUp(PELK_PAY_FOLLOW_UP& followUp);
// RESULT_OK also when the row is gone already; removed (when given) tells
// whether this call took it away.
DWORD PelkDeletePayFollowUp(UINT id, bool* removed = nullptr);
// Records that a booking took the call's payment (paymentId) into the books;
// one record per call (a second fails).
DWORD PelkInsertPayFollowUpBooked(UINT followUpId, UINT paymentId);
// Whether the call's payment is in the books already: a booking recorded
// against the call, or a payment of the order other than the given one
// (payment.id, 0: none) that carries its cloud number or cloud id.
DWORD PelkCloudPaymentBooked(UINT followUpId, const CPayment& payment, bool& booked);
// Every row, oldest first.
DWORD PelkListPayFollowUps(std::vector<PELK_PAY_FOLLOW_UP>& rows);
// Whether the order has a stored row (a payment in doubt); false on a failed read is
// told by the result.
DWORD PelkOrderAwaitsCloudPayment(UINT orderId, bool& awaits);
