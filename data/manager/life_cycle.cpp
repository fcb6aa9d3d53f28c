#include "data/data_manager.h"

#include <json/json.h>
#include <sys/stat.h>

#include <atomic>
#include <cwchar>
#include <string>

#include "data/credentials/secret_upgrade.h"
#include "data/data_log.h"
#include "database/db_codes.h"
#include "database/smart_query.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/file_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/kit/path_helpers.h"
#include "platform/win/codepage.h"

IMPLEMENT_DYNCREATE(CDataManager, CManager)

namespace {

std::atomic<CDataManager*> g_pDataManager{nullptr};

// "host" or "host:port": the configuration has no key of its own for the
// port, so a server on another port is named with it.
void SplitHostPort(const CString& value, CString& host, UINT& port) {
  host = value;
  port = 0;
  int colon = value.ReverseFind(L':');
  if (colon <= 0 || value.Find(L':') != colon) return;  // none, or an IPv6 address
  CString digits = value.Mid(colon + 1);
  if (digits.IsEmpty() || digits.GetLength() > 5 || digits.SpanIncluding(L"0123456789") != digits) return;
  UINT n = static_cast<UINT>(wcstoul(digits.GetString(), nullptr, 10));
  if (n == 0 || n > 65535) return;
  host = value.Left(colon);
  port = n;
}

// The MySQL connect string as JSON, so that any character of a value survives.
CString MysqlConnectString(const CString& hostValue, const CString& db, const CString& user,
                           const CString& pwd) {
  CString host;
  UINT port = 0;
  SplitHostPort(hostValue, host, port);
  Json::Value root(Json::objectValue);
  root["host"] = win::ToUtf8(host.GetString());
  root["db"] = win::ToUtf8(db.GetString());
  root["user"] = win::ToUtf8(user.GetString());
  root["pwd"] = win::ToUtf8(pwd.GetString());
  if (port) root["port"] = port;
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  const std::string json = Json::writeString(writer, root);
  return CString(win::FromUtf8(json).c_str());
}

CString FullPath(const CString& name) {
  CString path = name;
  if (CFileManager* files = CFileManager::GetInstance()) {
    files->MakeFullPath(path);
  } else {
    CFileManager::ReviseFilePath(path);
    QVMakeFullPath(path);
  }
  return path;
}

}  // namespace

CDataManager::CDataManager() { g_pDataManager.store(this, std::memory_order_release); }

CDataManager::~CDataManager() {
  CDataManager* self = this;
  // The layer outlives this object: it must not call back into it.
  if (g_pDataManager.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel) && m_pDB)
    m_pDB->SetDataEvent(nullptr);
}

CDataManager* CDataManager::GetInstance() { return g_pDataManager.load(std::memory_order_acquire); }

DWORD CDataManager::Initialize() {
  PELK_DATA_METHOD_LOG(log, 'i', "CDataManager::Initialize", L"");
  m_bSchemaChecked.store(false, std::memory_order_release);
  m_pDB = IQVDataManager::GetInstance();
  m_pDB->SetDataEvent(this);
  {
    std::lock_guard<std::mutex> lock(m_secretsMutex);
    m_bSecretsMoved = false;
  }

  CConfigManager* config = CConfigManager::GetInstance();
  const CString module = config ? config->GetStr(INI_DATABASE_MODULE) : CString(L"sqlite");
  DWORD ret = m_pDB->Initialize(module);
  if (ret != 0) {
    PELK_DATA_LOG('e', "CDataManager::Initialize", L"initialize db with module fail:ret=%d", ret);
    return RESULT_SQL_FAILED;
  }
  if (module.CompareNoCase(L"sqlite") == 0) {
    m_dialect = PELK_DIALECT_SQLITE;
    m_strDBPath = FullPath(config ? config->GetStr(INI_SQLITE_FILE) : CString(L"pelkdesk.db"));
    PELK_DATA_LOG('i', "CDataManager::Initialize", L"lpszDBPath=[%s]", m_strDBPath.GetString());
    m_pDB->SetConnectString(L"sqlite", m_strDBPath);
  } else if (module.CompareNoCase(L"mysql") == 0) {
    m_dialect = PELK_DIALECT_MYSQL;
    const CString host = config ? config->GetStr(INI_MYSQL_HOST) : CString(L"127.0.0.1");
    const CString db = config ? config->GetStr(INI_MYSQL_DB) : CString(L"pelkdb");
    const CString user = config ? config->GetStr(INI_MYSQL_USER) : CString(L"root");
    const CString pwd = config ? config->GetStr(INI_MYSQL_PWD) : CString();
    PELK_DATA_LOG('i', "CDataManager::Initialize", L"host=[%s],db=[%s],user=[%s],pwd=[%s]", host.GetString(),
                  db.GetString(), user.GetString(), L"***");
    m_pDB->SetConnectString(L"mysql", MysqlConnectString(host, db, user, pwd));
  } else {
    m_dialect = PELK_DIALECT_OTHER;
  }
  return CManager::Initialize();
}

void CDataManager::Cleanup() {
  PELK_DATA_METHOD_LOG(log, 'i', "CDataManager::Cleanup", L"");
  if (m_pDB) m_pDB->Cleanup();
  m_bSchemaChecked.store(false, std::memory_order_release);
  CManager::Cleanup();
}

int CDataManager::IsConnected() { return m_pDB && m_pDB->IsReady() ? 1 : 0; }

DWORD CDataManager::CheckDatabase() {
  if (ThreadInfo()) return RESULT_OK;
  PELK_DATA_LOG('e', "CDataManager::CheckDatabase", L"fail get database info!");
  return RESULT_SQL_FAILED;
}

DWORD CDataManager::Begin() {
  PELK_DATA_METHOD_LOG(log, 'i', "CDataManager::Begin", L"");
  return m_pDB ? m_pDB->Begin() : RESULT_INTERNAL_ERROR;
}

DWORD CDataManager::Commit() {
  PELK_DATA_METHOD_LOG(log, 'i', "CDataManager::Commit", L"");
  return m_pDB ? m_pDB->Commit() : RESULT_INTERNAL_ERROR;
}

DWORD CDataManager::Rollback() {
  PELK_DATA_METHOD_LOG(log, 'i', "CDataManager::Rollback", L"");
  return m_pDB ? m_pDB->Rollback() : RESULT_INTERNAL_ERROR;
}

bool CDataManager::InTransaction() { return m_pDB && m_pDB->TransactionDepth() > 0; }

DWORD CDataManager::ExecSQL(LPCTSTR sql, LONG* affected) {
  PELK_DATA_METHOD_LOG(log, 'i', "CDataManager::ExecSQL", L"");
  return m_pDB ? m_pDB->Execute(sql, affected) : RESULT_INTERNAL_ERROR;
}

DWORD CDataManager::GetLastError() { return m_pDB ? m_pDB->GetLastError() : RESULT_INTERNAL_ERROR; }

DWORD CDataManager::GetLastErrorInfo(CString& text) {
  return m_pDB ? m_pDB->GetLastErrorText(text) : RESULT_INTERNAL_ERROR;
}

BOOL CDataManager::LastCursorFailed() {
  const DWORD last = m_pDB ? m_pDB->GetLastError() : QVDB_FAILED;
  return last != QVDB_OK && last != QVDB_NO_ROW;
}

void CDataManager::EndQuery(CDBSmartQuery* query) {
  PELK_DATA_METHOD_LOG(log, 'd', "CDataManager::EndQuery", L"");
  if (m_pDB) m_pDB->EndQuery(query);
}

DWORD CDataManager::OnCreate(void* info) {
  ProtectDatabaseFile();
  return CreateTable(info);
}

DWORD CDataManager::OnOpen(void* info) {
  ProtectDatabaseFile();
  // Every thread opens a connection of its own; once one of this process has
  // found the schema current, the others need not look again.
  if (m_bSchemaChecked.load(std::memory_order_acquire)) return 0;
  // A database that holds no schema yet (a new MySQL database, or a file
  // whose first creation failed) or only part of one (a first start killed
  // while it created the tables) gets it whole now, under the layer's lock,
  // before anything reads or writes it.
  if (IsSchemaUnfinished(info)) return CreateTable(info);
  return 0;
}

DWORD CDataManager::OnAfterOpen(void* info, int created) {
  if (!created && m_bSchemaChecked.load(std::memory_order_acquire)) return 0;
  if (UpdateDB(info) != RESULT_OK) return 0;  // the next connection tries again
  OnSchemaReady(info);
  {
    // Other threads' first connections wait here until the move is done.
    std::lock_guard<std::mutex> lock(m_secretsMutex);
    if (!m_bSecretsMoved) {
      m_bSecretsMoved = true;
      PelkMoveSecretsToStore(*this);
    }
  }
  m_bSchemaChecked.store(true, std::memory_order_release);
  return 0;
}

DWORD CDataManager::OnClose(void*) { return 0; }

void CDataManager::ProtectDatabaseFile() {
  // The file holds account passwords and tokens: owner only.
  if (m_dialect != PELK_DIALECT_SQLITE || m_strDBPath.IsEmpty()) return;
  const std::string path = win::ToUtf8(m_strDBPath.GetString());
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && (st.st_mode & 077)) chmod(path.c_str(), st.st_mode & 0700);
}
