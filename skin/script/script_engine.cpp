#include "skin/script/script_engine.h"

#include <memory>
#include <string>

#include "skin/toolkit/qv_codeconv.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_mang.h"

namespace {

// Stream bytes as UTF-8 text; a byte-order mark is not part of the script.
wchar_t* Utf8ToWide(const char* bytes) {
  if (std::string_view(bytes).substr(0, 3) == "\xEF\xBB\xBF") bytes += 3;
  return CQVCodeConv(65001).ToWide(bytes);
}

}  // namespace

CQVSJScriptEngine::CQVSJScriptEngine() = default;

CQVSJScriptEngine::~CQVSJScriptEngine() { delete m_pScriptControl; }

int CQVSJScriptEngine::Init(IDispatch* application, const wchar_t* name) {
  CQVMlogMethod trace(g_pQVMlog, L'I', L"CQVSScriptEngine::Init", __LINE__, this, L"IN\n");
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
  if (application) {
    try {
      control->AddObject(name, application);
    } catch (const CQVComError& error) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSScriptEngine::Init", __LINE__,
                     L"add script object %s failed:ret=%08x\n", name, error.Error());
      return QVS_E_NOSCRIPT;
    }
  }
  delete m_pScriptControl;
  m_pScriptControl = control.release();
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
  wchar_t* text = Utf8ToWide(bytes.c_str());
  if (!text) return QVS_E_CREATEFAILED;
  const int code = AddScript(text);
  delete[] text;
  return code;
}

int CQVSJScriptEngine::AddScriptFile(const wchar_t* file) {
  if (!m_pScriptControl) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSScriptEngine::AddScriptFile", __LINE__,
                   L"script engine not init\n");
    return QVS_E_NOSCRIPT;
  }
  CQVString path;
  CQVSWndMang::MakeFullPath(file, path);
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
  auto* engine = new CQVSJScriptEngine();
  CQVSScriptEngine::Set(engine);
  return engine->Init(application);
}

void CQVSJScriptEngine::Stop() {
  CQVSScriptEngine* engine = CQVSScriptEngine::Get();
  CQVSScriptEngine::Set(nullptr);
  delete engine;
}

int CQVSJScriptEngine::SyncExecuteMethodV(HWND, const wchar_t*, const char*, va_list) {
  return QVS_E_NOTSUPPORTED;
}

int CQVSJScriptEngine::AsyncExecuteMethodV(HWND, const wchar_t*, const char*, va_list) {
  return QVS_E_NOTSUPPORTED;
}
