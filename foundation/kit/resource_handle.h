// Helper kit: switching the current resource handle between a library's own
// module and the main program's, with scope objects that restore it.
#pragma once

#include "platform/win/types.h"

class CQVResourceHandleManager {
 public:
  explicit CQVResourceHandleManager(HINSTANCE ownHandle);

  void SetMineResourceHandle(HINSTANCE handle) { m_hOwn = handle; }
  // Puts the own handle in force unless already switched; counted uses are counted.
  void UseMineResourceHandle(BOOL counted);
  // Puts the saved (main) handle back when switched; a counted call uncounts a use.
  void UseMainResourceHandle(BOOL counted);

  BOOL IsSwitched() const { return m_hSaved != nullptr; }
  int GetUseCount() const { return m_nUseCount; }
  HINSTANCE GetMineResourceHandle() const { return m_hOwn; }

 private:
  friend class CQVUseMineResourceHandle;
  friend class CQVUseMainResourceHandle;
  void SwitchToMine();
  void SwitchToMain();

  HINSTANCE m_hOwn;
  HINSTANCE m_hSaved = nullptr;
  int m_nUseCount = 0;
};

// Scope of the library's own resources. Nested scopes keep the own handle until
// the outermost one ends.
class CQVUseMineResourceHandle {
 public:
  explicit CQVUseMineResourceHandle(CQVResourceHandleManager* manager);
  virtual ~CQVUseMineResourceHandle();

 private:
  CQVResourceHandleManager* m_pManager;
};

// Scope of the main program's resources inside a scope of the own ones; at its
// end the own handle is put back while an own scope is still open.
class CQVUseMainResourceHandle {
 public:
  explicit CQVUseMainResourceHandle(CQVResourceHandleManager* manager);
  virtual ~CQVUseMainResourceHandle();

 private:
  CQVResourceHandleManager* m_pManager;
};

// Makes any handle current for one scope and restores what it found.
class CAutoChangeResource {
 public:
  explicit CAutoChangeResource(HINSTANCE handle);
  ~CAutoChangeResource();
  CAutoChangeResource(const CAutoChangeResource&) = delete;
  CAutoChangeResource& operator=(const CAutoChangeResource&) = delete;

 private:
  HINSTANCE m_hSaved;
};
