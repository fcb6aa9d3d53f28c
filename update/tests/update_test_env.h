// Shared pieces of the update tests: the client library loaded as a host
// loads it, its events, the HTTPS server, and real processes (the updater and
// stand-ins) started with their own environment and always reaped.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "testing/fake_cloud/fake_cloud.h"
#include "update/updcli.h"

namespace updtest {

// The client library from dlopen to dlclose: one load of a host.
class ClientLibrary {
 public:
  ClientLibrary();
  ~ClientLibrary();
  ClientLibrary(const ClientLibrary&) = delete;
  ClientLibrary& operator=(const ClientLibrary&) = delete;

  decltype(&UPCSetWorkPath) SetWorkPath;
  decltype(&UPCSetDownloadDirPath) SetDownloadDirPath;
  decltype(&UPCSetMaxRetry) SetMaxRetry;
  decltype(&UPCSetTimeout) SetTimeout;
  decltype(&UPCSetEventCallback) SetEventCallback;
  decltype(&UPCSetApplicationName) SetApplicationName;
  decltype(&UPCSetMain) SetMain;
  decltype(&UPCClearFiles) ClearFiles;
  decltype(&UPCAddFile) AddFile;
  decltype(&UPCClearTerminateProcess) ClearTerminateProcess;
  decltype(&UPCAddTerminateProcess) AddTerminateProcess;
  void (*ClearExecs)();
  decltype(&UPCAddExec) AddExec;
  decltype(&UPCReset) Reset;
  decltype(&UPCGetBuildNumber) GetBuildNumber;
  decltype(&UPCSetBuildNumber) SetBuildNumber;
  decltype(&UPCGetLatestInfo) GetLatestInfo;
  decltype(&UPCGetUpdateUrl) GetUpdateUrl;
  decltype(&UPCCheckUpdate) CheckUpdate;
  decltype(&UPCDownloadInstaller) DownloadInstaller;
  decltype(&UPCInstall) Install;

 private:
  void* handle_;
};

// One event as the callback saw it, texts copied.
struct Event {
  int event = -1;
  int result = -1;
  void* userData = nullptr;
  uint32_t buildNumber = 0;
  std::wstring version, date, description, installerFile, installerUrl, installerPath;  // check
  int downloaded = -1;
  std::wstring fileName, path;  // download
  bool nullTexts = true;        // every text pointer after the result was null
};

// Collects events from the library's callback.
void InstallEventSink(ClientLibrary& lib, void* userData);
// The next event, or nullopt after ms.
std::optional<Event> NextEvent(int ms);
void ClearEvents();

// The test's HTTPS server, trusted by the library through PELK_CA_FILE.
pelk::testing::FakeCloud& Cloud();

// A running process started by the test.
struct Child {
  pid_t pid = -1;
};
// Starts program with args and the test's environment plus extra
// ("NAME=value"), in folder cwd when given.
Child Start(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::string>& extraEnv = {}, const std::string& cwd = {});
// Waits for the child; the raw wait status, or nullopt after ms (the child
// is then killed and reaped).
std::optional<int> Wait(Child& child, int ms);
// Kills (when still running) and reaps.
void Reap(Child& child);

// Copies a file, keeping it executable; false on failure.
bool CopyProgram(const std::string& from, const std::string& to);

// SHA-256 of bytes as lower-case hex.
std::string Sha256Hex(const std::string& bytes);

}  // namespace updtest
