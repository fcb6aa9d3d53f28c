#include "foundation/framework/installation_id.h"

#include <mutex>

#include "foundation/framework/config_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/log/log_sink.h"

DWORD PelkInstallationId(CString& id) {
  id.Empty();
  CConfigManager* config = CConfigManager::GetInstance();
  if (config == nullptr) return RESULT_INTERNAL_ERROR;
  CQVIniFile* ini = config->GetConfig();
  // Threads asking at the first start make one identity, not one each.
  static std::mutex making;
  std::lock_guard<std::mutex> guard(making);
  id = ini->AfxGetStr(kInstallationKey, L"", kInstallationSection);
  if (!id.IsEmpty()) return RESULT_OK;
  CString made;
  PELKCreateGuid(made);
  // Read back: an identity that was not kept would change at the next start.
  if (made.IsEmpty() || !ini->SetStr(kInstallationKey, made, kInstallationSection) ||
      ini->AfxGetStr(kInstallationKey, L"", kInstallationSection) != made) {
    __LogOutputA('e', L"CConfigManager", config, "PelkInstallationId", __LINE__,
                 L"keep installation id fail:file=%s", config->GetConfigPath());
    return RESULT_FILE_ERROR;
  }
  __LogOutputA('i', L"CConfigManager", config, "PelkInstallationId", __LINE__, L"installation id made:%s",
               made.GetString());
  id = made;
  return RESULT_OK;
}
