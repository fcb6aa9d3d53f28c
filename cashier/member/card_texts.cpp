/*
 * Formats a card's use count and its period of use from the stored numbers.
 */
#include "cashier/member/card_texts.h"

#include <ctime>

namespace {

CString LocalDay(LONGLONG when) {
  const time_t t = static_cast<time_t>(when);
  struct tm local {};
  wchar_t buffer[32] = {};
  // A time that cannot be converted gives an empty day, and the dash is still printed.
  if (localtime_r(&t, &local) == nullptr || wcsftime(buffer, 32, L"%Y/%m/%d", &local) == 0) return CString();
  return CString(buffer);
}

}  // namespace

CString PelkCardUseCount(const CCustomerCard& card) {
  CString text;
  // A repeat count of 0 is shown as 1, so an unused card reads "0/1".
  text.Format(L"%d/%d", card.ccConsumeCount, card.ccRepeatCount < 1 ? 1 : card.ccRepeatCount);
  return text;
}

CString PelkCardDuration(const CCustomerCard& card) {
  CString text;
  text.Format(L"%s - %s", LocalDay(card.ccBeginTime).GetString(), LocalDay(card.ccEndTime).GetString());
  return text;
}
