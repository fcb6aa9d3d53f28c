/*
 * Keeps the update state in members and in the state file, and carries an update from check to
 * installation. CheckUpdate downloads a description into memory, its end event parses and stores
 * it, DownloadInstaller fetches the file it names, and Install hands the job to the separate
 * updater program. The downloads report back through static callbacks that forward to the object
 * passed as user data. One mutex guards the members, a flag admits a single download at a time,
 * and the application's callback is called with the mutex released.
 */
#include "update/update_client.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <cwctype>

#include "foundation/log/qvlog.h"
#include "platform/win/codepage.h"
#include "platform/win/files.h"
#include "platform/win/module.h"
#include "platform/win/path_encoding.h"
#include "platform/win/shell.h"
#include "platform/win/tchar.h"
#include "platform/xml/markup.h"
#include "update/installer_check.h"

namespace upc {
namespace {

CUpdateClient* g_client = nullptr;

// Uses this, so it works only in non-static members; the static event callbacks forward to members
// that can log.
#define UPC_LOG(level, fn, ...) __LogOutputT(level, L"upc", L"CUpdateClient", this, fn, __LINE__, __VA_ARGS__)

bool IsHttps(LPCWSTR url) { return url != nullptr && _wcsnicmp(url, L"https://", 8) == 0; }

std::string Utf8(const CString& s) { return win::ToUtf8(s.GetString()); }

// Quotes one argument so the Windows splitting rules give it back unchanged.
CString QuoteArgument(const CString& arg) {
  // Backslashes are held back until the next character shows whether they need escaping. Before a
  // quote they are doubled and one more escapes the quote: a\"b becomes "a\\\"b". Before any other
  // character they stay as they are.
  CString out = L"\"";
  int backslashes = 0;
  for (int i = 0; i < arg.GetLength(); ++i) {
    const wchar_t c = arg[i];
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') {
      out += CString(L'\\', backslashes * 2 + 1);
    } else if (backslashes > 0) {
      out += CString(L'\\', backslashes);
    }
    backslashes = 0;
    out += c;
  }
  out += CString(L'\\', backslashes * 2);
  out += L'"';
  return out;
}

}  // namespace

CUpdateClient::CUpdateClient() {
  g_client = this;
  // LoadState reads through m_config, so the folder has to be set first.
  m_config.SetWorkPath(win::GetProgramFolder().c_str());
  LoadState();
  wqInitialize(nullptr);
}

CUpdateClient::~CUpdateClient() {
  wqCleanup();
  // The newest instance owns the global pointer; an older one destroyed later must not clear it.
  if (g_client == this) g_client = nullptr;
}

// Creates nothing: the result is nullptr before the first client is constructed and after the
// registered one is destroyed.
CUpdateClient* CUpdateClient::GetInstance() { return g_client; }

void CUpdateClient::LoadState() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_nCurrentBuild = static_cast<UINT>(m_config.GetInt(UPC_SYS_BUILDNUMBER));
  m_csCurrentVersion = m_config.GetStr(UPC_SYS_VERSION);
  m_nLatestBuild = static_cast<UINT>(m_config.GetInt(UPC_LATEST_BUILDNUMBER));
  m_csLatestVersion = m_config.GetStr(UPC_LATEST_VERSION);
  m_csLatestDate = m_config.GetStr(UPC_LATEST_DATE);
  m_csUpdateUrl = m_config.GetStr(UPC_LATEST_UPDATEURL);
  m_bDownloaded = m_config.GetInt(UPC_INSTALL_ISDOWNLOAD) != 0;
  m_csInstallerFile = m_config.GetStr(UPC_INSTALL_FILENAME);
  m_csInstallerUrl = m_config.GetStr(UPC_INSTALL_URL);
  m_csInstallerPath = m_config.GetStr(UPC_INSTALL_PATH);
  m_csInstallerSha256 = m_config.GetStr(UPC_INSTALL_SHA256);
  // Equal numbers mean the known latest build is already in place, so a remembered installer is a
  // leftover. This runs after all the loads, which would otherwise fill the cleared members again.
  if (m_nCurrentBuild == m_nLatestBuild) ClearInstallStateLocked();
}

// The caller holds m_lock. Members and state file are cleared together so that a restart does not
// bring the installer back. The latest build, version and date stay, and a downloaded file is not
// deleted.
void CUpdateClient::ClearInstallStateLocked() {
  m_bDownloaded = FALSE;
  m_csInstallerPath.Empty();
  m_csInstallerFile.Empty();
  m_csInstallerUrl.Empty();
  m_csInstallerSha256.Empty();
  m_config.SetBool(UPC_INSTALL_ISDOWNLOAD, FALSE);
  m_config.SetStr(UPC_INSTALL_PATH, L"");
  m_config.SetStr(UPC_INSTALL_URL, L"");
  m_config.SetStr(UPC_INSTALL_FILENAME, L"");
  m_config.SetStr(UPC_INSTALL_SHA256, L"");
}

void CUpdateClient::SetEventCallback(UPCEventCallback callback, void* userData) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_pfnCallback = callback;
  m_pUserData = userData;
}

UINT CUpdateClient::GetBuildNumber() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_nCurrentBuild;
}

void CUpdateClient::SetBuildNumber(UINT buildNumber) {
  std::lock_guard<std::mutex> lock(m_lock);
  UPC_LOG('i', "CUpdateClient::SetBuildNumber", L"build number=%u", buildNumber);
  m_nCurrentBuild = buildNumber;
  m_config.SetInt(UPC_SYS_BUILDNUMBER, static_cast<int>(buildNumber));
  if (buildNumber == m_nLatestBuild) ClearInstallStateLocked();
}

// Copies everything under one lock, so the fields belong together even while a check is ending on
// another thread.
void CUpdateClient::GetLatestInfo(UPCLATESTINFO* info) {
  if (info == nullptr) return;
  std::lock_guard<std::mutex> lock(m_lock);
  info->buildNumber = m_nLatestBuild;
  info->version = m_csLatestVersion;
  info->date = m_csLatestDate;
  info->description = m_csDescription;
  info->installerFile = m_csInstallerFile;
  info->installerUrl = m_csInstallerUrl;
  info->downloaded = m_bDownloaded;
  info->installerPath = m_csInstallerPath;
}

// The copy is always terminated: at most length - 1 characters.
LPWSTR CUpdateClient::GetUpdateUrl(LPWSTR buffer, int length) {
  if (buffer == nullptr || length <= 0) return nullptr;
  std::lock_guard<std::mutex> lock(m_lock);
  // One place is kept for the terminator: with length 5, a longer URL yields its first 4
  // characters.
  const int n = std::min(m_csUpdateUrl.GetLength(), length - 1);
  wmemcpy(buffer, m_csUpdateUrl.GetString(), static_cast<size_t>(n));
  buffer[n] = L'\0';
  return buffer;
}

// Empties the three job lists, writing each one after it is cleared, and forgets the installer.
// Build numbers, versions and the update URL are kept, and a running download is not stopped. The
// return value is that of the last write.
BOOL CUpdateClient::Reset() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_config.SetInt(UPC_SYS_ISUP, 0);
  m_config.SetStr(UPC_SYS_MAIN, L"");
  m_config.SetStr(UPC_SYS_PARAM, L"");
  m_config.ClearTerminateProcess();
  m_config.WriteTerminateProcess();
  m_config.ClearFiles();
  m_config.WriteFiles();
  m_config.ClearExecs();
  const BOOL result = m_config.WriteExecs();
  ClearInstallStateLocked();
  return result;
}

// The caller holds m_lock, which makes test and set one step. After true, the flag must be cleared
// again: by the end event, or by the caller itself if the download does not start.
bool CUpdateClient::BeginTaskLocked() {
  if (m_bTaskRunning) {
    UPC_LOG('e', "CUpdateClient::BeginTask", L"update task already running");
    return false;
  }
  m_bTaskRunning = true;
  return true;
}

// Call without m_lock held. The callback is copied under the lock and run outside it, so it may
// call back into the client, for instance to start the download, without deadlocking on the
// non-recursive mutex.
void CUpdateClient::Notify(UPCEVENT* event) {
  UPCEventCallback callback = nullptr;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    callback = m_pfnCallback;
    event->userData = m_pUserData;
  }
  if (callback != nullptr) callback(event);
}

// TRUE means only that the download has started; the outcome arrives later as
// UPC_EVENT_CHECKUPDATE. On FALSE no event follows from this call.
BOOL CUpdateClient::CheckUpdate(LPCWSTR url) {
  if (url == nullptr || *url == L'\0') {
    UPC_LOG('e', "CUpdateClient::CheckUpdate", L"url is empty");
    return FALSE;
  }
  if (!IsHttps(url)) {
    UPC_LOG('e', "CUpdateClient::CheckUpdate", L"url is not https");
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(m_lock);
  if (!BeginTaskLocked()) return FALSE;
  m_csUpdateUrl = url;
  m_config.SetStr(UPC_LATEST_UPDATEURL, url);
  // Cleared only once the task is ours, since a running check would still be filling this buffer.
  m_description.clear();
  m_bDescriptionTooLong = false;
  char id[129] = {};
  wqCreateId(id);
  // m_lock is still held here and the event handlers take it too, so events must come on another
  // thread; they wait until this method returns.
  const int32_t rc =
      wqHttpDownloadData(id, Utf8(m_csUpdateUrl).c_str(), 0, &CUpdateClient::OnCheckEvent, this);
  if (rc != 0) {
    UPC_LOG('e', "CUpdateClient::CheckUpdate", L"download update info fail=%d", rc);
    m_bTaskRunning = false;
    return FALSE;
  }
  return TRUE;
}

int32_t CUpdateClient::OnCheckEvent(WQEVENT* event) {
  auto* self = static_cast<CUpdateClient*>(event->userData);
  if (event->event == WQ_EVENT_DATA) {
    self->OnCheckData(event);
    return 1;
  }
  if (event->event == WQ_EVENT_END_DOWNLOAD) {
    self->OnEndCheckUpdate(event);
    return 0;
  }
  return 0;
}

void CUpdateClient::OnCheckData(WQEVENT* event) {
  std::lock_guard<std::mutex> lock(m_lock);
  const auto& d = event->u.data;
  // The whole block is reported as handled even when it is dropped for size; the end event then
  // turns the flag into result 5.
  event->u.data.handled = d.length;
  const auto offset = static_cast<uint64_t>(d.currentSize);
  if (offset + d.length > kMaxDescription) {
    m_bDescriptionTooLong = true;
    return;
  }
  // Blocks are placed by offset: 1000 bytes at offset 4096 grow the buffer to 5096 and fill its
  // tail.
  if (m_description.size() < offset + d.length) m_description.resize(offset + d.length);
  std::memcpy(m_description.data() + offset, d.data, d.length);
}

// Result 0 means a newer build, 1 a failed download, 2 nothing newer and 5 an unusable
// description. A failed download reports no further fields; the other results carry the values now
// held, which after a 5 are those from before this check.
void CUpdateClient::OnEndCheckUpdate(WQEVENT* event) {
  const auto& end = event->u.end;
  UPC_LOG('i', "CUpdateClient::OnEndCheckUpdate", L"result=%d,msg=%s", static_cast<int>(end.result),
          win::FromUtf8(end.error ? end.error : "").c_str());
  UPCEVENT e{};
  e.event = UPC_EVENT_CHECKUPDATE;
  CString version, date, description, file, url, path;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bTaskRunning = false;
    // Parsing fills this local, and the members change only on success, so a rejected description
    // leaves no half-updated state.
    Latest latest;
    if (end.result != 0) {
      e.result = 1;
    } else if (m_bDescriptionTooLong) {
      UPC_LOG('e', "CUpdateClient::OnEndCheckUpdate", L"xml content too long");
      e.result = 5;
    } else if (std::strlen(m_description.c_str()) == 0) {
      UPC_LOG('e', "CUpdateClient::OnEndCheckUpdate", L"xml content is empty");
      e.result = 5;
    } else {
      const CString text = win::FromUtf8(m_description.c_str()).c_str();
      UPC_LOG('i', "CUpdateClient::OnEndCheckUpdate", L"download update info=%s", text.GetString());
      e.result = ParserUpdateXml(text, &latest);
    }
    if (e.result == 0) {
      m_nLatestBuild = latest.buildNumber;
      m_csLatestVersion = latest.version;
      m_csLatestDate = latest.date;
      m_csDescription = latest.description;
      m_csInstallerFile = latest.installerFile;
      m_csInstallerUrl = latest.installerUrl;
      m_csInstallerSha256 = latest.sha256;
      // With current build 100, a latest of 101 is saved and 100 gives result 2. A newer build
      // also drops any earlier download, which may belong to another build. Without one the
      // members are updated but the state file is not.
      if (m_nLatestBuild > m_nCurrentBuild) {
        m_bDownloaded = FALSE;
        m_csInstallerPath.Empty();
        m_config.SetInt(UPC_LATEST_BUILDNUMBER, static_cast<int>(m_nLatestBuild));
        m_config.SetStr(UPC_LATEST_VERSION, m_csLatestVersion);
        m_config.SetStr(UPC_LATEST_DATE, m_csLatestDate);
        m_config.SetStr(UPC_INSTALL_FILENAME, m_csInstallerFile);
        m_config.SetStr(UPC_INSTALL_URL, m_csInstallerUrl);
        m_config.SetStr(UPC_INSTALL_PATH, L"");
        m_config.SetBool(UPC_INSTALL_ISDOWNLOAD, FALSE);
        m_config.SetStr(UPC_INSTALL_SHA256, m_csInstallerSha256);
      } else {
        UPC_LOG('i', "CUpdateClient::OnEndCheckUpdate", L"current is latest!");
        e.result = 2;
      }
    }
    if (e.result != 1) {
      // These copies are declared outside the locked block so that they last until Notify returns,
      // whatever another thread does to the members meanwhile.
      version = m_csLatestVersion;
      date = m_csLatestDate;
      description = m_csDescription;
      file = m_csInstallerFile;
      url = m_csInstallerUrl;
      path = m_csInstallerPath;
      e.buildNumber = m_nLatestBuild;
      e.version = version;
      e.date = date;
      e.description = description;
      e.installerFile = file;
      e.installerUrl = url;
      e.downloaded = m_bDownloaded;
      e.installerPath = path;
    }
  }
  Notify(&e);
}

int CUpdateClient::ParserUpdateXml(const CString& text, Latest* latest) {
  CMarkup xml;
  if (!xml.SetDoc(text) || !xml.FindElem(L"application") || !xml.IntoElem()) {
    UPC_LOG('e', "CUpdateClient::ParserUpdateXml", L"parser xml fail");
    return 5;
  }
  // Starting from the known values lets an element that is absent keep its old value. The members
  // are read here, so the caller holds m_lock.
  latest->buildNumber = m_nLatestBuild;
  latest->version = m_csLatestVersion;
  latest->date = m_csLatestDate;
  latest->description = m_csDescription;
  latest->installerFile = m_csInstallerFile;
  latest->installerUrl = m_csInstallerUrl;
  auto child = [&xml](LPCWSTR name, CString* value) {
    // FindElem searches onward from the current position; going back to the start each time lets
    // the elements come in any order.
    xml.ResetMainPos();
    if (!xml.FindElem(name)) return false;
    *value = xml.GetData();
    return true;
  };
  CString value;
  if (child(L"buildNumber", &value)) {
    // Text that does not start with a number gives 0, which is never above the current build, so
    // the check ends with result 2.
    latest->buildNumber = static_cast<UINT>(std::wcstoul(value, nullptr, 10));
    UPC_LOG('i', "CUpdateClient::ParserUpdateXml", L"latest build number=%u", latest->buildNumber);
  }
  if (child(L"version", &latest->version))
    UPC_LOG('i', "CUpdateClient::ParserUpdateXml", L"latest version=%s", latest->version.GetString());
  if (child(L"date", &latest->date))
    UPC_LOG('i', "CUpdateClient::ParserUpdateXml", L"latest date=%s", latest->date.GetString());
  if (child(L"installerFile", &latest->installerFile))
    UPC_LOG('i', "CUpdateClient::ParserUpdateXml", L"installer file=%s", latest->installerFile.GetString());
  if (child(L"installerUrl", &latest->installerUrl))
    UPC_LOG('i', "CUpdateClient::ParserUpdateXml", L"installer url=%s", latest->installerUrl.GetString());
  if (child(L"description", &latest->description))
    UPC_LOG('i', "CUpdateClient::ParserUpdateXml", L"description=%s", latest->description.GetString());
  // A description without a digest relies on the verified HTTPS alone.
  latest->sha256.Empty();
  if (child(L"installerSha256", &value)) {
    // Surrounding white space is tolerated. A digest that is present but malformed rejects the
    // whole description instead of being treated as absent.
    value.Trim();
    if (!IsSha256Text(value)) {
      UPC_LOG('e', "CUpdateClient::ParserUpdateXml", L"installer digest invalid");
      return 5;
    }
    latest->sha256 = value;
  }
  return 0;
}

// Needs the URL and file name from an earlier check or the state file. All refusals come before
// BeginTaskLocked, so they have no flag to undo.
BOOL CUpdateClient::DownloadInstaller() {
  std::lock_guard<std::mutex> lock(m_lock);
  UPC_LOG('i', "CUpdateClient::DownloadInstaller", L"isDownload=%d,file=%s,url=%s", m_bDownloaded,
          m_csInstallerFile.GetString(), m_csInstallerUrl.GetString());
  if (m_bDownloaded) {
    UPC_LOG('e', "CUpdateClient::DownloadInstaller", L"installer already download");
    return FALSE;
  }
  if (!IsHttps(m_csInstallerUrl)) {
    UPC_LOG('e', "CUpdateClient::DownloadInstaller", L"url is not https");
    return FALSE;
  }
  const CString name = SafeBaseName(m_csInstallerFile);
  if (name.IsEmpty()) {
    UPC_LOG('e', "CUpdateClient::DownloadInstaller", L"installer file name is not usable");
    return FALSE;
  }
  if (!BeginTaskLocked()) return FALSE;
  // The path is set before the file exists; Install still refuses because m_bDownloaded stays
  // FALSE until the end event accepts the file.
  m_csInstallerPath = m_config.GetDownloadPath() + L"/" + name;
  UPC_LOG('i', "CUpdateClient::DownloadInstaller", L"download path=%s", m_csInstallerPath.GetString());
  // Nothing left from an earlier download may become part of this one.
  DeleteFileW(m_csInstallerPath);
  char id[129] = {};
  wqCreateId(id);
  const int32_t rc =
      wqHttpDownloadFile(id, Utf8(m_csInstallerUrl).c_str(), win::NativePath(m_csInstallerPath).c_str(), 0,
                         &CUpdateClient::OnInstallerEvent, this);
  if (rc != 0) {
    UPC_LOG('e', "CUpdateClient::DownloadInstaller", L"download installer fail=%d", rc);
    m_bTaskRunning = false;
    return FALSE;
  }
  return TRUE;
}

// Only the end matters here, as the library writes the file itself; other events are ignored and
// progress is not passed on.
int32_t CUpdateClient::OnInstallerEvent(WQEVENT* event) {
  if (event->event == WQ_EVENT_END_DOWNLOAD)
    static_cast<CUpdateClient*>(event->userData)->OnEndDownloadInstaller(event);
  return 0;
}

void CUpdateClient::OnEndDownloadInstaller(WQEVENT* event) {
  const auto& end = event->u.end;
  UPC_LOG('i', "CUpdateClient::OnEndDownloadInstaller", L"result=%d,msg=%s", static_cast<int>(end.result),
          win::FromUtf8(end.error ? end.error : "").c_str());
  UPCEVENT e{};
  e.event = UPC_EVENT_DOWNLOADINSTALLER;
  // Assumes failure; 0 is set only after the file is accepted, so a digest mismatch is reported
  // just like a failed download.
  e.result = 1;
  CString file, path;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bTaskRunning = false;
    if (end.result == 0) {
      file = win::FromUtf8(end.fileName ? end.fileName : "").c_str();
      path = win::WidePath(end.filePath ? end.filePath : "").c_str();
      // The digest is compared before the file is made executable or recorded as downloaded.
      // Without a digest the comparison is skipped.
      if (!m_csInstallerSha256.IsEmpty() && !FileMatchesSha256(path, m_csInstallerSha256)) {
        UPC_LOG('e', "CUpdateClient::OnEndDownloadInstaller", L"installer digest mismatch");
        DeleteFileW(path);
        file.Empty();
        path.Empty();
      } else {
        chmod(win::NativePath(path).c_str(), 0700);
        m_csInstallerFile = file;
        m_csInstallerPath = path;
        m_bDownloaded = TRUE;
        UPC_LOG('i', "CUpdateClient::OnEndDownloadInstaller", L"filename=%s,filepath=%s", file.GetString(),
                path.GetString());
        m_config.SetStr(UPC_INSTALL_FILENAME, file);
        m_config.SetStr(UPC_INSTALL_PATH, path);
        m_config.SetBool(UPC_INSTALL_ISDOWNLOAD, TRUE);
        m_config.SetStr(UPC_INSTALL_SHA256, m_csInstallerSha256);
        // Earlier entries go first, so the updater's list names this installer alone.
        m_config.ClearExecs();
        m_config.AddExec(file, path, L"");
        e.result = 0;
        e.fileName = file;
        e.path = path;
      }
    }
  }
  Notify(&e);
}

// TRUE means the updater was started, not that the installation succeeded.
BOOL CUpdateClient::Install(BOOL silent) {
  std::lock_guard<std::mutex> lock(m_lock);
  if (!m_bDownloaded || m_csInstallerPath.IsEmpty()) {
    UPC_LOG('e', "CUpdateClient::Install", L"installer has not found!");
    return FALSE;
  }
  // The installer may have been swapped since it was verified.
  if (!m_csInstallerSha256.IsEmpty() && !FileMatchesSha256(m_csInstallerPath, m_csInstallerSha256)) {
    UPC_LOG('e', "CUpdateClient::Install", L"installer digest mismatch");
    // This clears the URL as well, so DownloadInstaller refuses until another check supplies one.
    ClearInstallStateLocked();
    return FALSE;
  }
  const CString program = CString(win::GetProgramFolder().c_str()) + L"/update";
  CString params = L"-start ";
  if (silent) params += L"-silent ";
  // The path is quoted because it may contain spaces; a silent run passes -start -silent -ini "/my
  // dir/upc.ini".
  params += L"-ini " + QuoteArgument(m_config.GetConfigFile()) + L" ";
  const HINSTANCE h = ShellExecuteW(nullptr, L"open", program, params, nullptr, SW_SHOWNORMAL);
  // ShellExecute's return value is a number in a handle's type: above 32 is success, anything else
  // an error code.
  const auto result = static_cast<long>(reinterpret_cast<intptr_t>(h));
  UPC_LOG('i', "CUpdateClient::Install", L"exec installer=%s result=%ld", program.GetString(), result);
  if (result <= 32) {
    UPC_LOG('e', "CUpdateClient::Install", L"execute update.exe failed:error=%ld", result);
    return FALSE;
  }
  return TRUE;
}

}  // namespace upc
