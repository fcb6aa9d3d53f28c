// Settings by PELK_SETTING row (never bound to a cashier) and by
// CASHIER_SETTING row (bound to the cashier, never to a business), with
// each row's default.
#include <cwchar>

#include "data/data_log.h"
#include "data/data_manager.h"
#include "data/settings.h"
#include "foundation/framework/result_codes.h"

namespace {

// The row of a settings table; null (logged as this accessor's error) when
// the index is outside the table.
const SETTING_ITEM* RowOf(const SETTING_ITEM* table, int count, int index, const void* self, LPCSTR method) {
  // The casts fold both bounds into one test: index -1 becomes 4294967295 as unsigned and fails
  // it, just as index == count does.
  if (static_cast<unsigned>(index) < static_cast<unsigned>(count)) return &table[index];
  // The caller's method name is passed in so the entry names the accessor that was asked, while
  // __LINE__ stays the line here.
  __LogOutputA('e', L"CDataManager", self, method, __LINE__, L"invalid setting=%d", index);
  return nullptr;
}

const SETTING_ITEM* BusinessRow(int index, const void* self, LPCSTR method) {
  return RowOf(g_pelkSettings, SETTING_COUNT, index, self, method);
}

const SETTING_ITEM* CashierRow(int index, const void* self, LPCSTR method) {
  return RowOf(g_cashierSettings, CASHIER_SETTING_COUNT, index, self, method);
}

// Cashier settings are bound to a cashier: id 0 is refused (logged).
bool HasCashier(UINT cid, const void* self, LPCSTR method) {
  if (cid != 0) return true;
  __LogOutputA('e', L"CDataManager", self, method, __LINE__, L"invalid cid");
  return false;
}

}  // namespace

// An index outside the table gives 0. Otherwise the row's defNumber is returned only when the read
// fails or finds no row; a stored text that is no number reads as 0 through wcstol, not as the
// default.
LONG CDataManager::GetSettingLong(const UINT* bid, int index) {
  const SETTING_ITEM* item = BusinessRow(index, this, "CDataManager::GetSettingLong");
  return item ? GetSettingLong(bid, nullptr, item->section, item->key, item->defNumber) : 0;
}

DWORD CDataManager::SetSettingLong(const UINT* bid, int index, LONG value) {
  const SETTING_ITEM* item = BusinessRow(index, this, "CDataManager::SetSettingLong");
  return item ? SetSettingLong(bid, nullptr, item->section, item->key, value) : RESULT_INVALID_PARAM;
}

// The returned pointer is value's own buffer, so it lasts only as long as value is alive and
// unchanged. With an index outside the table, value keeps what the caller put in it.
LPCTSTR CDataManager::GetSettingStr(const UINT* bid, int index, CString& value) {
  const SETTING_ITEM* item = BusinessRow(index, this, "CDataManager::GetSettingStr");
  if (!item) return value;
  // The default goes in first because the read by section and key replaces value only when it
  // finds a pelkSetting row; without one, this text is the answer.
  value = item->defText;
  return GetSettingStr(bid, nullptr, item->section, item->key, value);
}

DWORD CDataManager::SetSettingStr(const UINT* bid, int index, LPCTSTR value) {
  const SETTING_ITEM* item = BusinessRow(index, this, "CDataManager::SetSettingStr");
  return item ? SetSettingStr(bid, nullptr, item->section, item->key, value) : RESULT_INVALID_PARAM;
}

// Floats have no column form of their own: they are kept as text, so the default comes from
// defText, not defNumber, and stored and default text are parsed alike. Text that does not start
// with a number gives 0.
float CDataManager::GetSettingFloat(const UINT* bid, int index) {
  const SETTING_ITEM* item = BusinessRow(index, this, "CDataManager::GetSettingFloat");
  if (!item) return 0.0f;
  CString value(item->defText);
  GetSettingStr(bid, nullptr, item->section, item->key, value);
  return static_cast<float>(wcstod(value.GetString(), nullptr));
}

DWORD CDataManager::SetSettingFloat(const UINT* bid, int index, float value) {
  const SETTING_ITEM* item = BusinessRow(index, this, "CDataManager::SetSettingFloat");
  if (!item) return RESULT_INVALID_PARAM;
  CString text;
  // %f writes six decimals: 0.5 is stored as "0.500000", while 0.0000001 becomes "0.000000" and
  // reads back as 0.
  text.Format(L"%f", static_cast<double>(value));
  return SetSettingStr(bid, nullptr, item->section, item->key, text);
}

// The row is looked up before the cashier is checked, so that cid 0 can still be answered with the
// row's default; only a bad index gives 0.
LONG CDataManager::GetCashierSettingLong(UINT cid, int index) {
  const SETTING_ITEM* item = CashierRow(index, this, "CDataManager::GetCashierSettingLong");
  if (!item) return 0;
  if (!HasCashier(cid, this, "CDataManager::GetCashierSettingLong")) return item->defNumber;
  // The null business leaves bid out of the lookup, and &cid points at this call's parameter,
  // which outlives the read.
  return GetSettingLong(nullptr, &cid, item->section, item->key, item->defNumber);
}

// Either refusal gives the same code and writes nothing; with both arguments bad, only the cashier
// is logged, being checked first.
DWORD CDataManager::SetCashierSettingLong(UINT cid, int index, LONG value) {
  if (!HasCashier(cid, this, "CDataManager::SetCashierSettingLong")) return RESULT_INVALID_PARAM;
  const SETTING_ITEM* item = CashierRow(index, this, "CDataManager::SetCashierSettingLong");
  return item ? SetSettingLong(nullptr, &cid, item->section, item->key, value) : RESULT_INVALID_PARAM;
}

// Cid 0 returns null and leaves value untouched, unlike the business accessor, which returns
// value's buffer on every path: callers must test the pointer before using it. A bad index returns
// value as it was passed.
LPCTSTR CDataManager::GetCashierSettingStr(UINT cid, int index, CString& value) {
  if (!HasCashier(cid, this, "CDataManager::GetCashierSettingStr")) return nullptr;
  const SETTING_ITEM* item = CashierRow(index, this, "CDataManager::GetCashierSettingStr");
  if (!item) return value;
  // Set before the read for the same reason as in GetSettingStr: a missing row leaves it standing.
  value = item->defText;
  return GetSettingStr(nullptr, &cid, item->section, item->key, value);
}

DWORD CDataManager::SetCashierSettingStr(UINT cid, int index, LPCTSTR value) {
  if (!HasCashier(cid, this, "CDataManager::SetCashierSettingStr")) return RESULT_INVALID_PARAM;
  const SETTING_ITEM* item = CashierRow(index, this, "CDataManager::SetCashierSettingStr");
  return item ? SetSettingStr(nullptr, &cid, item->section, item->key, value) : RESULT_INVALID_PARAM;
}
