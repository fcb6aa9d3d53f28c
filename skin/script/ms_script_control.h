// The script control host: the skin engine's wrapper of the script control
// (platform/com), with the procedure names of the loaded code and the text of
// the last script error.
#pragma once

#include <mutex>
#include <vector>

#include "platform/com/script_control.h"
#include "skin/toolkit/qv_ref_ptr.h"
#include "skin/toolkit/qv_string.h"

// A failed call into the script control, raised by Initialize and AddObject.
class CQVComError {
 public:
  explicit CQVComError(HRESULT hr) : m_hr(hr) {}
  HRESULT Error() const { return m_hr; }

 private:
  HRESULT m_hr;
};

class CMSScriptControl {
 public:
  static constexpr int kErrorTextLength = 256;

  CMSScriptControl();
  virtual ~CMSScriptControl();
  CMSScriptControl(const CMSScriptControl&) = delete;
  CMSScriptControl& operator=(const CMSScriptControl&) = delete;

  // Creates the control once, allows UI and sets the language "JScript".
  // Returns 1; raises CQVComError when the control fails.
  int Initialize();
  // Makes the object visible to scripts under the name, its members as
  // globals. Returns 1; raises CQVComError when the control refuses it.
  int AddObject(const wchar_t* name, IDispatch* object);
  // 1 when the code was added (the procedure names are then refreshed); 0
  // without a control or when the control reports an error.
  int AddCode(const wchar_t* text);
  // The file's UTF-8 text (a byte-order mark skipped) added as code; 0 when
  // it cannot be read, without a control, or when the control reports an error.
  int AddCodeFromFile(const wchar_t* path);
  int RefreshProcedureNames();
  // The stored name equal to the name (case-sensitive), or the empty text.
  CQVString FindProcedureName(const wchar_t* name) const;
  // Calls a defined function with the array's VARIANTs; the result belongs to
  // the caller. 1 when it ran; 0 without a control, for a name that is not a
  // procedure (the control is not called), or when the control reports an error.
  int Run(const wchar_t* name, SAFEARRAY* arguments, VARIANT* result);
  // "Error: <description>, <source line>; in line <n>", at most 256
  // characters; the control's error is cleared. Empty without a control.
  const wchar_t* GetErrorText();

  IScriptControl* GetControl() const { return m_pControl.Get(); }

 private:
  QvRefPtr<IScriptControl> m_pControl;
  // Code is added on the thread that loads skins while functions run on the
  // engine's workers: the list is swapped and searched under its own lock.
  mutable std::mutex m_namesLock;
  std::vector<CQVString> m_procedureNames;
  wchar_t m_szLanguage[16] = {};
  wchar_t m_szErrorText[kErrorTextLength + 1] = {};
};
