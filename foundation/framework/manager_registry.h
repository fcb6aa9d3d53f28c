// How a program drives its managers: creates each registered manager from its
// run-time class, initialises all in order, starts all in order (stopping at
// the first failure), and at the end shuts all down and cleans all up in
// reverse order before deleting them, the log manager last.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/framework/manager.h"

class CManagerRegistry {
 public:
  CManagerRegistry() = default;
  ~CManagerRegistry();
  CManagerRegistry(const CManagerRegistry&) = delete;
  CManagerRegistry& operator=(const CManagerRegistry&) = delete;

  // Registers a manager under a short name ("config", "timer", "log", ...), in start order.
  void Register(LPCWSTR lpszName, CRuntimeClass* pClass);

  // Creates every registered manager; RESULT_OUT_OF_MEMORY when one cannot be made.
  DWORD CreateAll();
  // Initialize on each in order; the first failure is logged
  // ("%s manager initialize failed:ret=%d") and returned.
  DWORD InitializeAll();
  // Startup on each in order; the first failure is logged ("%s manager startup failed:ret=%d") and returned.
  DWORD StartupAll();
  // Shutdown in reverse order, then Cleanup in reverse order.
  void ShutdownAll();
  // Deletes the managers in reverse order, the log manager last.
  void DeleteAll();

  // Borrowed: the registry owns its managers until DeleteAll.
  CManager* GetManager(LPCWSTR lpszName) const;
  CManager* GetManager(size_t index) const {
    return index < m_entries.size() ? m_entries[index].pManager.get() : nullptr;
  }
  LPCWSTR GetName(size_t index) const {
    return index < m_entries.size() ? m_entries[index].strName.c_str() : L"";
  }
  // Hands the manager of a row over to the caller (null when none was made).
  CManager* Release(size_t index) {
    return index < m_entries.size() ? m_entries[index].pManager.release() : nullptr;
  }
  int GetCount() const { return static_cast<int>(m_entries.size()); }

 private:
  struct Entry {
    std::wstring strName;
    CRuntimeClass* pClass;
    std::unique_ptr<CManager> pManager;
  };
  std::vector<Entry> m_entries;
};
