// The process-wide database manager behind IQVDataManager.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "database/connection_manager.h"
#include "foundation/log/qv_lock.h"
#include "platform/win/cstring.h"

class CQVDataManager : public IQVDataManager {
 public:
  CQVDataManager();
  virtual ~CQVDataManager();

  DWORD SetDataEvent(IQVDataEvent* listener) override;
  DWORD Initialize(LPCTSTR module) override;
  void Cleanup() override;
  DWORD RegisterModule(CDBModule* module) override;
  int IsReady() override;
  void* GetThreadInfo() override;
  void CloseThreadDB() override;
  void CloseAllDBInfo() override;
  DWORD SetConnectString(LPCTSTR module, LPCTSTR connect) override;
  DWORD GetLastError() override;
  DWORD GetLastErrorText(CString& text) override;
  DWORD Execute(LPCTSTR sql, LONG* affected = nullptr) override;
  DWORD ExecuteOn(void* info, LPCTSTR sql, LONG* affected = nullptr) override;
  void EndQuery(CDBSmartQuery* query) override;
  DWORD SetBlobOn(void* info, LPCTSTR table, LPCTSTR column, LPCTSTR keyColumn, ULONGLONG key,
                  const void* data, DWORD length) override;
  DWORD Begin() override;
  DWORD Commit() override;
  DWORD Rollback() override;
  int TransactionDepth() override;
  virtual DWORD CheckDatabase();

  // Called on a thread that ends: closes that thread's connection.
  void OnThreadExit(DWORD threadId);

 private:
  std::unique_ptr<CDBThreadInfo> CreateOrOpen(int* created);
  // Tells the listener, then closes the connection with the record.
  void CloseDB(std::unique_ptr<CDBThreadInfo> info);
  // Releases the module as it came (its release function or delete), then
  // unloads the library it came from.
  DWORD FreeDBModule(std::unique_ptr<CDBModule> module);
  DWORD ReleaseAllModules();
  void RegisterBuiltInModules();
  CDBConnection* CurrentConnection();

  // Guards the thread map (write side only). Held while a new connection
  // opens, so a thread creating the database (and its schema) finishes
  // before others connect.
  CQVLock m_lock;
  std::map<DWORD, std::unique_ptr<CDBThreadInfo>> m_threads;
  std::map<std::wstring, std::unique_ptr<CDBModule>> m_modules;
  CDBModule* m_pModule = nullptr;  // the selected one, borrowed from m_modules
  CString m_strModule;
  IQVDataEvent* m_pEvent = nullptr;
};
