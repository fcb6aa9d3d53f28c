// CWinThread and CWinApp: the program's message loop with its idle work
// (command-UI updates, temporaries freed), the application object with its
// name and profile values, and the program entry AfxWinMain.
//
// A program defines one global CWinApp-derived object; the entry runs its
// InitInstance, then Run (the loop, until WM_QUIT) when InitInstance answers
// TRUE, else ExitInstance at once, as a dialog program does after DoModal.
#pragma once

#include "platform/afx/win/wnd.h"
#include "platform/win/cstring.h"
#include "platform/win/global_memory.h"

class CCommandLineInfo;
class CDocManager;
class CDocTemplate;
class CDocument;
class CDC;
class CPrintDialog;
typedef struct tagPDW PRINTDLGW;

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)

 public:
  CWinThread();
  ~CWinThread() override = default;

  CWnd* m_pMainWnd = nullptr;
  CWnd* m_pActiveWnd = nullptr;
  DWORD m_nThreadID = 0;
  BOOL m_bAutoDelete = FALSE;

  virtual BOOL InitInstance() { return FALSE; }
  // The message loop; returns ExitInstance's code after WM_QUIT.
  virtual int Run();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual BOOL PumpMessage();
  // Idle work of turn lCount (0 first after messages); TRUE for more turns.
  virtual BOOL OnIdle(LONG lCount);
  virtual BOOL IsIdleMessage(MSG* pMsg);
  virtual int ExitInstance();
  virtual CWnd* GetMainWnd() { return m_pMainWnd; }

 protected:
  MSG m_msgCur{};  // the message being handled; WM_QUIT's at the end
  POINT m_ptCursorLast{-1, -1};
  UINT m_nMsgLast = 0;
};

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)

 public:
  // lpszAppName null: the program file's name without extension.
  explicit CWinApp(LPCWSTR lpszAppName = nullptr);
  ~CWinApp() override;

  LPCWSTR m_pszAppName = nullptr;
  LPCWSTR m_pszExeName = nullptr;
  LPCWSTR m_pszRegistryKey = nullptr;  // set by SetRegistryKey: profile values in the registry
  LPCWSTR m_pszProfileName = nullptr;  // the ini file otherwise, or the registry's sub key
  LPCWSTR m_pszHelpFilePath = nullptr;
  HINSTANCE m_hInstance = nullptr;
  LPWSTR m_lpCmdLine = nullptr;  // the arguments after the program's name
  int m_nCmdShow = SW_SHOWNORMAL;

  virtual BOOL InitApplication() { return TRUE; }
  BOOL InitInstance() override { return TRUE; }
  BOOL OnIdle(LONG lCount) override;
  int ExitInstance() override;
  // The box AfxMessageBox shows, owned by the program's active window.
  virtual int DoMessageBox(LPCWSTR lpszPrompt, UINT nType, UINT nIDPrompt);

  // Profile values: HKEY_CURRENT_USER\Software\<key>\<app>\<section> after
  // SetRegistryKey, else the ini file <program folder>/<app>.ini.
  void SetRegistryKey(LPCWSTR lpszRegistryKey);
  void SetRegistryKey(UINT nIDRegistryKey);
  UINT GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault);
  BOOL WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue);
  CString GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszDefault = nullptr);
  BOOL WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue);
  // *ppData is new[]-allocated; the caller deletes it with delete[].
  BOOL GetProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
  BOOL WriteProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE pData, UINT nBytes);
  // Open keys of the profile (the caller closes them); null without a registry key.
  HKEY GetAppRegistryKey();
  HKEY GetSectionKey(LPCWSTR lpszSection);

  HCURSOR LoadStandardCursor(LPCWSTR lpszCursorName) const { return ::LoadCursorW(nullptr, lpszCursorName); }
  HCURSOR LoadCursor(UINT nIDResource) const;
  HICON LoadIcon(UINT nIDResource) const;
  HICON LoadIcon(LPCWSTR lpszResourceName) const;
  HICON LoadStandardIcon(LPCWSTR lpszIconName) const { return ::LoadIconW(nullptr, lpszIconName); }

  // Set by the program entry before InitInstance (the argument vector).
  void SetCommandLine(int argc, const wchar_t* const* argv);

  // Documents (doc_manager.cpp, command_line_info.cpp): the templates, File
  // New and Open, files by path, the command line's shell command.
  CDocManager* m_pDocManager = nullptr;
  void AddDocTemplate(CDocTemplate* pTemplate);
  virtual CDocument* OpenDocumentFile(LPCWSTR lpszFileName);
  void CloseAllDocuments(BOOL bEndSession);
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
  afx_msg void OnFileNew();
  afx_msg void OnFileOpen();

  // The application's printer setup (app_print.cpp): a DEVMODE and a
  // DEVNAMES block (GlobalAlloc'd, owned by the application), taken from the
  // default printer when first needed, changed by Print Setup and the print
  // dialog, used as it is by direct printing and preview.
  //
  // File Print Setup: the setup form of the print dialog over the setup.
  afx_msg void OnFilePrintSetup();
  // Runs pPD with the application's setup and takes its choice back on OK.
  virtual INT_PTR DoPrintDialog(CPrintDialog* pPD);
  // Puts the setup's blocks (borrowed, not copies) into pPrintDlg; FALSE when
  // there is no printer at all.
  BOOL GetPrinterDeviceDefaults(PRINTDLGW* pPrintDlg);
  // A DC for the setup's printer in dc; FALSE when there is none.
  BOOL CreatePrinterDC(CDC& dc);
  // Takes both blocks as the setup; the previous ones are freed when bFreeOld.
  void SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld = TRUE);
  // Takes the default printer's blocks when there is no setup yet, or always when bForceDefaults.
  void UpdatePrinterSelection(BOOL bForceDefaults);
  HGLOBAL GetPrinterDevMode() const { return m_hDevMode; }
  HGLOBAL GetPrinterDevNames() const { return m_hDevNames; }

 protected:
  HGLOBAL m_hDevMode = nullptr;
  HGLOBAL m_hDevNames = nullptr;

 private:
  CString m_appName;
  CString m_exeName;
  CString m_registryKey;
  CString m_profileName;
  CString m_cmdLine;
};

CWinApp* AfxGetApp();
// The thread object of the calling thread: the application's on its thread, else null.
CWinThread* AfxGetThread();
LPCWSTR AfxGetAppName();

// The arguments of the program (the entry sets them): argc and the vector,
// program name first.
extern int __argc;
extern wchar_t** __wargv;
#define __targv __wargv

// The program's entry: InitApplication, InitInstance, Run or ExitInstance,
// with the arguments; returns the program's exit code (-1: no application).
int AfxWinMain(int argc, char** argv);

// A box with the application's name as caption, owned by the active window.
int AfxMessageBox(LPCWSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is string resource nIDPrompt.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
