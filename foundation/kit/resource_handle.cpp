/*
 * Swaps the module's current resource handle and puts the earlier one back. The manager holds the
 * handle it replaced, and a non-null saved handle is its mark for "switched". Scope objects share
 * the manager's use count, so the own handle stays in force until the last own scope closes.
 * CAutoChangeResource works without a manager and keeps its own saved handle.
 */
#include "foundation/kit/resource_handle.h"

#include "platform/afx/module_state.h"

CQVResourceHandleManager::CQVResourceHandleManager(HINSTANCE ownHandle) : m_hOwn(ownHandle) {}

void CQVResourceHandleManager::SwitchToMine() {
  // A second switch must not save again, or the own handle would overwrite the main one.
  if (m_hSaved) return;
  m_hSaved = AfxGetResourceHandle();
  // A null saved handle would read as "not switched"; the program's own module
  // handle stands in for it.
  if (!m_hSaved) m_hSaved = AfxGetInstanceHandle();
  AfxSetResourceHandle(m_hOwn);
}

void CQVResourceHandleManager::SwitchToMain() {
  if (!m_hSaved) return;
  AfxSetResourceHandle(m_hSaved);
  m_hSaved = nullptr;
}

void CQVResourceHandleManager::UseMineResourceHandle(BOOL counted) {
  SwitchToMine();
  if (counted) ++m_nUseCount;
}

void CQVResourceHandleManager::UseMainResourceHandle(BOOL counted) {
  SwitchToMain();
  if (counted) --m_nUseCount;
}

CQVUseMineResourceHandle::CQVUseMineResourceHandle(CQVResourceHandleManager* manager) : m_pManager(manager) {
  if (m_pManager) m_pManager->UseMineResourceHandle(TRUE);
}

CQVUseMineResourceHandle::~CQVUseMineResourceHandle() {
  if (!m_pManager) return;
  // Counts down by hand because UseMainResourceHandle would switch back at once, even with outer
  // scopes still open.
  --m_pManager->m_nUseCount;
  if (m_pManager->m_nUseCount <= 0) m_pManager->SwitchToMain();
}

CQVUseMainResourceHandle::CQVUseMainResourceHandle(CQVResourceHandleManager* manager) : m_pManager(manager) {
  // The use count stays untouched, which lets the destructor see whether an own scope is still
  // open.
  if (m_pManager) m_pManager->SwitchToMain();
}

CQVUseMainResourceHandle::~CQVUseMainResourceHandle() {
  if (m_pManager && m_pManager->m_nUseCount > 0) m_pManager->SwitchToMine();
}

CAutoChangeResource::CAutoChangeResource(HINSTANCE handle) : m_hSaved(AfxGetResourceHandle()) {
  AfxSetResourceHandle(handle);
}

CAutoChangeResource::~CAutoChangeResource() { AfxSetResourceHandle(m_hSaved); }
