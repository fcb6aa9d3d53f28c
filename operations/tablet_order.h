// The state of an order that a tablet sends for tables: a new one's
// defaults, and an existing one's flags when the tablet commits it for
// payment. Each runs on the caller's thread and sets no last error: the
// caller says what failed in its own words.
#pragma once

#include "platform/win/types.h"

class CBusiness;
class CCashier;
class CDataManager;
class COrder;
class CStation;

namespace tabletorder {

// A new tablet order's defaults. They differ from
// COrderManager::InitNewOrder's on purpose, as the tablet sends an order
// already committed:
// - it is not temporary: oIsTemp 0, oStatus "WAIT_PAY", oCommitAt its
//   created_at (set to now only when the caller left it 0);
// - its salesperson is the caller's (read from the request), left as is;
// - no cashier is required: cashier may be null (oCashierId 0, no number),
//   and cashierGuid is left as is;
// - its GUID is the caller's, and oIsOnline is left as is.
// Also: type "COMMON", delivery "INSTORE", not cancelled, cancelable, not
// complete, paid, delivered or received, prices 0, modified, updated_at =
// created_at, and the order number from the business and station. The
// caller reads subject, remark and receiver after it.
void InitTabletOrder(COrder& order, const CBusiness& business, const CStation& station,
                     const CCashier* cashier);

// The columns CommitForPayment sets.
ULONGLONG CommittedColumns();

// An order the tablet commits for payment: not temporary, cancelled,
// complete or paid, cancelable, oStatus "WAIT_PAY", committed and updated at
// now, modified. The caller has refused a paid, complete or cancelled order.
void CommitForPayment(COrder& order, LONGLONG now);

// The order's paid, complete and cancelled flags and its prices read again
// by id, inside the caller's transaction; the data layer's code.
DWORD ReloadOrderFlags(CDataManager& data, COrder& order);

}  // namespace tabletorder
