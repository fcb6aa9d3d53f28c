#include "skin/script/script_engine.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/win/message.h"
#include "platform/win/module.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"
#include "skin/script/disp_application.h"
#include "skin/script/disp_window.h"
#include "skin/script/qv_dispatch_driver.h"
#include "skin/toolkit/qv_codeconv.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"

namespace {

// Stream bytes as UTF-8 text; a byte-order mark is not part of the script.
std::unique_ptr<wchar_t[]> Utf8ToWide(const char* bytes) {
  if (std::string_view(bytes).substr(0, 3) == "\xEF\xBB\xBF") bytes += 3;
  return std::unique_ptr<wchar_t[]>(CQVCodeConv(65001).ToWide(bytes));
}

}  // namespace

CQVSJScriptEngine::CQVSJScriptEngine() = default;

CQVSJScriptEngine::~CQVSJScriptEngine() {
  m_pScriptControl.reset();
  // The control no longer holds it: closing drops the engine's reference and
  // frees it unless a host still holds one.
  m_pApplication.reset();
}

int CQVSJScriptEngine::Init(IDispatch* application, const wchar_t* name) {
  CQVMlogMethod trace(g_pQVMlog, L'I', L"CQVSScriptEngine::Init", __LINE__, this, L"IN\n");
  if (application == nullptr) {
    // A script object counts its own references: the holder closes it.
    if (m_pApplication == nullptr) m_pApplication.reset(new CQVSDispApplication());
    application = m_pApplication->GetIDispatch(FALSE);
  }
  auto control = std::make_unique<CMSScriptControl>();
  int initialized = 0;
  try {
    initialized = control->Initialize();
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSScriptEngine::Init", __LINE__,
                   L"create msscript component=%08x", control.get());
  } catch (const CQVComError&) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSScriptEngine::Init", __LINE__,
                   L"create msscript component fail");
    return QVS_E_NOSCRIPT;
  }
  if (!initialized) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSScriptEngine::Init", __LINE__,
                   L"initialize msscriptcontrol failed\n");
    return QVS_E_NOSCRIPT;
  }
  try {
    control->AddObject(name, application);
  } catch (const CQVComError& error) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSScriptEngine::Init", __LINE__,
                   L"add script object %s failed:ret=%08x\n", name, error.Error());
    return QVS_E_NOSCRIPT;
  }
  m_pScriptControl = std::move(control);
  return QVS_OK;
}

int CQVSJScriptEngine::AddScript(const wchar_t* text) {
  if (!m_pScriptControl) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSScriptEngine::AddScript", __LINE__,
                   L"script engine not init\n");
    return QVS_E_NOSCRIPT;
  }
  if (!m_pScriptControl->AddCode(text)) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSScriptEngine::AddScript", __LINE__, L"load script failed\n");
    return QVS_E_SCRIPTLOAD;
  }
  return QVS_OK;
}

int CQVSJScriptEngine::AddScript(IStream* stream) {
  if (!m_pScriptControl) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSScriptEngine::AddScript", __LINE__,
                   L"script engine not init\n");
    return QVS_E_NOSCRIPT;
  }
  STATSTG stat = {};
  if (!stream || FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart > 0x7FFFFFFF)
    return QVS_E_CREATEFAILED;
  const ULONG size = static_cast<ULONG>(stat.cbSize.QuadPart);
  std::string bytes(size, '\0');
  ULONG read = 0;
  if (size > 0 && (FAILED(stream->Read(bytes.data(), size, &read)) || read != size))
    return QVS_E_CREATEFAILED;
  const std::unique_ptr<wchar_t[]> text = Utf8ToWide(bytes.c_str());
  if (!text) return QVS_E_CREATEFAILED;
  return AddScript(text.get());
}

int CQVSJScriptEngine::AddScriptFile(const wchar_t* file) {
  if (!m_pScriptControl) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSScriptEngine::AddScriptFile", __LINE__,
                   L"script engine not init\n");
    return QVS_E_NOSCRIPT;
  }
  // The host names the file: a relative name is the program's, not the engine library's.
  CQVString path;
  QvsMakeFullPath(file, win::GetProgramFolder(), path);
  if (!m_pScriptControl->AddCodeFromFile(path)) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSScriptEngine::AddScriptFile", __LINE__,
                   L"load script file=%s failed\n", path.GetString());
    return QVS_E_SCRIPTLOAD;
  }
  return QVS_OK;
}

const wchar_t* CQVSJScriptEngine::GetScriptError() {
  return m_pScriptControl ? m_pScriptControl->GetErrorText() : L"";
}

int CQVSJScriptEngine::Start(IDispatch* application) {
  if (CQVSScriptEngine::Get()) return QVS_OK;
  // Published process-wide; it counts its running calls and frees itself
  // when Stop, or the last call running then, ends.
  auto* engine = new CQVSJScriptEngine();
  CQVSScriptEngine::Set(engine);
  return engine->Init(application);
}

void CQVSJScriptEngine::Stop() {
  auto* engine = static_cast<CQVSJScriptEngine*>(CQVSScriptEngine::Get());
  CQVSScriptEngine::Set(nullptr);
  if (engine == nullptr) return;
  // A call still running uses the control: the last call to end frees it.
  if (engine->m_state.fetch_or(kStopped) == 0) delete engine;  // the engine Start published
}

int CQVSJScriptEngine::EndCall(int code) {
  if (m_state.fetch_sub(1) == (kStopped | 1u)) delete this;  // stopped during this call: freed as it ends
  return code;
}

namespace {

// One asynchronous call, on the caller's stack while the worker runs it.
struct ScriptCall {
  CMSScriptControl* control;
  const wchar_t* procedure;
  SAFEARRAY* arguments;
  VARIANT* result;
  int success;
  HANDLE done;  // manual reset, set by the worker once the procedure ended
};

DWORD WINAPI ScriptExecThread(LPVOID parameter) {
  auto* call = static_cast<ScriptCall*>(parameter);
  CQVMlog::Write(g_pQVMlog, L'I', call->control, L"ScriptExecThread", __LINE__, L"IN:method=%s\n",
                 call->procedure);
  call->success = call->control->Run(call->procedure, call->arguments, call->result);
  SetEvent(call->done);
  return 0;
}

// The skinned window's script object, or null.
IDispatch* WindowObject(HWND hwnd, const void* engine, const wchar_t* method) {
  if (hwnd == nullptr) return nullptr;
  CQVSWndPanel* panel = g_qvsWndMang.FindWndPanel(hwnd);
  CQVSDispWindow* window = panel != nullptr ? panel->GetDispWindow() : nullptr;
  if (window == nullptr) return nullptr;
  IDispatch* object = window->GetIDispatch(FALSE);
  CQVMlog::Write(g_pQVMlog, L'I', engine, method, __LINE__, L"get window dispatch=%p\n", object);
  return object;
}

}  // namespace

template <class Run>
int CQVSJScriptEngine::ExecuteV(const wchar_t* method, HWND hwnd, const wchar_t* procedure, const char* types,
                                va_list args, Run&& run) {
  if (!m_pScriptControl) {
    CQVMlog::Write(g_pQVMlog, L'E', this, method, __LINE__, L"script engine not init\n");
    return QVS_E_NOSCRIPT;
  }
  // Checked whole before anything runs: a byte the packing does not know
  // would leave the arguments after it out of step.
  if (!QvIsArgTypeString(types)) {
    CQVMlog::Write(g_pQVMlog, L'E', this, method, __LINE__, L"invalid argument types:method=%s\n",
                   procedure ? procedure : L"");
    return QVS_E_INVALIDARG;
  }
  IDispatch* window = WindowObject(hwnd, this, method);
  const LONG first = window != nullptr ? 1 : 0;
  CQVSafeArrayHelper arguments(static_cast<ULONG>(first + (types ? std::strlen(types) : 0)));
  if (arguments.GetArray() == nullptr) return QVS_E_OUTOFMEMORY;
  if (window != nullptr) {
    VARIANT object;
    VariantInit(&object);
    object.vt = VT_DISPATCH;
    object.pdispVal = window;
    LONG index = 0;
    SafeArrayPutElement(arguments.GetArray(), &index, &object);  // the array holds its own reference
  }
  try {
    QvSafeArrayPutArgsV(arguments.GetArray(), first, types, args);
  } catch (const std::bad_alloc&) {
    return QVS_E_OUTOFMEMORY;
  }
  CQVMlog::Write(g_pQVMlog, L'I', this, method, __LINE__, L"run procedure start\n");
  VARIANT result;
  VariantInit(&result);
  if (run(arguments.GetArray(), &result))
    CQVMlog::Write(g_pQVMlog, L'I', this, method, __LINE__, L"run procedure end success\n");
  else
    CQVMlog::Write(g_pQVMlog, L'E', this, method, __LINE__, L"run procedure failed: error=%s\n",
                   GetScriptError());
  VariantClear(&result);
  return QVS_OK;
}

int CQVSJScriptEngine::SyncExecuteMethodV(HWND hwnd, const wchar_t* procedure, const char* types,
                                          va_list args) {
  ++m_state;
  return EndCall(ExecuteV(L"CQVSScriptEngine::SyncExecuteMethodV", hwnd, procedure, types, args,
                          [&](SAFEARRAY* arguments, VARIANT* result) {
                            return m_pScriptControl->Run(procedure, arguments, result) != 0;
                          }));
}

int CQVSJScriptEngine::AsyncExecuteMethodV(HWND hwnd, const wchar_t* procedure, const char* types,
                                           va_list args) {
  ++m_state;
  return EndCall(ExecuteV(L"CQVSScriptEngine::AsyncExecuteMethodV", hwnd, procedure, types, args,
                          [&](SAFEARRAY* arguments, VARIANT* result) {
                            return RunOnWorker(procedure, arguments, result) != FALSE;
                          }));
}

BOOL CQVSJScriptEngine::RunOnWorker(const wchar_t* procedure, SAFEARRAY* arguments, VARIANT* result) {
  ScriptCall call{m_pScriptControl.get(),
                  procedure,
                  arguments,
                  result,
                  0,
                  CreateEventW(nullptr, EVENT_MANUAL_RESET, EVENT_INITIALLY_CLEAR, nullptr)};
  if (call.done == nullptr) return FALSE;
  HANDLE worker = CreateThread(nullptr, 0, ScriptExecThread, &call, 0, nullptr);
  if (worker == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSScriptEngine::AsyncExecuteMethodV", __LINE__,
                   L"create script thread failed\n");
    CloseHandle(call.done);
    return FALSE;
  }
  // This thread keeps serving its windows: the worker's members carry their window work here.
  win::WaitHandlingMessages(call.done, [&] { return WaitForSingleObject(call.done, 0) == WAIT_OBJECT_0; });
  // The call owns its thread and event: nothing of it outlives the call.
  WaitForSingleObject(worker, INFINITE);
  CloseHandle(worker);
  CloseHandle(call.done);
  return call.success != 0;
}
