// The statuses of orders and their lines, stored as text in oStatus and
// opStatus. Code sets and compares a status through the enum; the stored
// texts and display names live in one table beside it.
#pragma once

#include "platform/win/types.h"

// In status number order: the number is the enum's value.
enum class EOrderStatus : int {
  kInit,
  kWaitPay,
  kPaid,
  kWaitDelivery,
  kDelivery,
  kWaitReceive,
  kReceived,
  kComplete,
  kCustomerDeleted,  // "CDELETE"
  kBusinessDeleted,  // "BDELETE"
};

// The stored text of a status ("WAIT_PAY", ...).
LPCTSTR PelkOrderStatusText(EOrderStatus status);
// True when the stored text is the status (compared ignoring case, as read back).
bool PelkIsOrderStatus(LPCTSTR text, EOrderStatus status);
// The status number of a code (compared ignoring case), -1 when it is none of them.
int PelkFindOrderStatus(LPCTSTR code);
// The display name of a status number 0..9.
LPCTSTR PelkOrderStatusName(int number);
