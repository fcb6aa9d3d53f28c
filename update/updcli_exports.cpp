// The UPC exports over the process's one update client, which lives from the
// library's load to its unload.
#include "foundation/log/qvlog.h"
#include "platform/win/codepage.h"
#include "transfer/qvft/qvft.h"
#include "update/update_client.h"
#include "update/updcli.h"

namespace {

upc::CUpdateClient g_client;

// Declares a local named log_ that lives until the export returns, so use it once per scope and
// give no other local that name.
#define EXPORT_LOG(name) CMethodLog log_('i', L"upc", L"updcli", nullptr, name, __LINE__, L"")

// A null text becomes an empty string, so the transfer library gets a valid pointer.
std::string Utf8(LPCWSTR text) { return win::ToUtf8(text ? text : L""); }

}  // namespace

// Nothing is left to set up, as g_client is constructed on load. The definitions from here on take
// their C linkage from the declarations in updcli.h; changing a parameter list only here would
// create a C++ overload instead of the declared export.
void UPCInit() {}

void UPCSetWorkPath(LPCWSTR folder) {
  EXPORT_LOG("UPCSetWorkPath");
  g_client.WithConfig([&](upc::CConfigManager& c) { c.SetWorkPath(folder); });
  // The temporary UTF-8 string lives only until this call returns.
  wqSetWorkPath(Utf8(folder).c_str());
}

void UPCSetDownloadDirPath(LPCWSTR folder) {
  EXPORT_LOG("UPCSetDownloadDirPath");
  __LogOutputT('i', L"upc", L"updcli", nullptr, "UPCSetDownloadDirPath", __LINE__, L"pszFolderPaht=%s",
               folder ? folder : L"");
  g_client.WithConfig([&](upc::CConfigManager& c) { c.SetDownloadPath(folder); });
  // Sets the same transfer library path as UPCSetWorkPath, so whichever of the two exports is
  // called last decides it.
  wqSetWorkPath(Utf8(folder).c_str());
}

// Goes straight to the transfer library, as the timeout does, and leaves g_client and its
// configuration untouched.
void UPCSetMaxRetry(int32_t count) { wqSetDefaultMaxRetry(count); }

void UPCSetTimeout(int32_t milliseconds) { wqSetDefaultTimeout(milliseconds); }

// Events arrive on a worker thread, so whatever userData points to must be usable there and
// outlive the last event.
void UPCSetEventCallback(UPCEventCallback callback, void* userData) {
  EXPORT_LOG("UPCSetEventCallback");
  g_client.SetEventCallback(callback, userData);
}

BOOL UPCSetApplicationName(LPCWSTR name) {
  EXPORT_LOG("UPCSetApplicationName");
  return g_client.WithConfig([&](upc::CConfigManager& c) { return c.SetStr(upc::UPC_SYS_APPN, name); });
}

// Stores the main program and also lists it for termination, with main serving as both name and
// file. The result is that of AddTerminateProcess alone; the three settings before it do not
// affect it.
BOOL UPCSetMain(LPCWSTR main, LPCWSTR param, int32_t forceTerminate, int32_t isExecMain) {
  EXPORT_LOG("UPCSetMain");
  return g_client.WithConfig([&](upc::CConfigManager& c) {
    c.SetStr(upc::UPC_SYS_MAIN, main);
    c.SetStr(upc::UPC_SYS_PARAM, param);
    // Reduces the flag to 0 or 1, so 5 is stored as 1, while forceTerminate is passed on
    // unchanged.
    c.SetInt(upc::UPC_SYS_ISEXECMAIN, isExecMain != 0);
    return c.AddTerminateProcess(main, main, forceTerminate);
  });
}

BOOL UPCClearFiles() {
  EXPORT_LOG("UPCClearFiles");
  return g_client.WithConfig([](upc::CConfigManager& c) {
    // The clear must come before the write, which then puts out the emptied list and supplies the
    // result.
    c.ClearFiles();
    return c.WriteFiles();
  });
}

BOOL UPCAddFile(LPCWSTR name, LPCWSTR src, LPCWSTR dst) {
  EXPORT_LOG("UPCAddFile");
  return g_client.WithConfig([&](upc::CConfigManager& c) { return c.AddFile(name, src, dst); });
}

// UPCSetMain adds its entry through the same AddTerminateProcess, so clear first and set the main
// program afterwards.
BOOL UPCClearTerminateProcess() {
  EXPORT_LOG("UPCClearTerminateProcess");
  return g_client.WithConfig([](upc::CConfigManager& c) {
    c.ClearTerminateProcess();
    return c.WriteTerminateProcess();
  });
}

BOOL UPCAddTerminateProcess(LPCWSTR name, LPCWSTR file, int32_t forceTerminate) {
  EXPORT_LOG("UPCAddTerminateProcess");
  return g_client.WithConfig(
      [&](upc::CConfigManager& c) { return c.AddTerminateProcess(name, file, forceTerminate); });
}

void UPCClearExecs() {
  EXPORT_LOG("UPCClearExecs");
  g_client.WithConfig([](upc::CConfigManager& c) {
    c.ClearExecs();
    // The export returns void, so the outcome of this write does not reach the caller.
    c.WriteExecs();
  });
}

BOOL UPCAddExec(LPCWSTR name, LPCWSTR file, LPCWSTR param) {
  EXPORT_LOG("UPCAddExec");
  return g_client.WithConfig([&](upc::CConfigManager& c) { return c.AddExec(name, file, param); });
}

BOOL UPCReset() {
  EXPORT_LOG("UPCReset");
  return g_client.Reset();
}

uint32_t UPCGetBuildNumber() { return g_client.GetBuildNumber(); }

void UPCSetBuildNumber(uint32_t buildNumber) {
  EXPORT_LOG("UPCSetBuildNumber");
  g_client.SetBuildNumber(buildNumber);
}

void UPCGetLatestInfo(UPCLATESTINFO* info) {
  EXPORT_LOG("UPCGetLatestInfo");
  g_client.GetLatestInfo(info);
}

LPWSTR UPCGetUpdateUrl(LPWSTR buffer, int32_t length) { return g_client.GetUpdateUrl(buffer, length); }

BOOL UPCCheckUpdate(LPCWSTR url) {
  // Spelled out because EXPORT_LOG takes no message arguments. A null url is logged as empty text
  // but reaches the client as null.
  CMethodLog log_('i', L"upc", L"updcli", nullptr, "UPCCheckUpdate", __LINE__, L"url=%s", url ? url : L"");
  return g_client.CheckUpdate(url);
}

BOOL UPCDownloadInstaller() {
  EXPORT_LOG("UPCDownloadInstaller");
  return g_client.DownloadInstaller();
}

BOOL UPCInstall(BOOL silent) {
  EXPORT_LOG("UPCInstall");
  return g_client.Install(silent);
}
