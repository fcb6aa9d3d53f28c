/*
 * Keeps an ordered table of named managers and walks it once for each phase of their life. Rows
 * are registered first and filled by CreateAll; the initialise and start passes then go forward
 * and give up at a row without a manager. The shutdown and delete passes go backward and skip
 * empty rows, so they also work after a creation that stopped halfway.
 */
#include "foundation/framework/manager_registry.h"

#include "foundation/framework/log_manager.h"
#include "foundation/framework/result_codes.h"

CManagerRegistry::~CManagerRegistry() { DeleteAll(); }

void CManagerRegistry::Register(LPCWSTR lpszName, CRuntimeClass* pClass) {
  m_entries.push_back(Entry{lpszName ? lpszName : L"", pClass, nullptr});
}

DWORD CManagerRegistry::CreateAll() {
  for (Entry& entry : m_entries) {
    // Rows filled by an earlier call keep their manager, so a repeated call resumes at the row
    // that failed.
    if (entry.pManager) continue;
    std::unique_ptr<CObject> pObject(entry.pClass ? entry.pClass->CreateObject() : nullptr);
    // Ownership moves only after the cast succeeds; an object of another class stays with pObject
    // and is deleted there.
    if (CManager* pManager = AfxDynamicDownCast<CManager>(pObject.get())) {
      pObject.release();
      entry.pManager.reset(pManager);
    } else {
      __LogOutputA('e', L"CManagerRegistry", this, "CManagerRegistry::CreateAll", __LINE__,
                   L"%s manager create failed", entry.strName.c_str());
      return RESULT_OUT_OF_MEMORY;
    }
  }
  return RESULT_OK;
}

DWORD CManagerRegistry::InitializeAll() {
  for (Entry& entry : m_entries) {
    if (!entry.pManager) return RESULT_INTERNAL_ERROR;
    DWORD ret = entry.pManager->Initialize();
    if (ret != RESULT_OK) {
      __LogOutputA('e', L"CManagerRegistry", this, "CManagerRegistry::InitializeAll", __LINE__,
                   L"%s manager initialize failed:ret=%d", entry.strName.c_str(), ret);
      return ret;
    }
  }
  return RESULT_OK;
}

DWORD CManagerRegistry::StartupAll() {
  for (Entry& entry : m_entries) {
    if (!entry.pManager) return RESULT_INTERNAL_ERROR;
    DWORD ret = entry.pManager->Startup();
    if (ret != RESULT_OK) {
      __LogOutputA('e', L"CManagerRegistry", this, "CManagerRegistry::StartupAll", __LINE__,
                   L"%s manager startup failed:ret=%d", entry.strName.c_str(), ret);
      // Managers started before this one stay started; ShutdownAll takes them down.
      return ret;
    }
  }
  return RESULT_OK;
}

void CManagerRegistry::ShutdownAll() {
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
    if (it->pManager) it->pManager->Shutdown();
  }
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
    if (it->pManager) it->pManager->Cleanup();
  }
}

void CManagerRegistry::DeleteAll() {
  // The others may log while they go: the log manager is deleted after them.
  std::unique_ptr<CManager> pLog;
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
    if (!it->pManager) continue;
    if (it->pManager->IsKindOf(RUNTIME_CLASS(CLogManager))) {
      // The move empties the row but keeps the object alive until pLog goes out of scope, after
      // the loop.
      pLog = std::move(it->pManager);
    } else {
      it->pManager.reset();
    }
  }
}

CManager* CManagerRegistry::GetManager(LPCWSTR lpszName) const {
  for (const Entry& entry : m_entries) {
    // A null name matches nothing; among rows sharing a name the first registered wins.
    if (lpszName && entry.strName == lpszName) return entry.pManager.get();
  }
  return nullptr;
}
