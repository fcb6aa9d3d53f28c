// The update client library: asks an update server whether a newer build of
// the host program is published, downloads and verifies its installer, and
// hands the installation to the updater through "upc.ini". Texts are wide.
#pragma once

#include <cstdint>

#include "platform/win/types.h"

#if defined(__GNUC__)
#define UPC_API __attribute__((visibility("default")))
#else
#define UPC_API
#endif

#define UPC_EVENT_CHECKUPDATE 0
#define UPC_EVENT_DOWNLOADINSTALLER 1

// One event, valid during the callback; texts belong to the library.
typedef struct tagUPCEVENT {
  int32_t event;
  void* userData;
  // Check: 0 newer build, 1 description not downloaded, 2 current build is
  // the latest, 5 description unusable. Download: 0 done, 1 failed.
  int32_t result;
  union {
    uint32_t buildNumber;  // check
    LPCWSTR fileName;      // download
  };
  union {
    LPCWSTR version;  // check
    LPCWSTR path;     // download
  };
  LPCWSTR date;
  LPCWSTR description;
  LPCWSTR installerFile;
  LPCWSTR installerUrl;
  int32_t downloaded;
  LPCWSTR installerPath;
} UPCEVENT;

typedef struct tagUPCLATESTINFO {
  uint32_t buildNumber;
  LPCWSTR version;
  LPCWSTR date;
  LPCWSTR description;
  LPCWSTR installerFile;
  LPCWSTR installerUrl;
  int32_t downloaded;
  LPCWSTR installerPath;
} UPCLATESTINFO;

// Called on a worker thread of the file-transfer library; the result is ignored.
typedef int32_t (*UPCEventCallback)(UPCEVENT* event);

extern "C" {
UPC_API void UPCInit();
UPC_API void UPCSetWorkPath(LPCWSTR folder);
UPC_API void UPCSetDownloadDirPath(LPCWSTR folder);
UPC_API void UPCSetMaxRetry(int32_t count);
UPC_API void UPCSetTimeout(int32_t milliseconds);
UPC_API void UPCSetEventCallback(UPCEventCallback callback, void* userData);
UPC_API BOOL UPCSetApplicationName(LPCWSTR name);
UPC_API BOOL UPCSetMain(LPCWSTR main, LPCWSTR param, int32_t forceTerminate, int32_t isExecMain);
UPC_API BOOL UPCClearFiles();
UPC_API BOOL UPCAddFile(LPCWSTR name, LPCWSTR src, LPCWSTR dst);
UPC_API BOOL UPCClearTerminateProcess();
UPC_API BOOL UPCAddTerminateProcess(LPCWSTR name, LPCWSTR file, int32_t forceTerminate);
UPC_API BOOL UPCAddExec(LPCWSTR name, LPCWSTR file, LPCWSTR param);
UPC_API BOOL UPCReset();
UPC_API uint32_t UPCGetBuildNumber();
UPC_API void UPCSetBuildNumber(uint32_t buildNumber);
UPC_API void UPCGetLatestInfo(UPCLATESTINFO* info);
UPC_API LPWSTR UPCGetUpdateUrl(LPWSTR buffer, int32_t length);
UPC_API BOOL UPCCheckUpdate(LPCWSTR url);
UPC_API BOOL UPCDownloadInstaller();
UPC_API BOOL UPCInstall(BOOL silent);
}

// Exported under its C++ name.
UPC_API void UPCClearExecs();
