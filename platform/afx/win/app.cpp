/*
 * Runs the application: AfxWinMain takes the command line, finds the CWinApp object that
 * registered itself when constructed, initialises it and enters the message loop. Run alternates
 * between idle work and pumping, and the quit message left in m_msgCur supplies the exit code. The
 * profile methods store settings in the registry once SetRegistryKey has given a non-empty key,
 * and otherwise in an ini file beside the program. The message box functions go through the
 * application object when there is one, for its owner window and title.
 */
#include "platform/afx/win/app.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/afx/win/afx_menu.h"
#include "platform/afx/win/doc_manager.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "platform/win/profile.h"
#include "platform/win/registry.h"
#include "platform/win/resources.h"
#include "platform/win/thread.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

int __argc = 0;
// Null until AfxWinMain fills it.
wchar_t** __wargv = nullptr;

namespace {

// Set by the first CWinApp constructed and cleared by that same object's destructor.
std::atomic<CWinApp*> g_app{nullptr};

// The program file's name without folder and extension.
CString ProgramBaseName() {
  std::wstring file = win::GetProgramFile();
  const size_t slash = file.find_last_of(L'/');
  if (slash != std::wstring::npos) file.erase(0, slash + 1);
  const size_t dot = file.find_last_of(L'.');
  // Only the last extension goes, and a leading dot is kept: "/opt/edit.bin" gives "edit", while
  // ".edit" stays whole.
  if (dot != std::wstring::npos && dot > 0) file.erase(dot);
  return CString(file.c_str());
}

// Arguments with blanks are quoted, so the line splits back the same way.
CString JoinArguments(int argc, const wchar_t* const* argv) {
  CString line;
  // Starts at 1, as the program's own name is not part of the command line.
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += L' ';
    const CString arg(argv[i]);
    // An empty argument is quoted too, since otherwise it would vanish between two blanks.
    if (arg.IsEmpty() || arg.FindOneOf(L" \t") >= 0) {
      line += L'"';
      line += arg;
      line += L'"';
    } else {
      line += arg;
    }
  }
  return line;
}

}  // namespace

CWinApp* AfxGetApp() { return g_app.load(); }

// Null on any thread but the one recorded in m_nThreadID, even while an application exists.
CWinThread* AfxGetThread() {
  CWinApp* app = g_app.load();
  return app != nullptr && app->m_nThreadID == ::GetCurrentThreadId() ? app : nullptr;
}

LPCWSTR AfxGetAppName() {
  CWinApp* app = g_app.load();
  return app != nullptr ? app->m_pszAppName : L"";
}

// ---- CWinThread -------------------------------------------------------------

CWinThread::CWinThread() : m_nThreadID(::GetCurrentThreadId()) {}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  CWnd* main = GetMainWnd();
  // TRUE means the message has been used up, and PumpMessage then neither translates nor
  // dispatches it.
  if (CWnd::WalkPreTranslateTree(main != nullptr ? main->m_hWnd : nullptr, pMsg)) return TRUE;
  // A modeless window outside the main window's tree still gives the main
  // window its say (its accelerators).
  if (main != nullptr && main->m_hWnd != nullptr && pMsg->hwnd != nullptr &&
      ::GetAncestor(pMsg->hwnd, GA_ROOT) != main->m_hWnd)
    return main->PreTranslateMessage(pMsg);
  return FALSE;
}

BOOL CWinThread::PumpMessage() {
  // GetMessageW returns 0 for WM_QUIT, which ends Run. The message stays in m_msgCur, where
  // ExitInstance reads the exit code.
  if (!::GetMessageW(&m_msgCur, nullptr, 0, 0)) return FALSE;
  // WM_KICKIDLE is not dispatched, but IsIdleMessage still counts it, so its one effect here is to
  // start the idle work again.
  if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessageW(&m_msgCur);
  }
  return TRUE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
  // A mouse move that does not move, a paint or a caret blink is no reason
  // to run the idle work again.
  if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
    // The message kind is compared as well, so passing between client and non-client area at the
    // same point still counts as a move.
    if (m_ptCursorLast.x == pMsg->pt.x && m_ptCursorLast.y == pMsg->pt.y && pMsg->message == m_nMsgLast)
      return FALSE;
    m_ptCursorLast = pMsg->pt;
    m_nMsgLast = pMsg->message;
    return TRUE;
  }
  return pMsg->message != WM_PAINT && pMsg->message != 0x0118;  // 0x0118: the caret's system timer
}

// Works in two steps: count 0 refreshes command states and asks for another call, and a later
// count frees temporary wrappers and ends the round.
BOOL CWinThread::OnIdle(LONG lCount) {
  if (lCount <= 0) {
    // Command states of the main window and its children.
    CWnd* main = GetMainWnd();
    // A hidden or minimised main window skips the update, for its descendants too.
    if (main != nullptr && main->m_hWnd != nullptr && main->IsWindowVisible() && !main->IsIconic()) {
      // The main window is sent the message by itself, because the next call reaches only its
      // descendants.
      AfxWndProc(main->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
      main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
    return TRUE;
  }
  // Temporaries go only where no handler is running to hold one.
  if (AfxGetWndProcDepth() == 0) AfxDeleteTempMaps();
  // The round ends even if a running handler kept the temporaries from being freed; they wait for
  // a later idle round.
  return FALSE;
}

// With an empty queue, OnIdle gets 0, 1 and so on until it returns FALSE; PumpMessage then blocks
// until a message arrives. Messages are pumped until the queue is empty again, and one that
// IsIdleMessage accepts resets the count to 0 for a new round.
int CWinThread::Run() {
  BOOL idle = TRUE;
  LONG idleCount = 0;
  for (;;) {
    MSG peek;
    // PM_NOREMOVE leaves the message in the queue for PumpMessage to fetch; each idle step runs
    // only while nothing is waiting.
    while (idle && !::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idleCount++)) idle = FALSE;
    }
    // The body runs before the queue is checked, because this first PumpMessage is where the
    // thread sleeps once idle work is done.
    do {
      if (!PumpMessage()) return ExitInstance();
      if (IsIdleMessage(&m_msgCur)) {
        idle = TRUE;
        idleCount = 0;
      }
    } while (::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE));
  }
}

// The code given to PostQuitMessage when WM_QUIT ended the loop, and 0 otherwise.
int CWinThread::ExitInstance() { return m_msgCur.message == WM_QUIT ? static_cast<int>(m_msgCur.wParam) : 0; }

// ---- CWinApp ----------------------------------------------------------------

CWinApp::CWinApp(LPCWSTR lpszAppName) {
  // Has to come first, as the application name falls back on it when none is passed.
  m_exeName = ProgramBaseName();
  m_appName = lpszAppName != nullptr ? CString(lpszAppName) : m_exeName;
  // This and the pointers below look into the CString members' own buffers, so whoever changes one
  // of those strings must set its pointer again.
  m_pszAppName = m_appName;
  m_pszExeName = m_exeName;
  m_profileName = m_appName;
  m_pszProfileName = m_profileName;
  m_hInstance = AfxGetInstanceHandle();
  m_lpCmdLine = const_cast<LPWSTR>(static_cast<LPCWSTR>(m_cmdLine));
  CWinApp* expected = nullptr;
  g_app.compare_exchange_strong(expected, this);  // the first one is the application
}

CWinApp::~CWinApp() {
  // The templates go with the manager, closing their documents and frames.
  delete m_pDocManager;
  m_pDocManager = nullptr;
  SelectPrinter(nullptr, nullptr);
  // Unregistered only after the document manager is gone, so code that runs while documents close
  // can still reach the application through AfxGetApp. The exchange does nothing if another object
  // is the registered one.
  CWinApp* self = this;
  g_app.compare_exchange_strong(self, nullptr);
}

void CWinApp::SetCommandLine(int argc, const wchar_t* const* argv) {
  m_cmdLine = JoinArguments(argc, argv);
  // The assignment above may have given the string a new buffer, so the raw pointer is taken
  // afresh.
  m_lpCmdLine = const_cast<LPWSTR>(static_cast<LPCWSTR>(m_cmdLine));
}

// Passes counts 0 and 1 on to the base class and does nothing for higher ones. TRUE comes back
// only below 1, so a round is two calls.
BOOL CWinApp::OnIdle(LONG lCount) {
  if (lCount <= 0) {
    CWinThread::OnIdle(lCount);
  } else if (lCount == 1) {
    CWinThread::OnIdle(lCount);
  }
  return lCount < 1;
}

int CWinApp::ExitInstance() { return CWinThread::ExitInstance(); }

int CWinApp::DoMessageBox(LPCWSTR lpszPrompt, UINT nType, UINT nIDPrompt) {
  (void)nIDPrompt;
  HWND owner = ::GetActiveWindow();
  // With no active window, the owner is the main window's most recently active popup, so the box
  // appears over an open dialog and not behind it.
  if (owner == nullptr) {
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && ::IsWindow(main->m_hWnd)) owner = ::GetLastActivePopup(main->m_hWnd);
  }
  return ::MessageBoxW(owner, lpszPrompt, m_pszAppName, nType);
}

// Switches the profile methods from the ini file to the registry. A null or empty key leaves them
// on the ini file.
void CWinApp::SetRegistryKey(LPCWSTR lpszRegistryKey) {
  m_registryKey = lpszRegistryKey != nullptr ? lpszRegistryKey : L"";
  m_pszRegistryKey = m_registryKey;
  // The profile becomes the application's sub key of the registry key.
  m_profileName = m_appName;
  m_pszProfileName = m_profileName;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
  // Stays empty if the string resource is missing, which keeps the ini file in use.
  wchar_t text[256] = {0};
  ::LoadStringW(AfxGetResourceHandle(), nIDRegistryKey, text, 256);
  SetRegistryKey(text);
}

// For key "Vendor" and profile "Editor" this opens Software\Vendor\Editor under the current user,
// creating it if needed. Null without a registry key or on failure; the caller closes the handle.
HKEY CWinApp::GetAppRegistryKey() {
  if (m_pszRegistryKey == nullptr || *m_pszRegistryKey == L'\0') return nullptr;
  CString path;
  path.Format(L"Software\\%s\\%s", m_pszRegistryKey, m_pszProfileName);
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &key, &disposition) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

// Creates the section if it does not exist, even when the caller only means to read. The
// application key can be closed at once, since the section handle does not depend on it; the
// caller closes the section.
HKEY CWinApp::GetSectionKey(LPCWSTR lpszSection) {
  HKEY app = GetAppRegistryKey();
  if (app == nullptr) return nullptr;
  HKEY section = nullptr;
  DWORD disposition = 0;
  const LONG status = ::RegCreateKeyExW(app, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                        nullptr, &section, &disposition);
  ::RegCloseKey(app);
  return status == ERROR_SUCCESS ? section : nullptr;
}

namespace {

CString IniPath(LPCWSTR profileName) {
  CString path(win::GetProgramFolder().c_str());
  path += L'/';
  path += profileName;
  path += L".ini";
  return path;
}

// Reads a value of the section key; false when it is missing.
bool QueryValue(HKEY section, LPCWSTR entry, DWORD* type, std::vector<BYTE>* data) {
  DWORD size = 0;
  // The first query passes no buffer and learns the type and size; the second fetches the bytes.
  if (::RegQueryValueExW(section, entry, nullptr, type, nullptr, &size) != ERROR_SUCCESS) return false;
  data->assign(size, 0);
  return ::RegQueryValueExW(section, entry, nullptr, type, data->data(), &size) == ERROR_SUCCESS;
}

}  // namespace

// The default comes back when the section cannot be opened, the entry is missing or its value is
// not a DWORD. A stored -1 returns as 4294967295, and converting it to int restores it.
UINT CWinApp::GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault) {
  if (m_pszRegistryKey != nullptr && *m_pszRegistryKey != L'\0') {
    HKEY section = GetSectionKey(lpszSection);
    if (section == nullptr) return static_cast<UINT>(nDefault);
    DWORD type = 0;
    std::vector<BYTE> data;
    const bool found = QueryValue(section, lpszEntry, &type, &data);
    ::RegCloseKey(section);
    if (!found || type != REG_DWORD || data.size() != sizeof(DWORD)) return static_cast<UINT>(nDefault);
    DWORD value = 0;
    // Copied instead of read through a cast pointer, which the language's aliasing rules would not
    // allow.
    std::memcpy(&value, data.data(), sizeof(value));
    return value;
  }
  return ::GetPrivateProfileIntW(lpszSection, lpszEntry, nDefault, IniPath(m_pszProfileName));
}

BOOL CWinApp::WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue) {
  if (m_pszRegistryKey != nullptr && *m_pszRegistryKey != L'\0') {
    HKEY section = GetSectionKey(lpszSection);
    if (section == nullptr) return FALSE;
    const auto value = static_cast<DWORD>(nValue);
    const LONG status = ::RegSetValueExW(section, lpszEntry, 0, REG_DWORD,
                                         reinterpret_cast<const BYTE*>(&value), sizeof(value));
    ::RegCloseKey(section);
    return status == ERROR_SUCCESS;
  }
  CString text;
  // The ini file holds text only, so the number goes in as signed decimal, which
  // GetPrivateProfileIntW parses back.
  text.Format(L"%d", nValue);
  return ::WritePrivateProfileStringW(lpszSection, lpszEntry, text, IniPath(m_pszProfileName));
}

CString CWinApp::GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszDefault) {
  const CString fallback = lpszDefault != nullptr ? lpszDefault : L"";
  if (m_pszRegistryKey != nullptr && *m_pszRegistryKey != L'\0') {
    HKEY section = GetSectionKey(lpszSection);
    if (section == nullptr) return fallback;
    DWORD type = 0;
    std::vector<BYTE> data;
    const bool found = QueryValue(section, lpszEntry, &type, &data);
    ::RegCloseKey(section);
    // Only plain strings are accepted; a value of another type gives the default.
    if (!found || type != REG_SZ) return fallback;
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    // The stored bytes normally include the terminator, so the text ends at the first null.
    const size_t end = text.find(L'\0');
    if (end != std::wstring::npos) text.erase(end);
    return CString(text.c_str());
  }
  // The ini file's text is limited only by the buffer; grow until it fits.
  std::vector<wchar_t> buffer(256);
  for (;;) {
    const DWORD copied =
        ::GetPrivateProfileStringW(lpszSection, lpszEntry, fallback, buffer.data(),
                                   static_cast<DWORD>(buffer.size()), IniPath(m_pszProfileName));
    // A cut-off text reports one less than the buffer size: 255 of 256, and 255 + 1 is not below
    // 256, so the buffer doubles to 512. A text of exactly 255 looks the same and just costs
    // another round.
    if (copied + 1 < buffer.size()) return CString(buffer.data(), static_cast<int>(copied));
    buffer.resize(buffer.size() * 2);
  }
}

BOOL CWinApp::WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue) {
  if (m_pszRegistryKey != nullptr && *m_pszRegistryKey != L'\0') {
    if (lpszEntry == nullptr) {
      // A null entry removes the section.
      HKEY app = GetAppRegistryKey();
      if (app == nullptr) return FALSE;
      // Deletes through the application key, because GetSectionKey would first create the very
      // section to be removed.
      const LONG status = ::RegDeleteKeyW(app, lpszSection);
      ::RegCloseKey(app);
      return status == ERROR_SUCCESS;
    }
    HKEY section = GetSectionKey(lpszSection);
    if (section == nullptr) return FALSE;
    LONG status;
    // A null value deletes the entry.
    if (lpszValue == nullptr) {
      status = ::RegDeleteValueW(section, lpszEntry);
    } else {
      // The size is in bytes and covers the terminator: "ab" is stored as three characters.
      const size_t bytes = (std::wcslen(lpszValue) + 1) * sizeof(wchar_t);
      status = ::RegSetValueExW(section, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                                static_cast<DWORD>(bytes));
    }
    ::RegCloseKey(section);
    return status == ERROR_SUCCESS;
  }
  // Null entry and null value are passed on as they are; the platform function gives them the same
  // deleting sense.
  return ::WritePrivateProfileStringW(lpszSection, lpszEntry, lpszValue, IniPath(m_pszProfileName));
}

BOOL CWinApp::GetProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
  // Both outputs are required. On success the caller owns an array from new[] and must release it
  // with delete[]; on a later failure it finds null and 0.
  if (ppData == nullptr || pBytes == nullptr) return FALSE;
  *ppData = nullptr;
  *pBytes = 0;
  if (m_pszRegistryKey != nullptr && *m_pszRegistryKey != L'\0') {
    HKEY section = GetSectionKey(lpszSection);
    if (section == nullptr) return FALSE;
    DWORD type = 0;
    std::vector<BYTE> data;
    const bool found = QueryValue(section, lpszEntry, &type, &data);
    ::RegCloseKey(section);
    if (!found || type != REG_BINARY) return FALSE;
    *ppData = new BYTE[data.size()];
    std::memcpy(*ppData, data.data(), data.size());
    *pBytes = static_cast<UINT>(data.size());
    return TRUE;
  }
  // In the ini file a binary value is two letters per byte, 'A' + each nibble.
  const CString text = GetProfileString(lpszSection, lpszEntry, nullptr);
  // Empty text stands for a missing entry, and an odd length cannot be whole pairs.
  if (text.IsEmpty() || text.GetLength() % 2 != 0) return FALSE;
  const int count = text.GetLength() / 2;
  auto bytes = std::make_unique<BYTE[]>(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int high = text[2 * i] - L'A';
    const int low = text[2 * i + 1] - L'A';
    // Only 'A' to 'P' are valid. Anything else abandons the read; the unique_ptr frees the bytes
    // and the outputs stay null and 0.
    if (high < 0 || high > 15 || low < 0 || low > 15) return FALSE;
    // The high half comes first: "EP" is 4 and 15, which makes 0x4F.
    bytes[static_cast<size_t>(i)] = static_cast<BYTE>((high << 4) | low);
  }
  *ppData = bytes.release();
  *pBytes = static_cast<UINT>(count);
  return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE pData, UINT nBytes) {
  if (m_pszRegistryKey != nullptr && *m_pszRegistryKey != L'\0') {
    HKEY section = GetSectionKey(lpszSection);
    if (section == nullptr) return FALSE;
    const LONG status = ::RegSetValueExW(section, lpszEntry, 0, REG_BINARY, pData, nBytes);
    ::RegCloseKey(section);
    return status == ERROR_SUCCESS;
  }
  CString text;
  for (UINT i = 0; i < nBytes; ++i) {
    // The reverse of the decoding in GetProfileBinary: 0x4F is written as "EP".
    text += static_cast<wchar_t>(L'A' + (pData[i] >> 4));
    text += static_cast<wchar_t>(L'A' + (pData[i] & 0x0F));
  }
  // No registry key is set at this point, so this takes the ini file branch.
  return WriteProfileString(lpszSection, lpszEntry, text);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const {
  return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
}
HICON CWinApp::LoadIcon(UINT nIDResource) const {
  return ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
}
HICON CWinApp::LoadIcon(LPCWSTR lpszResourceName) const {
  return ::LoadIconW(AfxGetResourceHandle(), lpszResourceName);
}

// ---- entry and message boxes ---------------------------------------------------

int AfxWinMain(int argc, char** argv) {
  // The wide argument vector lives as long as the program.
  static std::vector<std::wstring> arguments;
  // Holds bare pointers into the strings of arguments, so it is valid only while those strings
  // stay unchanged.
  static std::vector<wchar_t*> vector;
  arguments.clear();
  for (int i = 0; i < argc; ++i) arguments.push_back(win::FromUtf8(argv[i] != nullptr ? argv[i] : ""));
  vector.clear();
  // A separate loop, run once all strings are in place: growing arguments could move them and
  // leave earlier pointers dangling.
  for (auto& argument : arguments) vector.push_back(argument.data());
  // The closing null ends the vector as in a standard argv and is not counted in __argc.
  vector.push_back(nullptr);
  __argc = argc;
  __wargv = vector.data();

  // The application object must already exist by now, usually as a global; without one the program
  // ends with -1.
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return -1;
  // Replaces the id of the thread that constructed the object, since AfxGetThread compares against
  // it.
  app->m_nThreadID = ::GetCurrentThreadId();  // the thread that runs the program
  app->SetCommandLine(argc, vector.data());
  if (!app->InitApplication()) return app->ExitInstance();
  // FALSE here means there is nothing to run: a main window that was already made is destroyed and
  // the loop is never entered.
  if (!app->InitInstance()) {
    if (app->m_pMainWnd != nullptr && ::IsWindow(app->m_pMainWnd->m_hWnd)) app->m_pMainWnd->DestroyWindow();
    return app->ExitInstance();
  }
  return app->Run();
}

// Without an application object the box still appears, owned by the active window and with an
// empty title.
int AfxMessageBox(LPCWSTR lpszText, UINT nType, UINT nIDHelp) {
  if (CWinApp* app = AfxGetApp()) return app->DoMessageBox(lpszText, nType, nIDHelp);
  return ::MessageBoxW(::GetActiveWindow(), lpszText, L"", nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  // Room for 1023 characters and the terminator; a longer string resource is cut. With an
  // application object, a help id of -1 is replaced by the prompt's own id.
  wchar_t text[1024] = {0};
  ::LoadStringW(AfxGetResourceHandle(), nIDPrompt, text, 1024);
  if (CWinApp* app = AfxGetApp())
    return app->DoMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
  return ::MessageBoxW(::GetActiveWindow(), text, L"", nType);
}
