// The cloud payments the till is still waiting on: one row per payment call
// from just before it is sent until its outcome is known (its reply booked,
// or the order's paid state asked until settled). A row left when the till
// closes is followed up at the next start, so a charge the cloud took while
// nobody listened is still looked for.
//
// The order book (data/order_book.h) writes the rows; they are read back
// here. The table is not part of the schema version: every open makes it
// when a database lacks it, as with the indexes.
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
};

// Creates the table when the database lacks it, on the given connection.
DWORD PelkCreatePayFollowUpTable(IQVDataManager* db, void* info, int dialect);

// On the calling thread's connection (joining its open transaction).
DWORD PelkInsertPayFollowUp(PELK_PAY_FOLLOW_UP& followUp);
// RESULT_OK also when the row is gone already.
DWORD PelkDeletePayFollowUp(UINT id);
// Every row, oldest first.
DWORD PelkListPayFollowUps(std::vector<PELK_PAY_FOLLOW_UP>& rows);
