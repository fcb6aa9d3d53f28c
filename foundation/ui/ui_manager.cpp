/*
 * Routes alerts from anywhere in the process to the most recently constructed manager, which the
 * constructor publishes through an atomic pointer. Without one, an alert is dropped.
 */
#include "foundation/ui/ui_manager.h"

#include <atomic>
#include <cstdarg>

#include "platform/win/format.h"

IMPLEMENT_DYNCREATE(CUIManager, CManager)

namespace {

std::atomic<CUIManager*> g_instance{nullptr};

// The longest alert text, in characters.
constexpr size_t kMaxAlertLength = 2046;

}  // namespace

CUIManager::CUIManager() { g_instance.store(this); }

CUIManager::~CUIManager() {
  CUIManager* self = this;
  // Clears the pointer only if it still names this object, so a newer manager stays in place.
  g_instance.compare_exchange_strong(self, nullptr);
}

void CUIManager::ShowFloatMsg(LPCWSTR, BOOL, BOOL) {}
void CUIManager::HideFloatMsg() {}

CUIManager* CUIManager::GetInstance() { return g_instance.load(); }

void CUIManager::AutoAlert(LPCWSTR lpszMsg) {
  if (CUIManager* manager = GetInstance()) manager->ShowFloatMsg(lpszMsg, TRUE, TRUE);
}

void PELKAutoAlert(LPCWSTR lpszFormat, ...) {
  wchar_t text[kMaxAlertLength + 2] = {};
  va_list args;
  va_start(args, lpszFormat);
  _vsnwprintf(text, kMaxAlertLength, lpszFormat, args);
  va_end(args);
  // _vsnwprintf adds no terminator when the text reaches the limit.
  text[kMaxAlertLength] = L'\0';
  CUIManager::AutoAlert(text);
}
