// The script objects' base, the live-object list and the objects of proxies,
// windows and element instances. (Skeleton.)
#include "skin/script/disp_object.h"

#include "skin/model/skin_types.h"

CQVSDispMethod::CQVSDispMethod(const wchar_t* name, BOOL deleteAfterRun) : m_bDelete(deleteAfterRun) {
  m_strName.Assign(name);
}

CQVSDispObject::CQVSDispObject() : m_nDispId(0) {}
CQVSDispObject::~CQVSDispObject() = default;
void CQVSDispObject::Close() {}
int CQVSDispObject::ExecuteUIMethod(CQVSDispMethod*) { return QVS_E_NOTSUPPORTED; }
CQVSDispObject* CQVSDispObject::FindObject(UINT) { return nullptr; }
void CQVSDispObject::FreeAllObjects() {}
size_t CQVSDispObject::GetLiveCount() { return 0; }

CQVSDispPxy::CQVSDispPxy(CQVSWndPxy* owner) : m_pOwner(owner) {}
void CQVSDispPxy::Close() { m_pOwner = nullptr; }
int CQVSDispPxy::FireOnLoad() { return 0; }
BOOL CQVSDispPxy::OnScriptTimer(UINT) { return FALSE; }

CQVSDispWindow::CQVSDispWindow(CQVSWndPanel* panel, HWND hwnd) : m_pPanel(panel), m_hWnd(hwnd) {}
void CQVSDispWindow::Close() { m_pPanel = nullptr; }

CQVSDispElementInst::CQVSDispElementInst(CQVSDrawElementInst* owner) : m_pOwner(owner) {}
void CQVSDispElementInst::Close() { m_pOwner = nullptr; }
BOOL CQVSDispElementInst::FireOnClick() { return FALSE; }
