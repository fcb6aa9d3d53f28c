// CCommandLineInfo: what a document program's arguments ask of it. The
// arguments come as the program's argument vector, so a path with blanks is
// one argument. A switch starts with '-' or '/' and is compared ignoring case;
// an absolute path, which starts with '/' here, is never taken for one.
#pragma once

#include "platform/afx/object.h"
#include "platform/win/cstring.h"

class CCommandLineInfo : public CObject {
 public:
  enum {
    FileNew,
    FileOpen,
    FilePrint,
    FilePrintTo,
    FileDDE,
    AppRegister,
    AppUnregister,
    FileNothing = -1
  } m_nShellCommand = FileNew;

  CCommandLineInfo() = default;
  ~CCommandLineInfo() override = default;

  // One argument: pszParam without its leading '-' or '/' when bFlag;
  // bLast for the final one. Programs override it to catch their own switches.
  virtual void ParseParam(LPCWSTR pszParam, BOOL bFlag, BOOL bLast);

  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  CString m_strFileName;
  CString m_strPrinterName;
  CString m_strDriverName;
  CString m_strPortName;

 protected:
  void ParseParamFlag(LPCWSTR pszParam);
  void ParseParamNotFlag(LPCWSTR pszParam);
  void ParseLast(BOOL bLast);
};

// TRUE for a switch: "-x", or "/x" without '/' or '.' after the first
// character (an absolute path is a file, not a switch).
BOOL AfxIsCommandLineSwitch(LPCWSTR pszArg);
// Hands each argument after the program's name to rCmdInfo.ParseParam.
void AfxParseCommandLine(CCommandLineInfo& rCmdInfo, int argc, const wchar_t* const* argv);
