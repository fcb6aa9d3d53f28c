// Result codes shared by the cashier's libraries (0 success), and the
// per-thread last error that explains a failure to the user.
#pragma once

#include "platform/win/types.h"

enum : DWORD {
  RESULT_OK = 0,
  RESULT_INTERNAL_ERROR = 1,
  RESULT_NOT_EXIST = 5,
  RESULT_INVALID_PARAM = 6,
  RESULT_NO_PERMISSION = 7,
  RESULT_TOKEN_EXPIRED = 8,
  RESULT_SQL_FAILED = 11,
  RESULT_EXCEPTION = 13,
  RESULT_OUT_OF_MEMORY = 14,
  RESULT_NETWORK_ERROR = 15,
  RESULT_CREATE_WINDOW_FAILED = 16,
  RESULT_CREATE_THREAD_FAILED = 17,
  RESULT_STOCK_SHORTAGE = 18,
  RESULT_NOT_LOGGED_IN = 19,
  RESULT_UNSUPPORTED = 20,
  RESULT_HTTP_FAILED = 22,
  RESULT_INVALID_IDENTITY = 26,
  RESULT_INVALID_FORMAT = 27,
  RESULT_INVALID_METHOD = 29,
  RESULT_BAD_TASK_DATA = 30,
  RESULT_INVALID_OPERATION = 31,
  RESULT_ALREADY_RUNNING = 32,
  RESULT_CANCELLED = 34,
  RESULT_STEP_SKIPPED = 35,
  RESULT_FILE_ERROR = 36,
  RESULT_OPERATION_FAILED = 37,
  RESULT_EXPIRED = 38,
  RESULT_STOPPED = 39,
  RESULT_NO_STOCK = 40,
  RESULT_LOW_STOCK = 41,
  RESULT_PAY_SYSTEM_ERROR = 42,
  RESULT_INVALID_TRADE_ID = 43,
  RESULT_ORDER_PAID = 44,
  RESULT_ORDER_NUMBER_REUSED = 45,
  RESULT_BALANCE_LOW = 46,
  RESULT_NO_PAY_RIGHT = 47,
  RESULT_CARD_TYPE_UNSUPPORTED = 48,
  RESULT_ORDER_CLOSED = 49,
  RESULT_ORDER_REVOKED = 50,
  RESULT_BANK_ERROR = 51,
  RESULT_PAY_PASSWORD_NEEDED = 52,
  RESULT_AUTH_CODE_PARAM = 53,
  RESULT_AUTH_CODE_CHECK = 54,
  RESULT_QRCODE_EXPIRED = 55,
  RESULT_PAY_AGAIN = 56,
  RESULT_REFUND_TOO_HIGH = 57,
  RESULT_PAY_TOO_HIGH = 58,
  RESULT_AMOUNT_TOO_LARGE = 59,  // an order's total or a balance would pass what the till books
};

// Results of the state-by-event matrix's dispatch (not codes of the list above).
constexpr DWORD MATRIX_RESULT_OUT_OF_RANGE = static_cast<DWORD>(-1);
constexpr DWORD MATRIX_RESULT_NO_HANDLER = static_cast<DWORD>(-2);

// The last error of a thread: a code and a text of up to 1,023 characters.
constexpr int PELK_LAST_ERROR_CHARS = 1024;
struct tagLASTERROR {
  DWORD dwCode;
  wchar_t szText[PELK_LAST_ERROR_CHARS];
};

// Stores the calling thread's last error; the text is formatted like CString::Format.
void PELKSetLastError(DWORD dwCode, LPCWSTR lpszFormat, ...);
// The calling thread's last-error text (empty when it never set one); the code
// is written through pdwCode when given and a last error exists. The text stays
// valid until the same thread stores its next last error.
LPCWSTR PELKGetLastError(DWORD* pdwCode);
