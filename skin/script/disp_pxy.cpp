// The proxy object's members, its handlers and its script timers.
#include "skin/script/disp_pxy.h"

#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_pxy.h"

QV_BEGIN_DISPATCH_MAP(CQVSDispPxy, CQVSDispObject)
QV_END_DISPATCH_MAP()

QV_BEGIN_DISPATCH_MAP(CQVSDispWndLess, CQVSDispPxy)
QV_END_DISPATCH_MAP()

CQVSDispPxy::CQVSDispPxy(CQVSWndPxy* owner) : m_pOwner(owner) {}

// Freed while its proxy still holds it (engine stop): the proxy forgets it.
CQVSDispPxy::~CQVSDispPxy() {
  if (m_pOwner) m_pOwner->ForgetDispatchPxy(this);
}

void CQVSDispPxy::Close() {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispPxy::Close", __LINE__, L"m_pxy=%p,ref=%d\n", m_pOwner,
                 static_cast<int>(GetRefCount()));
  m_pOwner = nullptr;
  m_timers.clear();
  m_onLoad.Clear();
  m_onUnload.Clear();
  m_onClick.Clear();
  m_onBlur.Clear();
  m_onFocus.Clear();
  CQVSDispObject::Close();
}

int CQVSDispPxy::FireOnLoad() {
  if (!m_onLoad.IsSet()) return 0;
  FireDispatch(L"onload", m_onLoad);
  return 1;
}

BOOL CQVSDispPxy::OnScriptTimer(UINT) { return FALSE; }
