// The UI manager's part in updating the till: the update client's set-up and
// the update check.
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_log.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/result_codes.h"

namespace {

constexpr wchar_t kTag[] = L"CMyUIManager";
constexpr wchar_t kApplicationName[] = L"澄溪云收银台客户端";
// The updater finds the running till by its executable's base name; the
// program file has no extension here.
constexpr wchar_t kMainProgram[] = L"pelkcashier";

}  // namespace

void CMyUIManager::InitUpdateClient() {
  UPCInit();
  UPCSetEventCallback(&CMyUIManager::UPCEventCallback, this);
  UPCSetApplicationName(kApplicationName);
  UPCSetMain(kMainProgram, nullptr, 1, 0);
}

DWORD CMyUIManager::CheckUpdate(::UPCEventCallback callback, void* userData) {
  UI_LOG('i', kTag, "CMyUIManager::CheckUpdate", L"builder number=%d", static_cast<int>(kBuildNumber));
  UPCSetBuildNumber(kBuildNumber);
  if (callback != nullptr) {
    UPCSetEventCallback(callback, userData);
  } else {
    UPCSetEventCallback(&CMyUIManager::UPCEventCallback, this);
  }
  CConfigManager* config = CConfigManager::GetInstance();
  const CString url = config != nullptr ? config->GetStr(INI_UPDATE_CASHIER_URL) : CString();
  UI_LOG('i', kTag, "CMyUIManager::CheckUpdate", L"update url=%s", url.GetString());
  // The outcome arrives through the callback; a check that could not even start is reported.
  if (!UPCCheckUpdate(url)) {
    UI_LOG('e', kTag, "CMyUIManager::CheckUpdate", L"update check not started:url=%s", url.GetString());
    return RESULT_OPERATION_FAILED;
  }
  return RESULT_OK;
}
