// The process-wide script engine: one script control host that receives the
// skins' scripts and runs the functions they define. Started, it is the
// engine CQVSScriptEngine::Get hands to the skin model, so a skin document's
// script resources load into it.
#pragma once

#include "skin/script/ms_script_control.h"
#include "skin/script/skin_script.h"

class CQVSJScriptEngine final : public CQVSScriptEngine {
 public:
  CQVSJScriptEngine();
  ~CQVSJScriptEngine() override;
  CQVSJScriptEngine(const CQVSJScriptEngine&) = delete;
  CQVSJScriptEngine& operator=(const CQVSJScriptEngine&) = delete;

  // Creates the script control and gives scripts the application object (when
  // one is given) under the name, its members as globals. 0, or 27 when the
  // control cannot be made or refuses the object: the engine then has no control.
  int Init(IDispatch* application = nullptr, const wchar_t* name = L"skinapp");

  // 0 when added; 27 without a script control, 28 when the control refuses the code.
  int AddScript(const wchar_t* text) override;
  // As the text form, from the stream's UTF-8 bytes; 15 when the stream cannot be read.
  int AddScript(IStream* stream) override;
  // The file (relative to the program folder unless absolute) read as UTF-8.
  int AddScriptFile(const wchar_t* file) override;

  int SyncExecuteMethodV(HWND hwnd, const wchar_t* procedure, const char* types, va_list args) override;
  int AsyncExecuteMethodV(HWND hwnd, const wchar_t* procedure, const char* types, va_list args) override;

  // The control's last error text, cleared by reading; empty without a control.
  const wchar_t* GetScriptError() override;
  CMSScriptControl* GetScriptControl() const { return m_pScriptControl; }

  // The process-wide engine: Start makes and publishes it (the result of Init;
  // an engine already running is kept and 0 returned), Stop withdraws and frees it.
  static int Start(IDispatch* application = nullptr);
  static void Stop();

 private:
  CMSScriptControl* m_pScriptControl = nullptr;
};
