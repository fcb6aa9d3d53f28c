/*
 * Supplies the shared bodies behind the abstract database classes: releasing connections and sets,
 * writing a blob from a stream, and getters derived from column text. Stream writes end in the
 * virtual buffer form of SetBlob, and the text getters go through the virtual GetString, so a back
 * end that overrides those two gets the rest from here.
 */
#include "database/db_module.h"

#include <cwchar>
#include <string>

#include "database/date_time.h"
#include "database/qv_stream.h"

CDBModule::CDBModule() : m_hLibrary(0), m_pfnRelease(nullptr) {}

CDBModule::~CDBModule() = default;

void CDBModule::FreeConnection(CDBConnection** connection) {
  if (!connection || !*connection) return;
  delete *connection;
  *connection = nullptr;
}

void CDBModule::SetConnectString(LPCTSTR connect) { m_connect = connect ? connect : L""; }

CDBConnection::~CDBConnection() = default;

void CDBConnection::CloseSet(CDBSet** set) {
  if (!set || !*set) return;
  delete *set;
  *set = nullptr;
}

DWORD CDBConnection::SetBlob(LPCTSTR, LPCTSTR, LPCTSTR, ULONGLONG, const void*, DWORD) { return QVDB_FAILED; }

DWORD CDBConnection::SetBlob(LPCTSTR table, LPCTSTR column, LPCTSTR keyColumn, ULONGLONG key,
                             CQVStream& stream) {
  if (!stream.IsFileBacked())
    return SetBlob(table, column, keyColumn, key, stream.GetBuffer(), stream.GetLength());
  // A file-backed stream is read whole, so the value stored is its content.
  std::string bytes;
  if (!stream.ReadAll(bytes)) return QVDB_FAILED;
  return SetBlob(table, column, keyColumn, key, bytes.data(), static_cast<DWORD>(bytes.size()));
}

CDBSet::~CDBSet() = default;

// A back end that does not override these reports zero for a blob column and leaves the stream or
// buffer untouched.
int CDBSet::GetBlob(int, CQVStream&) { return 0; }
int CDBSet::GetBlob(int, void*, int) { return 0; }

LPTSTR CDBSet::GetString(int column, LPTSTR buffer, int length) {
  if (!buffer || length < 1) return buffer;
  CString text;
  GetString(column, text);
  // One place is kept for the terminator: with length 8, a text of 10 characters is cut to 7 and
  // the null goes into buffer[7].
  const int n = text.GetLength() < length - 1 ? text.GetLength() : length - 1;
  wmemcpy(buffer, text, static_cast<size_t>(n));
  buffer[n] = L'\0';
  return buffer;
}

ULONG CDBSet::GetIp(int column) {
  CString text;
  // The returned pointer may point into `text`, which therefore has to live until the conversion
  // is done.
  return QVInetAddr(GetString(column, text));
}

LONGLONG CDBSet::GetLocalDateTime(int column) {
  CString text;
  return QVGetLocalDateTime(GetString(column, text));
}

LONGLONG CDBSet::GetGlobalDateTime(int column) {
  CString text;
  return QVGetGmDateTime(GetString(column, text));
}
