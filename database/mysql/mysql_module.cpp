#include "database/mysql/mysql_module.h"

#include <mysql.h>

#include <mutex>
#include <vector>

#include "database/db_log.h"
#include "database/escape.h"
#include "database/utf8_text.h"

namespace {

// The open connection of the calling thread, whose character set the
// escaping follows (set by Open, cleared when the connection goes).
thread_local CMysqlDBConnection* t_connection = nullptr;

BOOL EscapeText(LPCTSTR text, CString& escaped, bool large) {
  const std::string utf8 = qvdb::ToUtf8(text);
  std::string out;
  if (t_connection && t_connection->EscapeUtf8(utf8, out)) {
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
void SetThreadMysqlConnection(CMysqlDBConnection* connection) { t_connection = connection; }
void ClearThreadMysqlConnection(CMysqlDBConnection* connection) {
  if (t_connection == connection) t_connection = nullptr;
}
}  // namespace qvdb

CDBConnection* CMysqlDBModule::CreateConnection() { return new CMysqlDBConnection(this); }

void CMysqlDBModule::FreeConnection(CDBConnection** connection) {
  if (!connection || !*connection) return;
  delete *connection;
  *connection = nullptr;
}

DWORD CMysqlDBModule::Activate() {
  QVSetEscapeString(&EscapeString);
  QVSetEscapeLargeString(&EscapeLargeString);
  return QVDB_OK;
}
