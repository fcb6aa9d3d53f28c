// Unique business numbers, GUID texts, random numbers and plain number texts.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// Type codes of the 16-digit unique numbers.
#define PELK_NUMBER_ORDER 10
#define PELK_NUMBER_PAYMENT 20
#define PELK_NUMBER_CARD 40
#define PELK_NUMBER_USER 90

// A unique number is 16 digits: the type ("%02d"), the local date ("%y%m%d"), the
// seconds since local midnight ("%05d") and a random part 000-998 ("%03d"). The
// random part never repeats within one second of one process.
class CNumberUtil {
 public:
  CNumberUtil() = default;

  // The value argument (callers pass the business id) is not used.
  static LPCTSTR CreateUniqueNumber(CString& result, DWORD value, int type);
  // The buffer holds at least 17 characters.
  static LPWSTR CreateUniqueNumber(LPWSTR buffer, DWORD value, int type);

  // 1 when parsed; 0 for a text shorter than 16 characters (the object stays as it was).
  int ParseNumber(LPCTSTR number);
  BOOL IsOrderNumber() const { return m_nType == PELK_NUMBER_ORDER; }
  BOOL IsUserNumber() const { return m_nType == PELK_NUMBER_USER; }
  BOOL IsCardNumber() const { return m_nType == PELK_NUMBER_CARD; }

  CString m_strNumber;
  int m_nType = 0;
  CString m_strRandom;
};

// 32 hexadecimal digits: "%08X%04X%04x" then eight "%02X". The text form leaves
// result as it was when no GUID can be made; the buffer form (33 characters) then gives "0".
LPCTSTR PELKCreateGuid(CString& result);
LPWSTR PELKCreateGuid(LPWSTR buffer);

// Plain number texts; a null format uses the type's default ("%d", "%u",
// "%I64d", "%I64u", "%f"), formatted with the Windows rules.
LPCTSTR PELKFormat(int value, CString& result, LPCTSTR format = nullptr);
LPCTSTR PELKFormat(UINT value, CString& result, LPCTSTR format = nullptr);
LPCTSTR PELKFormat(INT64 value, CString& result, LPCTSTR format = nullptr);
LPCTSTR PELKFormat(UINT64 value, CString& result, LPCTSTR format = nullptr);
LPCTSTR PELKFormat(float value, CString& result, LPCTSTR format = nullptr);
CString PELKIntToString(int value);

// The clock unique numbers are stamped with (tests fix it); null restores the system clock.
typedef INT64 (*PELK_NUMBER_CLOCK)();
void PELKSetNumberClock(PELK_NUMBER_CLOCK clock);

// A number from low up to, not including, high (low when the range is empty),
// from a generator seeded once from the system's entropy.
int PELKRand(int low, int high);
