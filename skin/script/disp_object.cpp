// The script objects' base, the live-object list and the objects of proxies,
// windows and element instances, in their least form: ids, owners and the
// handler slots the object model fills.
#include "skin/script/disp_object.h"

#include "skin/instances/element_instance.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/qv_id_registry.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_pxy.h"

namespace {

// The live objects by id. Objects are made and freed on the engine's thread,
// but script threads may look ids up: the registry has its own lock.
CQVIdRegistry<CQVSDispObject>& Live() {
  static CQVIdRegistry<CQVSDispObject> live;
  return live;
}

}  // namespace

CQVSDispMethod::CQVSDispMethod(const wchar_t* name, BOOL deleteAfterRun) : m_bDelete(deleteAfterRun) {
  m_strName.Assign(name);
}

void CQVSScriptHandler::Set(IDispatch* handler, BOOL owns) {
  if (handler && owns) handler->AddRef();
  Clear();
  m_pHandler = handler;
  m_bOwns = handler ? owns : FALSE;
}

void CQVSScriptHandler::Clear() {
  IDispatch* old = m_pHandler;
  const BOOL owned = m_bOwns;
  m_pHandler = nullptr;
  m_bOwns = FALSE;
  if (old && owned) old->Release();
}

BOOL CQVSScriptHandler::Fire(IDispatch* argument) {
  IDispatch* handler = m_pHandler;
  if (!handler) return FALSE;
  // The handler may clear its own slot while it runs.
  handler->AddRef();
  VARIANT arg;
  VariantInit(&arg);
  arg.vt = VT_DISPATCH;
  arg.pdispVal = argument;
  DISPPARAMS params{&arg, nullptr, 1, 0};
  VARIANT result;
  VariantInit(&result);
  const HRESULT hr =
      handler->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
  VariantClear(&result);
  handler->Release();
  return SUCCEEDED(hr);
}

CQVSDispObject::CQVSDispObject() { m_nDispId = Live().Add(this); }

CQVSDispObject::~CQVSDispObject() { Live().Remove(m_nDispId); }

void CQVSDispObject::Close() {}

int CQVSDispObject::ExecuteUIMethod(CQVSDispMethod* method) {
  CQVMlog::Write(g_pQVMlog, L'D', this, L"CQVSDispObject::ExecuteUIMethod", __LINE__, L"IN:method=%s\n",
                 method ? method->m_strName.GetString() : L"");
  return QVS_E_NOTSUPPORTED;
}

CQVSDispObject* CQVSDispObject::FindObject(UINT id) { return Live().Find(id); }

void CQVSDispObject::FreeAllObjects() {
  for (CQVSDispObject* object : Live().Snapshot()) delete object;
}

size_t CQVSDispObject::GetLiveCount() { return Live().Count(); }

CQVSDispPxy::CQVSDispPxy(CQVSWndPxy* owner) : m_pOwner(owner) {}

// Freed while its proxy still holds it (engine stop): the proxy forgets it.
CQVSDispPxy::~CQVSDispPxy() {
  if (m_pOwner) m_pOwner->ForgetDispatchPxy(this);
}

void CQVSDispPxy::Close() {
  m_pOwner = nullptr;
  m_onLoad.Clear();
}

int CQVSDispPxy::FireOnLoad() { return m_onLoad.Fire(GetIDispatch(FALSE)) ? 1 : 0; }

// Script timers are started by the object model; until then no offset is one of ours.
BOOL CQVSDispPxy::OnScriptTimer(UINT) { return FALSE; }

CQVSDispWindow::CQVSDispWindow(CQVSWndPanel* panel, HWND hwnd) : m_pPanel(panel), m_hWnd(hwnd) {}
void CQVSDispWindow::Close() { m_pPanel = nullptr; }

CQVSDispElementInst::CQVSDispElementInst(CQVSDrawElementInst* owner) : m_pOwner(owner) {}

CQVSDispElementInst::~CQVSDispElementInst() {
  if (m_pOwner) m_pOwner->ForgetDispatch(this);
}

void CQVSDispElementInst::Close() {
  m_pOwner = nullptr;
  m_onClick.Clear();
}

BOOL CQVSDispElementInst::FireOnClick() { return m_onClick.Fire(GetIDispatch(FALSE)); }
