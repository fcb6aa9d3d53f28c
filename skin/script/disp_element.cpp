// The element objects' members.
#include "skin/script/disp_element.h"

#include "skin/instances/element_instance.h"
#include "skin/toolkit/skin_log.h"

QV_BEGIN_DISPATCH_MAP(CQVSDispElementInst, CQVSDispObject)
QV_END_DISPATCH_MAP()
QV_BEGIN_DISPATCH_MAP(CQVSDispElementTextInst, CQVSDispElementInst)
QV_END_DISPATCH_MAP()
QV_BEGIN_DISPATCH_MAP(CQVSDispElementGroupInst, CQVSDispElementInst)
QV_END_DISPATCH_MAP()
QV_BEGIN_DISPATCH_MAP(CQVSDispElementMutexLayoutInst, CQVSDispElementGroupInst)
QV_END_DISPATCH_MAP()
QV_BEGIN_DISPATCH_MAP(CQVSDispElementGridLayoutInst, CQVSDispElementGroupInst)
QV_END_DISPATCH_MAP()
QV_BEGIN_DISPATCH_MAP(CQVSDispElementCtrlInst, CQVSDispElementInst)
QV_END_DISPATCH_MAP()

CQVSDispElementInst::CQVSDispElementInst(CQVSDrawElementInst* owner) : m_pOwner(owner) {}

CQVSDispElementInst::~CQVSDispElementInst() {
  if (m_pOwner) m_pOwner->ForgetDispatch(this);
}

const wchar_t* CQVSDispElementInst::GetObjectName() const { return GetTypeName(); }

void CQVSDispElementInst::Close() {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispElementInst::Close", __LINE__, L"m_pInst=%p,ref=%d\n",
                 m_pOwner, static_cast<int>(GetRefCount()));
  m_pOwner = nullptr;
  m_onClick.Clear();
  CQVSDispObject::Close();
}

BOOL CQVSDispElementInst::FireOnClick() {
  if (!m_onClick.IsSet()) return FALSE;
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispElementInst::FireOnClick", __LINE__, L"invoke onclick=%p\n",
                 this);
  FireDispatch(L"onclick", m_onClick);
  return TRUE;
}
