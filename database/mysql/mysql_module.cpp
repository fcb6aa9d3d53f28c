#include "database/mysql/mysql_module.h"

#include <mysql.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "database/db_log.h"
#include "database/escape.h"
#include "database/utf8_text.h"

namespace {

// The open connection of the calling thread, whose character set and SQL
// mode the escaping follows (set by Open). A weak reference: a connection
// released from another thread (CloseAllDBInfo) expires here instead of
// being used after it is gone.
thread_local std::weak_ptr<CMysqlDBConnection> t_connection;

// Whether the server of the last connection opened reads a backslash as a
// plain character (sql_mode NO_BACKSLASH_ESCAPES). Escaping a backslash
// there would end the quoted text early, so quotes are only doubled.
std::atomic<bool> g_noBackslashEscapes{false};

BOOL EscapeText(LPCTSTR text, CString& escaped, bool large) {
  const std::string utf8 = qvdb::ToUtf8(text);
  std::string out;
  std::shared_ptr<CMysqlDBConnection> connection = t_connection.lock();
  if (connection && connection->EscapeUtf8(utf8, out)) {
  } else if (g_noBackslashEscapes.load(std::memory_order_relaxed)) {
    out.reserve(utf8.size() + 8);
    for (char c : utf8) {
      if (c == '\'') out += '\'';
      out += c;
    }
  } else {
    // No open connection on this thread yet: connections always use
    // utf8mb4, in which no byte of a multi-byte character is ASCII, so the
    // character-set-free escaping gives the same text.
    static std::once_flag libraryReady;
    std::call_once(libraryReady, [] { mysql_library_init(0, nullptr, nullptr); });
    out.resize(utf8.size() * 2 + 1);
    unsigned long n = mysql_escape_string(out.data(), utf8.data(), static_cast<unsigned long>(utf8.size()));
    if (n == static_cast<unsigned long>(-1)) return FALSE;
    out.resize(n);
  }
  if (large) {
    QVDB_LOG('i', L"CMysqlDBModule", nullptr, "QVEscapeLargeStringMySql",
             L"mysql_escape_string end,pbuf data length=%d", static_cast<int>(out.size()));
  }
  escaped = qvdb::FromUtf8(out.data(), out.size());
  return TRUE;
}

BOOL EscapeString(LPCTSTR text, CString& escaped) { return EscapeText(text, escaped, false); }
BOOL EscapeLargeString(LPCTSTR text, CString& escaped) { return EscapeText(text, escaped, true); }

}  // namespace

namespace qvdb {
void SetThreadMysqlConnection(CMysqlDBConnection* connection, bool noBackslashEscapes) {
  t_connection = connection->GetEscapeRef();
  g_noBackslashEscapes.store(noBackslashEscapes, std::memory_order_relaxed);
}
}  // namespace qvdb

CDBConnection* CMysqlDBModule::CreateConnection() { return new CMysqlDBConnection(this); }

DWORD CMysqlDBModule::Activate() {
  QVSetEscapeString(&EscapeString);
  QVSetEscapeLargeString(&EscapeLargeString);
  return QVDB_OK;
}
