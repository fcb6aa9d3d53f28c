// The update client behind the UPC exports: the host's build, what the last
// check found, the installer download and the hand-over to the updater.
#pragma once

#include <mutex>
#include <string>

#include "platform/win/cstring.h"
#include "transfer/qvft/qvft.h"
#include "update/config_manager.h"
#include "update/updcli.h"

namespace upc {

class CUpdateClient {
 public:
  // The description's size limit: release notes fit beside the digest.
  static constexpr size_t kMaxDescription = 64 * 1024;

  // Points the state file at the program folder, loads the state and starts
  // the file-transfer library.
  CUpdateClient();
  virtual ~CUpdateClient();
  CUpdateClient(const CUpdateClient&) = delete;
  CUpdateClient& operator=(const CUpdateClient&) = delete;

  static CUpdateClient* GetInstance();

  // The state file and its lists, under the client's lock.
  template <class F>
  auto WithConfig(F&& f) {
    std::lock_guard<std::mutex> lock(m_lock);
    return f(m_config);
  }

  void SetEventCallback(UPCEventCallback callback, void* userData);
  UINT GetBuildNumber();
  void SetBuildNumber(UINT buildNumber);
  void GetLatestInfo(UPCLATESTINFO* info);
  LPWSTR GetUpdateUrl(LPWSTR buffer, int length);
  // Clears the job: main program, lists and install state.
  BOOL Reset();

  BOOL CheckUpdate(LPCWSTR url);
  BOOL DownloadInstaller();
  BOOL Install(BOOL silent);

 private:
  // What a description gives; fields it lacks keep the client's values.
  struct Latest {
    UINT buildNumber = 0;
    CString version, date, description, installerFile, installerUrl, sha256;
  };

  static int32_t OnCheckEvent(WQEVENT* event);
  static int32_t OnInstallerEvent(WQEVENT* event);
  void OnCheckData(WQEVENT* event);
  void OnEndCheckUpdate(WQEVENT* event);
  void OnEndDownloadInstaller(WQEVENT* event);
  // 0 parsed, 5 not usable (the log says why).
  int ParserUpdateXml(const CString& text, Latest* latest);
  void LoadState();
  void ClearInstallStateLocked();
  // Claims the one transfer slot; false (logged) when a task runs.
  bool BeginTaskLocked();
  void Notify(UPCEVENT* event);

  std::mutex m_lock;
  CConfigManager m_config{L"upc"};
  UINT m_nCurrentBuild = 0;
  CString m_csCurrentVersion;
  UINT m_nLatestBuild = 0;
  CString m_csLatestVersion, m_csLatestDate, m_csDescription;
  CString m_csUpdateUrl;
  BOOL m_bDownloaded = FALSE;
  CString m_csInstallerFile, m_csInstallerUrl, m_csInstallerPath;
  CString m_csInstallerSha256;  // empty: the description gave none
  UPCEventCallback m_pfnCallback = nullptr;
  void* m_pUserData = nullptr;
  bool m_bTaskRunning = false;
  std::string m_description;  // as received, UTF-8
  bool m_bDescriptionTooLong = false;
};

}  // namespace upc
