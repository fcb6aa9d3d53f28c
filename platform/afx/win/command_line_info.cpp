#include "platform/afx/win/command_line_info.h"

#include "platform/afx/win/app.h"
#include "platform/afx/win/doc_manager.h"
#include "platform/afx/win/document_commands.h"

void CCommandLineInfo::ParseParam(LPCWSTR pszParam, BOOL bFlag, BOOL bLast) {
  if (bFlag) {
    ParseParamFlag(pszParam);
  } else {
    ParseParamNotFlag(pszParam);
  }
  ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(LPCWSTR pszParam) {
  const CString flag(pszParam);
  if (flag.CompareNoCase(L"pt") == 0) {
    m_nShellCommand = FilePrintTo;
  } else if (flag.CompareNoCase(L"p") == 0) {
    m_nShellCommand = FilePrint;
  } else if (flag.CompareNoCase(L"dde") == 0) {
    m_nShellCommand = FileDDE;
  } else if (flag.CompareNoCase(L"Embedding") == 0) {
    m_bRunEmbedded = TRUE;
    m_bShowSplash = FALSE;
  } else if (flag.CompareNoCase(L"Automation") == 0) {
    m_bRunAutomated = TRUE;
    m_bShowSplash = FALSE;
  } else if (flag.CompareNoCase(L"Register") == 0 || flag.CompareNoCase(L"Regserver") == 0) {
    m_nShellCommand = AppRegister;
  } else if (flag.CompareNoCase(L"Unregister") == 0 || flag.CompareNoCase(L"Unregserver") == 0) {
    m_nShellCommand = AppUnregister;
  }
  // Other switches are the program's own (its ParseParam sees them first).
}

void CCommandLineInfo::ParseParamNotFlag(LPCWSTR pszParam) {
  if (m_strFileName.IsEmpty()) {
    m_strFileName = pszParam;
  } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty()) {
    m_strPrinterName = pszParam;
  } else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty()) {
    m_strDriverName = pszParam;
  } else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty()) {
    m_strPortName = pszParam;
  }
}

void CCommandLineInfo::ParseLast(BOOL bLast) {
  if (!bLast) return;
  if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
  // Started by another program as its server: no new document.
  if (m_nShellCommand == FileNew && (m_bRunEmbedded || m_bRunAutomated)) m_nShellCommand = FileNothing;
}

BOOL AfxIsCommandLineSwitch(LPCWSTR pszArg) {
  if (pszArg == nullptr) return FALSE;
  if (pszArg[0] == L'-') return TRUE;
  // Here absolute paths start with '/' too: "/Q" is a switch, "/tmp/job.pelkprint"
  // and "/job.pelkprint" are files (switch words have neither '/' nor '.').
  if (pszArg[0] != L'/') return FALSE;
  for (LPCWSTR p = pszArg + 1; *p != L'\0'; ++p) {
    if (*p == L'/' || *p == L'.') return FALSE;
  }
  return TRUE;
}

void AfxParseCommandLine(CCommandLineInfo& rCmdInfo, int argc, const wchar_t* const* argv) {
  for (int i = 1; i < argc; ++i) {
    LPCWSTR param = argv[i];
    const BOOL flag = AfxIsCommandLineSwitch(param);
    rCmdInfo.ParseParam(flag ? param + 1 : param, flag, i + 1 == argc);
  }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) { AfxParseCommandLine(rCmdInfo, __argc, __wargv); }

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNothing: return TRUE;
    case CCommandLineInfo::FileNew: OnFileNew(); return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen: return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
      // Prints the file and ends: the program's print command does the printing.
      if (OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr && m_pMainWnd != nullptr) {
        m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
      }
      return FALSE;
    case CCommandLineInfo::FileDDE: return TRUE;  // the shell's conversation: nothing to open
    default: return FALSE;                        // registration: nothing to register here, the program ends
  }
}
