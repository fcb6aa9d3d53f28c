// Named log instances and their registry. The registry is locked: modules are
// created on first use from any logging thread, and a deleted instance must
// not be in use by a writing thread.
#include "foundation/log/qv_log_manager.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <memory>
#include <new>

#include "foundation/log/log_buffer.h"
#include "foundation/log/log_line.h"
#include "foundation/log/qv_log_registry.h"
#include "platform/win/module.h"
#include "platform/win/thread.h"

namespace {

struct Registry {
  // Writer-preferring: creating or deleting a module is not starved by busy logging threads.
  CQVLock lock;
  std::map<std::wstring, std::unique_ptr<CQVLogManager>, std::less<>> instances;
  std::wstring defaultModule = L"LogControl";
};

Registry& TheRegistry() {
  // Never deleted: it outlives every static destructor that may still log.
  static Registry* registry = new Registry;
  return *registry;
}

CQVLogManager* CreateLocked(Registry& reg, const std::wstring& name) {
  auto it = reg.instances.find(name);
  if (it != reg.instances.end()) return it->second.get();
  std::unique_ptr<CQVLogManager> instance(new (std::nothrow) CQVLogManager(name, name));
  if (!instance) return nullptr;
  return reg.instances.emplace(name, std::move(instance)).first->second.get();
}

}  // namespace

CQVLogManager::CQVLogManager(const std::wstring& name, const std::wstring& key)
    : m_strName(name.empty() ? QVLogProgramFileName() : name), m_strKey(key) {
  m_writer.SetLogPath(win::GetProgramFolder().c_str());
  m_writer.SetLogfilename(m_strName.c_str());
  m_writer.SetLogFileNum(OCXLOG_MAX_BACKUPS);
}

CQVLogManager::~CQVLogManager() = default;

void CQVLogManager::SetName(LPCWSTR lpszName) {
  m_lock.LockWrite();
  CQVSmartLock guard(&m_lock);
  m_strName = lpszName ? lpszName : L"";
  m_writer.SetLogfilename(m_strName.c_str());
}

void CQVLogManager::SetLevel(DWORD dwLevel) {
  m_nLevel.store(static_cast<int>(dwLevel), std::memory_order_relaxed);
  m_writer.SetLogLevel(static_cast<int>(dwLevel));
}

int CQVLogManager::Write(char chLevel, LPCWSTR lpszClass, const void* pObject, LPCWSTR lpszFunction,
                         int nLine, LPCWSTR lpszText) {
  CQVNestedRead guard(&m_lock);
  const int level = QVLogLevelNumber(chLevel);
  if (level > m_nLevel.load(std::memory_order_relaxed)) return 0;
  if (!lpszText) lpszText = L"";
  if (std::wcslen(lpszText) > static_cast<size_t>(QVLOG_MAX_TEXT)) return 0;
  for (QVLOG_FILTER filter : m_filters) {
    if (filter(chLevel, lpszClass, pObject, lpszFunction, nLine, lpszText) == 0) return 0;
  }
  QVLogTextW buffer;
  wchar_t(&line)[QVLOG_BUFFER_CHARS] = buffer.Get();
  QVFormatLogLine(line, _countof(line), QVLogNow(), chLevel, GetCurrentThreadId(), nLine, pObject, lpszClass,
                  lpszFunction, lpszText);
  m_writer.WriteLog(line, level);
  return 0;
}

void CQVLogManager::AddFilter(QVLOG_FILTER pfnFilter) {
  if (!pfnFilter) return;
  m_lock.LockWrite();
  CQVSmartLock guard(&m_lock);
  if (std::find(m_filters.begin(), m_filters.end(), pfnFilter) == m_filters.end())
    m_filters.push_back(pfnFilter);
}

void CQVLogManager::RemoveFilter(QVLOG_FILTER pfnFilter) {
  m_lock.LockWrite();
  CQVSmartLock guard(&m_lock);
  m_filters.erase(std::remove(m_filters.begin(), m_filters.end(), pfnFilter), m_filters.end());
}

IQVLogManager* IQVLogManager::GetInstance(LPCWSTR lpszModule) {
  Registry& reg = TheRegistry();
  std::wstring_view name = lpszModule ? std::wstring_view(lpszModule) : std::wstring_view();
  {
    CQVNestedRead read(&reg.lock);
    auto it = reg.instances.find(name);
    if (it != reg.instances.end()) return it->second.get();
  }
  if (CQVNestedRead::IsHeld(&reg.lock)) return nullptr;  // asked from inside a filter: cannot create now
  reg.lock.LockWrite();
  CQVSmartLock write(&reg.lock);
  return CreateLocked(reg, std::wstring(name));
}

void IQVLogManager::DeleteInstance(LPCWSTR lpszModule) {
  Registry& reg = TheRegistry();
  if (CQVNestedRead::IsHeld(&reg.lock)) return;  // from inside a filter: the instance may be writing
  reg.lock.LockWrite();
  CQVSmartLock write(&reg.lock);
  auto it = reg.instances.find(lpszModule ? std::wstring_view(lpszModule) : std::wstring_view());
  if (it == reg.instances.end()) return;
  reg.instances.erase(it);
}

void IQVLogManager::SetDefaultLogModule(LPCWSTR lpszModule) {
  Registry& reg = TheRegistry();
  if (CQVNestedRead::IsHeld(&reg.lock)) return;
  reg.lock.LockWrite();
  CQVSmartLock write(&reg.lock);
  reg.defaultModule = lpszModule ? lpszModule : L"";
}

bool QVLogWithModule(LPCWSTR lpszModule, char chLevel, QVLogSink sink, void* context) {
  Registry& reg = TheRegistry();
  std::wstring_view given = lpszModule ? std::wstring_view(lpszModule) : std::wstring_view();
  for (int attempt = 0; attempt < 2; ++attempt) {
    {
      // Written under the read side, so DeleteInstance cannot free the instance meanwhile.
      CQVNestedRead read(&reg.lock);
      std::wstring_view name = given.empty() ? std::wstring_view(reg.defaultModule) : given;
      auto it = reg.instances.find(name);
      if (it != reg.instances.end()) {
        if (it->second->Accepts(chLevel)) sink(it->second.get(), context);
        return true;
      }
    }
    // A filter that logs to a module not made yet: this thread reads the
    // registry, so the module cannot be created now; the caller falls back.
    if (CQVNestedRead::IsHeld(&reg.lock)) return false;
    reg.lock.LockWrite();
    CQVSmartLock write(&reg.lock);
    std::wstring name(given.empty() ? std::wstring_view(reg.defaultModule) : given);
    if (!CreateLocked(reg, name)) return false;
  }
  return false;
}
