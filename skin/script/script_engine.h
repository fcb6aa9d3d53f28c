// The process-wide script engine: one script control host that receives the
// skins' scripts and runs the functions they define, with the application
// object "skinapp" as the scripts' global object. Started, it is the engine
// CQVSScriptEngine::Get hands to the skin model, so a skin document's script
// resources load into it.
#pragma once

#include <atomic>
#include <memory>

#include "skin/model/script_hooks.h"
#include "skin/script/disp_object.h"
#include "skin/script/ms_script_control.h"

class CQVSDispApplication;

class CQVSJScriptEngine final : public CQVSScriptEngine {
 public:
  CQVSJScriptEngine();
  // Destroys the control first (it lets go of the objects scripts held),
  // then closes the application object.
  ~CQVSJScriptEngine() override;
  CQVSJScriptEngine(const CQVSJScriptEngine&) = delete;
  CQVSJScriptEngine& operator=(const CQVSJScriptEngine&) = delete;

  // Creates the script control and gives scripts the application object
  // under the name, its members as globals: the one given, else the engine's
  // own "skinapp" object (made here, on the thread that serves its members).
  // 0, or 27 when the control cannot be made or refuses the object: the
  // engine then has no control.
  int Init(IDispatch* application = nullptr, const wchar_t* name = L"skinapp");

  // 0 when added; 27 without a script control, 28 when the control refuses the code.
  int AddScript(const wchar_t* text) override;
  // As the text form, from the stream's UTF-8 bytes; 15 when the stream cannot be read.
  int AddScript(IStream* stream) override;
  // The file (relative to the program folder unless it starts with '/'; '\'
  // reads as '/') read as UTF-8.
  int AddScriptFile(const wchar_t* file) override;

  int SyncExecuteMethodV(HWND hwnd, const wchar_t* procedure, const char* types, va_list args) override;
  int AsyncExecuteMethodV(HWND hwnd, const wchar_t* procedure, const char* types, va_list args) override;

  // The control's last error text, cleared by reading; empty without a control.
  const wchar_t* GetScriptError() override;
  CMSScriptControl* GetScriptControl() const { return m_pScriptControl.get(); }
  // The engine's own application object; null when Init was given another.
  CQVSDispApplication* GetApplication() const { return m_pApplication.get(); }

  // The process-wide engine: Start makes and publishes it (the result of Init;
  // an engine already running is kept and 0 returned), Stop withdraws it and
  // frees it, or, while a procedure call of it is running (a host or message
  // handler stopping the engine from inside the call), once that call ends.
  static int Start(IDispatch* application = nullptr);
  static void Stop();

 private:
  // The steps both procedure calls share; `run` runs the procedure with the
  // argument array and the result, TRUE when it ran.
  template <class Run>
  int ExecuteV(const wchar_t* method, HWND hwnd, const wchar_t* procedure, const char* types, va_list args,
               Run&& run);
  // Runs the procedure on a worker thread while this thread handles its messages.
  BOOL RunOnWorker(const wchar_t* procedure, SAFEARRAY* arguments, VARIANT* result);

  // Frees the engine when it was stopped during the call that ends now.
  int EndCall(int code);

  std::unique_ptr<CMSScriptControl> m_pScriptControl;
  QvsOwnedDispObject<CQVSDispApplication> m_pApplication;
  // The procedure calls running now, and kStopped once the engine was
  // stopped: in one word, so exactly one of Stop and the last call frees it.
  static constexpr unsigned kStopped = 0x80000000u;
  std::atomic<unsigned> m_state{0};
};
