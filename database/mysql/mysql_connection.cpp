#include <errmsg.h>
#include <json/json.h>
#include <mysql.h>
#include <poll.h>

#include <cstring>
#include <memory>

#include "database/db_log.h"
#include "database/identifier.h"
#include "database/mysql/mysql_module.h"
#include "database/secret_mask.h"
#include "database/utf8_text.h"

namespace {

const wchar_t kClass[] = L"CMysqlDBModule";
// The server ended the session (KILL); the statement may have run in part.
constexpr unsigned kConnectionKilled = 1927;

// True when the server has closed the session (KILL, restart, idle time-out)
// while we were not talking to it: its socket reads as ready although no
// answer is due. Checked before each statement so that a statement is only
// ever sent on a live session, and so never needs a doubtful resend.
bool ClosedByServer(MYSQL* db) {
  struct pollfd p = {static_cast<int>(mysql_get_socket(db)), POLLIN | POLLRDHUP, 0};
  if (p.fd < 0) return true;
  return poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// Lost-server errors of the client library.
bool IsLostServer(unsigned error) { return error == CR_SERVER_GONE_ERROR || error == CR_SERVER_LOST; }

std::string Member(const Json::Value& root, const char* key) {
  const Json::Value& v = root[key];
  return v.isString() ? v.asString() : std::string();
}

}  // namespace

CMysqlDBConnection::~CMysqlDBConnection() {
  m_escapeRef.reset();
  if (m_bConnected) {
    QVDB_LOG('i', kClass, this, "CMysqlDBConnection::~CMysqlDBConnection", L"try free m_pdb");
    Close();
    QVDB_LOG('i', kClass, this, "CMysqlDBConnection::~CMysqlDBConnection", L"free m_pdb done");
  }
}

void CMysqlDBConnection::SetClientError(DWORD result) {
  m_nResult = static_cast<int>(result);
  const char* message = m_db ? mysql_error(m_db) : "not connected";
  m_strError = qvdb::FromUtf8(message, strlen(message));
}

DWORD CMysqlDBConnection::Open(LPCTSTR connect, int* created) {
  const std::wstring masked = qvdb::MaskConnectString(connect);
  QVDB_METHOD_LOG(log, 'i', kClass, this, "CMysqlDBConnection::Open", L"pszParams=%s", masked.c_str());
  if (created) *created = 0;
  if (m_bConnected) return QVDB_EXISTS;
  if (!connect || !*connect) {
    QVDB_LOG('e', kClass, this, "CMysqlDBConnection::Open", L"connect string is invalid");
    SetResult(QVDB_BAD_CONNECT, L"connect string is invalid");
    return QVDB_BAD_CONNECT;
  }
  const std::string json = qvdb::ToUtf8(connect);
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  if (!reader->parse(json.data(), json.data() + json.size(), &root, &errors) || !root.isObject()) {
    SetResult(QVDB_BAD_CONNECT, L"connect string is invalid json format");
    return QVDB_BAD_CONNECT;
  }
  const std::string host = Member(root, "host"), db = Member(root, "db"), user = Member(root, "user"),
                    pwd = Member(root, "pwd");
  unsigned port = 0;
  const Json::Value& p = root["port"];
  if (p.isUInt()) {
    port = p.asUInt();
  } else if (p.isString()) {
    port = static_cast<unsigned>(strtoul(p.asCString(), nullptr, 10));
  }

  m_db = mysql_init(nullptr);
  if (!m_db) {
    SetResult(QVDB_CONNECT_FAILED, L"out of memory");
    return QVDB_CONNECT_FAILED;
  }
  // utf8mb4 so that every character (emoji in chat texts too) survives; the
  // client library then also escapes for the right character set.
  mysql_options(m_db, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  unsigned timeout = 10;
  mysql_options(m_db, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
  if (!mysql_real_connect(m_db, host.empty() ? nullptr : host.c_str(), user.c_str(), pwd.c_str(),
                          db.empty() ? nullptr : db.c_str(), port, nullptr, CLIENT_FOUND_ROWS)) {
    SetClientError(QVDB_CONNECT_FAILED);
    QVDB_LOG('e', kClass, this, "CMysqlDBConnection::Open", L"Failed to connect to mysql database: %s",
             static_cast<LPCTSTR>(m_strError));
    mysql_close(m_db);
    m_db = nullptr;
    return QVDB_CONNECT_FAILED;
  }
  m_nQueryStatus = 0;
  m_nResult = QVDB_OK;
  m_bConnected = 1;
  m_bInTransaction = 0;
  m_bLostInTransaction = 0;
  unsigned int status = 0;
  mariadb_get_infov(m_db, MARIADB_CONNECTION_SERVER_STATUS, &status);
  qvdb::SetThreadMysqlConnection(this, (status & SERVER_STATUS_NO_BACKSLASH_ESCAPES) != 0);
  QVDB_LOG('i', kClass, this, "CMysqlDBConnection::Open", L"Success connect to mysql database");
  return QVDB_OK;
}

void CMysqlDBConnection::Close() {
  if (!m_bConnected) return;
  // The server drops an open transaction with the session; say so plainly.
  if (m_bInTransaction) mysql_real_query(m_db, "ROLLBACK", 8);
  mysql_close(m_db);
  m_db = nullptr;
  m_bConnected = 0;
  m_bInTransaction = 0;
}

BOOL CMysqlDBConnection::EscapeUtf8(const std::string& text, std::string& escaped) {
  if (!m_bConnected) return FALSE;
  escaped.resize(text.size() * 2 + 1);
  unsigned long n =
      mysql_real_escape_string(m_db, escaped.data(), text.data(), static_cast<unsigned long>(text.size()));
  if (n == static_cast<unsigned long>(-1)) return FALSE;
  escaped.resize(n);
  return TRUE;
}

DWORD CMysqlDBConnection::Reconnect() {
  m_bConnected = 0;
  return Open(m_pModule ? static_cast<LPCTSTR>(m_pModule->GetConnectString()) : L"", nullptr);
}

DWORD CMysqlDBConnection::Send(const std::function<unsigned()>& send, LPCTSTR display, const char* function) {
  for (int attempt = 1;; ++attempt) {
    if (m_bConnected && ClosedByServer(m_db)) {
      mysql_close(m_db);
      m_db = nullptr;
      m_bConnected = 0;
      if (m_bInTransaction) m_bLostInTransaction = 1;
    }
    if (!m_bConnected) {
      if (m_bLostInTransaction) {
        // Reconnecting here would run the rest of the transaction outside it.
        SetResult(QVDB_FAILED, L"connection to the server lost inside a transaction");
        break;
      }
      DWORD ret = Reconnect();
      if (ret != QVDB_OK) {
        QVDB_LOG('e', kClass, this, function, L"reconnect db failed:ret=%d", static_cast<int>(ret));
        break;
      }
    }
    const unsigned error = send();
    m_nQueryStatus = error ? 1 : 0;
    if (error == 0) {
      m_nResult = QVDB_OK;
      return QVDB_OK;
    }
    if (!IsLostServer(error) && error != kConnectionKilled) break;
    mysql_close(m_db);
    m_db = nullptr;
    m_bConnected = 0;
    if (m_bInTransaction) {
      m_bLostInTransaction = 1;
      break;
    }
    // Resend only what the server never ran: the session was gone before
    // the statement could be sent (2006). After 2013 or 1927 it may have
    // run, so it is not sent again; the next statement reconnects.
    const bool notRun = error == CR_SERVER_GONE_ERROR;
    if (!notRun || attempt >= 2) break;
  }
  const std::wstring masked = qvdb::MaskStatement(display, true);
  QVDB_LOG('e', kClass, this, function, L"error on query:sql=%s", masked.c_str());
  QVDB_LOG('e', kClass, this, function, L"error on query:mysql err=%d,msg=%s", m_nQueryStatus,
           static_cast<LPCTSTR>(m_strError));
  m_nResult = QVDB_FAILED;
  return QVDB_FAILED;
}

DWORD CMysqlDBConnection::RunStatement(const std::string& sql, LPCTSTR display, const char* function) {
  return Send(
      [&]() -> unsigned {
        if (mysql_real_query(m_db, sql.data(), static_cast<unsigned long>(sql.size())) == 0) return 0;
        SetClientError(QVDB_FAILED);
        const unsigned error = mysql_errno(m_db);
        return error ? error : CR_UNKNOWN_ERROR;
      },
      display, function);
}

DWORD CMysqlDBConnection::ExecuteUtf8(const std::string& sql, LONG* affected, LPCTSTR display,
                                      const char* function) {
  if (affected) *affected = 0;
  if (RunStatement(sql, display, function) != QVDB_OK) return QVDB_FAILED;
  if (mysql_field_count(m_db) > 0) {
    // A statement with rows run as a plain statement: drain them.
    MYSQL_RES* result = mysql_store_result(m_db);
    if (result) mysql_free_result(result);
  } else if (affected) {
    *affected = static_cast<LONG>(mysql_affected_rows(m_db));
  }
  return QVDB_OK;
}

DWORD CMysqlDBConnection::Execute(LPCTSTR sql, LONG* affected) {
  return ExecuteUtf8(qvdb::ToUtf8(sql), affected, sql, "CMysqlDBConnection::Execute");
}

DWORD CMysqlDBConnection::Query(LPCTSTR sql, CDBSet** set) {
  if (RunStatement(qvdb::ToUtf8(sql), sql, "CMysqlDBConnection::Query") != QVDB_OK) {
    QVDB_LOG('e', kClass, this, "CMysqlDBConnection::Query", L"query fail:ret=%d", 1);
    return QVDB_FAILED;
  }
  MYSQL_RES* result = mysql_store_result(m_db);
  if (!result) {
    if (mysql_field_count(m_db) > 0) {
      // Rows were due but could not be read: a failure, not an empty result.
      SetClientError(QVDB_FAILED);
      QVDB_LOG('e', kClass, this, "CMysqlDBConnection::Query", L"query fail:ret=%d", 1);
      return QVDB_FAILED;
    }
    SetClientError(QVDB_NO_ROW);
    return QVDB_NO_ROW;
  }
  MYSQL_ROW row = mysql_fetch_row(result);
  if (!row) {
    mysql_free_result(result);
    SetClientError(QVDB_NO_ROW);
    return QVDB_NO_ROW;
  }
  m_nResult = QVDB_OK;
  unsigned long* lengths = mysql_fetch_lengths(result);
  if (*set)
    static_cast<CMysqlDBSet*>(*set)->Reset(result, row, lengths);
  else
    *set = new CMysqlDBSet(this, result, row, lengths);
  return QVDB_OK;
}

DWORD CMysqlDBConnection::Begin() {
  if (m_bLostInTransaction) {
    SetResult(QVDB_FAILED, L"connection to the server lost inside a transaction");
    return QVDB_FAILED;
  }
  // The server would commit the open transaction and start another: refused
  // instead, as SQLite does, so nested work stays inside the caller's.
  if (m_bInTransaction) {
    SetResult(QVDB_FAILED, L"a transaction is already open");
    return QVDB_FAILED;
  }
  DWORD ret = Execute(L"BEGIN", nullptr);
  if (ret == QVDB_OK) m_bInTransaction = 1;
  return ret;
}

DWORD CMysqlDBConnection::Commit() {
  DWORD ret = Execute(L"COMMIT", nullptr);
  // A failed COMMIT leaves the transaction to Rollback.
  if (ret == QVDB_OK) m_bInTransaction = 0;
  return ret;
}

DWORD CMysqlDBConnection::Rollback() {
  if (m_bLostInTransaction) {
    // The server discarded the transaction with the lost session.
    m_bLostInTransaction = 0;
    m_bInTransaction = 0;
    m_nResult = QVDB_OK;
    return QVDB_OK;
  }
  DWORD ret = Execute(L"ROLLBACK", nullptr);
  if (ret == QVDB_OK) m_bInTransaction = 0;
  return ret;
}

DWORD CMysqlDBConnection::GetInsertId(LPCTSTR, UINT& id) {
  id = m_bConnected ? static_cast<UINT>(mysql_insert_id(m_db)) : 0;
  return id ? QVDB_OK : QVDB_FAILED;
}

DWORD CMysqlDBConnection::GetInsertLongId(LPCTSTR, ULONGLONG& id) {
  id = m_bConnected ? static_cast<ULONGLONG>(mysql_insert_id(m_db)) : 0;
  return id ? QVDB_OK : QVDB_FAILED;
}

DWORD CMysqlDBConnection::SetBlob(LPCTSTR table, LPCTSTR column, LPCTSTR keyColumn, ULONGLONG key,
                                  const void* data, DWORD length) {
  if (!qvdb::IsPlainIdentifier(table) || !qvdb::IsPlainIdentifier(column) ||
      !qvdb::IsPlainIdentifier(keyColumn)) {
    SetResult(QVDB_FAILED, L"SetBlob needs a table, a column and a row key");
    QVDB_LOG('e', kClass, this, "CMysqlDBConnection::SetBlob", L"%s", static_cast<LPCTSTR>(m_strError));
    return QVDB_FAILED;
  }
  if (!m_bConnected) {
    // Never reconnect under a lost transaction; the statement below would
    // run outside it.
    if (m_bLostInTransaction) {
      SetResult(QVDB_FAILED, L"connection to the server lost inside a transaction");
      return QVDB_FAILED;
    }
    if (Reconnect() != QVDB_OK) {
      m_nResult = QVDB_FAILED;
      return QVDB_FAILED;
    }
  }
  std::string escaped;
  escaped.resize(static_cast<size_t>(length) * 2 + 1);
  // No data (a file-backed stream without a buffer) stores an empty value.
  unsigned long n =
      data && length ? mysql_real_escape_string(m_db, escaped.data(), static_cast<const char*>(data), length)
                     : 0;
  escaped.resize(n);
  std::string sql = "update " + qvdb::ToUtf8(table) + " set " + qvdb::ToUtf8(column) + "='";
  sql += escaped;
  sql += "' where " + qvdb::ToUtf8(keyColumn) + "=" + std::to_string(key);
  CString display;
  display.Format(L"update %s set %s=<%u bytes> where %s=%I64u", table, column, length, keyColumn, key);
  LONG affected = 0;
  DWORD ret = ExecuteUtf8(sql, &affected, display, "CMysqlDBConnection::ExecuteA");
  if (ret != QVDB_OK) return QVDB_FAILED;
  m_nResult = affected == 0 ? QVDB_NO_ROW : QVDB_OK;
  return static_cast<DWORD>(m_nResult);
}
