// A statement whose values travel beside its text: SQL with a '?' for each
// value, and the typed values in the order of their placeholders. The back
// end binds the values, so none of them is ever escaped into the text, and
// the text of a statement shape stays the same from call to call (the back
// ends cache prepared statements by it).
#pragma once

#include <string>
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

struct tagFILED_DEFINE;

struct QVDB_VALUE {
  enum Kind : unsigned char {
    kNull,
    kInt32,     // `integer`
    kUint32,    // `integer`
    kInt64,     // `integer`
    kUint64,    // `integer` holds the bits
    kFloat,     // `real`: the value as the text builders write it (six decimals)
    kText,      // `bytes`: UTF-8
    kDateTime,  // `integer`: seconds since 1970 (UTC), sent as "YYYY-MM-DD hh:mm:ss"
    kBlob,      // `bytes`
  };
  Kind kind = kNull;
  // The column the value belongs to, which names it in the log; null for a
  // value bound by hand. Borrowed from a column table.
  const tagFILED_DEFINE* field = nullptr;
  LONGLONG integer = 0;
  double real = 0;
  std::string bytes;
};

class CDBStatement {
 public:
  CDBStatement() = default;
  explicit CDBStatement(LPCTSTR text) : m_text(text ? text : L"") {}

  // Empties text and values; buffers are kept for the next statement.
  void Clear();

  std::wstring& Text() { return m_text; }
  const std::wstring& Text() const { return m_text; }
  CDBStatement& operator+=(LPCTSTR text) {
    if (text) m_text += text;
    return *this;
  }
  // The text in UTF-8, as the back ends send it (converted on each call).
  const std::string& Utf8Text() const;

  void AddNull(const tagFILED_DEFINE* field = nullptr);
  void AddInt32(int value, const tagFILED_DEFINE* field = nullptr);
  void AddUint32(UINT value, const tagFILED_DEFINE* field = nullptr);
  void AddInt64(LONGLONG value, const tagFILED_DEFINE* field = nullptr);
  void AddUint64(ULONGLONG value, const tagFILED_DEFINE* field = nullptr);
  void AddFloat(float value, const tagFILED_DEFINE* field = nullptr);
  void AddText(LPCTSTR text, int length, const tagFILED_DEFINE* field = nullptr);
  void AddText(const CString& text, const tagFILED_DEFINE* field = nullptr) {
    AddText(text.GetString(), text.GetLength(), field);
  }
  void AddDateTime(LONGLONG time, const tagFILED_DEFINE* field = nullptr);
  void AddBlob(const void* data, size_t length, const tagFILED_DEFINE* field = nullptr);
  // Appends the other statement: its text after this one's, its values after these.
  void Append(const CDBStatement& other);

  size_t GetCount() const { return m_count; }
  const QVDB_VALUE& operator[](size_t index) const { return m_values[index]; }

  // The statement as it may be logged: its text, then " -- " and each value
  // named by its column ("name='text',id=5"); the values of the columns in
  // `secret` (column bits) read '***'.
  std::wstring Describe(ULONGLONG secret) const;

 private:
  QVDB_VALUE& Next(QVDB_VALUE::Kind kind, const tagFILED_DEFINE* field);

  std::wstring m_text;
  mutable std::string m_utf8;
  std::vector<QVDB_VALUE> m_values;
  size_t m_count = 0;  // values in use; entries past it keep their buffers
};

// "YYYY-MM-DD hh:mm:ss" of a kDateTime value, as the text builders write it,
// into a buffer of at least 20 bytes.
const char* QVBoundDateTime(const QVDB_VALUE& value, char* buffer);
