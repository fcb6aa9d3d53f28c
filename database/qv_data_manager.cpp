/*
 * Gives each thread its own database connection, opened on first use through the selected module,
 * and runs statements and nested transactions on it. Initialize registers the modules and selects
 * one; GetThreadInfo then finds or opens the calling thread's record in m_threads, and Execute,
 * Begin and the error getters go through it. A record is closed by its thread's exit guard, by
 * CloseThreadDB or together with all the others. Connections are given back through their module,
 * so the records must be gone before the module is released.
 */
#include "database/qv_data_manager.h"

#include <dlfcn.h>

#include <atomic>
#include <memory>
#include <vector>

#include "database/ado/ado_module.h"
#include "database/db_log.h"
#include "database/db_module.h"
#include "database/mysql/mysql_module.h"
#include "database/smart_query.h"
#include "database/sqlite/sqlite_module.h"
#include "platform/win/thread.h"

namespace {

const wchar_t kClass[] = L"CQVDataManager";

std::atomic<CQVDataManager*> g_instance{nullptr};

// Closes the thread's connection when the thread ends, so a connection never
// outlives its thread (and an open transaction is rolled back by Close).
struct ThreadExitGuard {
  // Stays zero until GetThreadInfo opens a connection on this thread, so threads without one skip
  // the work at exit.
  DWORD threadId = 0;
  ~ThreadExitGuard() {
    if (!threadId) return;
    if (CQVDataManager* manager = g_instance.load(std::memory_order_acquire)) manager->OnThreadExit(threadId);
  }
};
thread_local ThreadExitGuard t_exitGuard;

}  // namespace

void CDBThreadInfo::ConnectionRelease::operator()(CDBConnection* connection) const {
  if (module)
    module->FreeConnection(&connection);
  else
    delete connection;
}

CDBThreadInfo::CDBThreadInfo(CDBModule* module, CDBConnection* connection)
    : m_pConnection(connection, ConnectionRelease{module}), m_pModule(module) {}

CDBThreadInfo::~CDBThreadInfo() {
  if (m_pConnection) m_pConnection->Close();
}

namespace {
// Savepoint names only need to differ among the levels open on one connection.
CString SavepointSql(LPCTSTR verb, int level) {
  CString sql;
  sql.Format(L"%sqvdb_level_%d", verb, level);
  return sql;
}
}  // namespace

// Nested levels are savepoints named after the current depth. The first call runs Begin and makes
// the depth 1; the second sends SAVEPOINT qvdb_level_1 and makes it 2. The depth grows only on
// success, so a failed call must not be matched by a Rollback.
DWORD CDBThreadInfo::BeginTransaction() {
  if (!m_pConnection) return QVDB_FAILED;
  const DWORD ret = m_nTransactionDepth == 0
                        ? m_pConnection->Begin()
                        : m_pConnection->Execute(SavepointSql(L"SAVEPOINT ", m_nTransactionDepth), nullptr);
  if (ret == QVDB_OK) ++m_nTransactionDepth;
  return ret;
}

// Ends the innermost level. At depth 2 it only releases qvdb_level_1; the call at depth 1 commits,
// so the work of an inner level is still lost if the outer one rolls back.
DWORD CDBThreadInfo::CommitTransaction() {
  if (!m_pConnection || m_nTransactionDepth == 0) return QVDB_FAILED;
  const int level = m_nTransactionDepth - 1;
  const DWORD ret = level == 0 ? m_pConnection->Commit()
                               : m_pConnection->Execute(SavepointSql(L"RELEASE SAVEPOINT ", level), nullptr);
  // A failed commit leaves the level open for the caller's Rollback.
  if (ret == QVDB_OK) m_nTransactionDepth = level;
  return ret;
}

DWORD CDBThreadInfo::RollbackTransaction() {
  if (!m_pConnection || m_nTransactionDepth == 0) return QVDB_FAILED;
  // Unlike a commit, a rollback leaves the level whatever its result, so a repeated call would act
  // on the next level out.
  const int level = --m_nTransactionDepth;
  if (level == 0) return m_pConnection->Rollback();
  const DWORD ret = m_pConnection->Execute(SavepointSql(L"ROLLBACK TO SAVEPOINT ", level), nullptr);
  // ROLLBACK TO undoes the work but keeps the savepoint, so it is released as well. If both fail,
  // the first error is returned.
  const DWORD released = m_pConnection->Execute(SavepointSql(L"RELEASE SAVEPOINT ", level), nullptr);
  return ret != QVDB_OK ? ret : released;
}

// A nonzero result from OnCreate or OnOpen makes CreateOrOpen drop the new connection, so these
// defaults accept it. The results of OnAfterOpen and OnClose are ignored.
DWORD IQVDataEvent::OnCreate(void*) { return 0; }
DWORD IQVDataEvent::OnOpen(void*) { return 0; }
DWORD IQVDataEvent::OnAfterOpen(void*, int) { return 0; }
DWORD IQVDataEvent::OnClose(void*) { return 0; }

IQVDataManager* IQVDataManager::GetInstance() {
  // The constructor publishes the manager in g_instance, so one that was constructed directly is
  // returned instead of making another.
  CQVDataManager* manager = g_instance.load(std::memory_order_acquire);
  if (manager) return manager;
  // Lives until the process ends; made once during start-up.
  static CQVDataManager* created = new CQVDataManager();
  return created;
}

CQVDataManager::CQVDataManager() {
  QVDB_METHOD_LOG(log, 'i', kClass, this, "CQVDataManager::CQVDataManager", L"");
  g_instance.store(this, std::memory_order_release);
}

CQVDataManager::~CQVDataManager() {
  QVDB_METHOD_LOG(log, 'i', kClass, this, "CQVDataManager::~CQVDataManager", L"");
  ReleaseAllModules();
  CQVDataManager* self = this;
  g_instance.compare_exchange_strong(self, nullptr);
}

DWORD CQVDataManager::SetDataEvent(IQVDataEvent* listener) {
  m_pEvent = listener;
  return QVDB_OK;
}

void CQVDataManager::RegisterBuiltInModules() {
  std::unique_ptr<CDBModule> modules[] = {std::make_unique<CMysqlDBModule>(),
                                          std::make_unique<CAdoDBModule>(),
                                          std::make_unique<CSqliteDBModule>()};
  for (auto& module : modules) {
    // A second Initialize finds the names taken; the spare objects go with this scope.
    if (RegisterModule(module.get()) == QVDB_OK) module.release();
  }
}

DWORD CQVDataManager::Initialize(LPCTSTR module) {
  QVDB_METHOD_LOG(log, 'i', kClass, this, "CQVDataManager::Initialize", L"module=%s", module ? module : L"");
  RegisterBuiltInModules();
  std::wstring name = (module && *module) ? module : L"ado";
  QVDB_LOG('i', kClass, this, "CQVDataManager::Initialize", L"used db module=%s", name.c_str());
  auto it = m_modules.find(name);
  if (it == m_modules.end()) {
    QVDB_LOG('e', kClass, this, "CQVDataManager::Initialize", L"cannot find db module %s!!!", name.c_str());
    return QVDB_NO_MODULE;
  }
  QVDB_LOG('i', kClass, this, "CQVDataManager::Initialize", L"success find db module %s", name.c_str());
  m_pModule = it->second.get();
  m_strModule = name.c_str();
  m_pModule->Activate();
  return QVDB_OK;
}

void CQVDataManager::Cleanup() {
  QVDB_METHOD_LOG(log, 'i', kClass, this, "CQVDataManager::Cleanup", L"");
  ReleaseAllModules();
}

// On QVDB_OK the manager owns the module; otherwise it still belongs to the caller, who must free
// it.
DWORD CQVDataManager::RegisterModule(CDBModule* module) {
  QVDB_METHOD_LOG(log, 'i', kClass, this, "CQVDataManager::RegisterModule", L"module=%p", module);
  if (!module) return QVDB_FAILED;
  std::wstring name = module->GetName();
  if (m_modules.count(name)) {
    QVDB_LOG('e', kClass, this, "CQVDataManager::RegisterModule", L"module with name %s already exist!",
             name.c_str());
    return QVDB_EXISTS;
  }
  m_modules[name].reset(module);
  QVDB_LOG('i', kClass, this, "CQVDataManager::RegisterModule", L"success register module:%s", name.c_str());
  return QVDB_OK;
}

int CQVDataManager::IsReady() { return GetThreadInfo() != nullptr; }

// Runs before the record is in the map, so a listener must work with the info it is given in
// OnCreate or OnOpen: the manager would not find this connection.
std::unique_ptr<CDBThreadInfo> CQVDataManager::CreateOrOpen(int* created) {
  QVDB_METHOD_LOG(log, 'i', kClass, this, "CQVDataManager::CreateOrOpen", L"");
  *created = 0;
  if (!m_pModule) {
    QVDB_LOG('e', kClass, this, "CQVDataManager::CreateOrOpen", L"no db module selected");
    return nullptr;
  }
  CDBConnection* connection = m_pModule->CreateConnection();
  if (!connection) return nullptr;
  DWORD ret = connection->Open(m_pModule->GetConnectString(), created);
  if (ret != QVDB_OK) {
    // The error text is read before FreeConnection, as it comes from the connection.
    QVDB_LOG('e', kClass, this, "CQVDataManager::CreateOrOpen",
             L"Failed to connect to database: %d,error=%s\n", static_cast<int>(connection->GetLastError()),
             connection->GetLastErrorText());
    m_pModule->FreeConnection(&connection);
    return nullptr;
  }
  auto info = std::make_unique<CDBThreadInfo>(m_pModule, connection);
  if (m_pEvent) {
    DWORD user = *created ? m_pEvent->OnCreate(info.get()) : m_pEvent->OnOpen(info.get());
    if (user != 0) {
      QVDB_LOG('e', kClass, this, "CQVDataManager::CreateOrOpen", L"user event return %d,abort!",
               static_cast<int>(user));
      // Leaving here destroys info, which closes and frees the connection; OnClose is not called
      // for it.
      return nullptr;
    }
  }
  return info;
}

// Returns the calling thread's record, opening a connection if it has none. A failed open stores
// nothing, so the next call tries again. The map keeps ownership, and the pointer is valid until
// the record is closed.
void* CQVDataManager::GetThreadInfo() {
  const DWORD threadId = GetCurrentThreadId();
  int created = 0;
  CDBThreadInfo* info = nullptr;
  {
    m_lock.LockWrite();
    CQVSmartLock lock(&m_lock);
    auto it = m_threads.find(threadId);
    if (it != m_threads.end()) return it->second.get();
    std::unique_ptr<CDBThreadInfo> opened = CreateOrOpen(&created);
    if (!opened) return nullptr;
    opened->m_dwThreadId = threadId;
    info = opened.get();
    m_threads[threadId] = std::move(opened);
  }
  t_exitGuard.threadId = threadId;
  // The record is in the map by now and the lock scope has ended, so the listener can run
  // statements through the manager here.
  if (m_pEvent) m_pEvent->OnAfterOpen(info, created);
  return info;
}

void CQVDataManager::CloseDB(std::unique_ptr<CDBThreadInfo> info) {
  QVDB_METHOD_LOG(log, 'i', kClass, this, "CQVDataManager::CloseDB", L"pInfo=%p", info.get());
  if (!info) return;
  // The listener still sees an open connection; it is closed when info goes out of scope.
  if (m_pEvent) m_pEvent->OnClose(info.get());
}

void CQVDataManager::CloseThreadDB() { OnThreadExit(GetCurrentThreadId()); }

void CQVDataManager::OnThreadExit(DWORD threadId) {
  m_lock.LockWrite();
  CQVSmartLock lock(&m_lock);
  auto it = m_threads.find(threadId);
  if (it == m_threads.end()) return;
  std::unique_ptr<CDBThreadInfo> info = std::move(it->second);
  m_threads.erase(it);
  CloseDB(std::move(info));
}

// Closes the connections of other threads too, so no thread may still be using a record it got
// from GetThreadInfo.
void CQVDataManager::CloseAllDBInfo() {
  QVDB_METHOD_LOG(log, 'i', kClass, this, "CQVDataManager::CloseAllDBInfo", L"");
  m_lock.LockWrite();
  CQVSmartLock lock(&m_lock);
  for (auto& entry : m_threads) CloseDB(std::move(entry.second));
  m_threads.clear();
}

// The string is read when a connection opens, so it must be set before a thread's first use, and
// the module must be registered by then.
DWORD CQVDataManager::SetConnectString(LPCTSTR module, LPCTSTR connect) {
  auto it = m_modules.find(module ? module : L"");
  if (it == m_modules.end()) return QVDB_NO_MODULE;
  it->second->SetConnectString(connect);
  return QVDB_OK;
}

CDBConnection* CQVDataManager::CurrentConnection() {
  CDBThreadInfo* info = static_cast<CDBThreadInfo*>(GetThreadInfo());
  return info ? info->m_pConnection.get() : nullptr;
}

// On a thread without a connection this opens one, so the result is then that of the new
// connection.
DWORD CQVDataManager::GetLastError() {
  CDBConnection* connection = CurrentConnection();
  return connection ? connection->GetLastError() : QVDB_FAILED;
}

DWORD CQVDataManager::GetLastErrorText(CString& text) {
  CDBConnection* connection = CurrentConnection();
  if (!connection) {
    text = L"no database connection";
    return QVDB_FAILED;
  }
  text = connection->GetLastErrorText();
  return connection->GetLastError();
}

DWORD CQVDataManager::Execute(LPCTSTR sql, LONG* affected) {
  return ExecuteOn(GetThreadInfo(), sql, affected);
}

// The pointer must come from GetThreadInfo, since it is cast without a check; null means that no
// connection could be opened.
DWORD CQVDataManager::ExecuteOn(void* info, LPCTSTR sql, LONG* affected) {
  if (!info) return QVDB_FAILED;
  return static_cast<CDBThreadInfo*>(info)->m_pConnection->Execute(sql, affected);
}

void CQVDataManager::EndQuery(CDBSmartQuery* query) {
  QVDB_METHOD_LOG(log, 'd', kClass, this, "CQVDataManager::EndQuery", L"query=%p", query);
  delete query;
}

DWORD CQVDataManager::SetBlobOn(void* info, LPCTSTR table, LPCTSTR column, LPCTSTR keyColumn, ULONGLONG key,
                                const void* data, DWORD length) {
  if (!info) return QVDB_FAILED;
  return static_cast<CDBThreadInfo*>(info)->m_pConnection->SetBlob(table, column, keyColumn, key, data,
                                                                   length);
}

DWORD CQVDataManager::Begin() {
  auto* info = static_cast<CDBThreadInfo*>(GetThreadInfo());
  return info ? info->BeginTransaction() : QVDB_FAILED;
}

DWORD CQVDataManager::Commit() {
  auto* info = static_cast<CDBThreadInfo*>(GetThreadInfo());
  return info ? info->CommitTransaction() : QVDB_FAILED;
}

DWORD CQVDataManager::Rollback() {
  auto* info = static_cast<CDBThreadInfo*>(GetThreadInfo());
  return info ? info->RollbackTransaction() : QVDB_FAILED;
}

int CQVDataManager::TransactionDepth() {
  auto* info = static_cast<CDBThreadInfo*>(GetThreadInfo());
  return info ? info->TransactionDepth() : 0;
}

DWORD CQVDataManager::CheckDatabase() {
  QVDB_METHOD_LOG(log, 'i', kClass, this, "CQVDataManager::CheckDatabase", L"");
  if (GetThreadInfo()) return QVDB_OK;
  QVDB_LOG('e', kClass, this, "CQVDataManager::CheckDatabase", L"fail get database info!");
  return QVDB_FAILED;
}

DWORD CQVDataManager::FreeDBModule(std::unique_ptr<CDBModule> owned) {
  QVDB_METHOD_LOG(log, 'i', kClass, this, "CQVDataManager::FreeDBModule", L"pModule=%p", owned.get());
  if (!owned) return QVDB_FAILED;
  // Connections are freed through their module, so they are closed before the selected module
  // goes.
  if (owned.get() == m_pModule) {
    CloseAllDBInfo();
    m_pModule = nullptr;
    m_strModule.Empty();
  }
  CDBModule* module = owned.release();
  // The handle is saved before the module is destroyed, and the library is unloaded last because
  // the module's own code may live in it.
  HINSTANCE library = module->m_hLibrary;
  if (module->m_pfnRelease)
    module->m_pfnRelease(module);
  else
    delete module;
  if (library && dlclose(library) != 0) {
    QVDB_LOG('e', kClass, this, "CQVDataManager::FreeDBModule", L"exeption occured while free module %p",
             module);
    return QVDB_FAILED;
  }
  return QVDB_OK;
}

DWORD CQVDataManager::ReleaseAllModules() {
  QVDB_METHOD_LOG(log, 'i', kClass, this, "CQVDataManager::ReleaseAllModules", L"");
  // FreeDBModule closes connections only for the selected module, so those opened under an earlier
  // selection have to be closed here first.
  CloseAllDBInfo();
  std::map<std::wstring, std::unique_ptr<CDBModule>> modules;
  modules.swap(m_modules);
  DWORD ret = QVDB_OK;
  for (auto& entry : modules)
    if (FreeDBModule(std::move(entry.second)) != QVDB_OK) ret = QVDB_FAILED;
  return ret;
}
