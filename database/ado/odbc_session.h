// A thin ODBC session. Kept free of the Windows-style types of the platform
// layer: the ODBC headers define their own, so only odbc_session.cpp
// includes them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qvdb::odbc {

struct Diag {
  std::string message;
  std::string state;
  int32_t native = 0;
  std::string origin;
};

struct Result {
  bool hasRows = false;
  // Per column, the VARIANT kind its values take (see AdoValue::Kind).
  std::vector<unsigned short> kinds;
  std::vector<std::vector<std::optional<std::string>>> rows;
  long affected = 0;
};

// One value bound to a '?' of a statement; text and bytes are borrowed.
struct Param {
  enum Kind : unsigned char { kNull, kInt64, kUint64, kDouble, kText, kBinary };
  Kind kind = kNull;
  int64_t integer = 0;
  double real = 0;
  const char* data = nullptr;
  size_t length = 0;
};

class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool Connect(const std::string& connect);
  void Disconnect();
  bool IsOpen() const;
  // Runs one statement and reads all its rows; false on a driver error,
  // also when fetching stopped part way.
  bool Execute(const std::string& sql, Result& out);
  // The same with the values bound to the statement's placeholders.
  bool Execute(const std::string& sql, const std::vector<Param>& params, Result& out);
  bool SetAutoCommit(bool on);
  bool EndTransaction(bool commit);
  std::string DbmsName();

  const std::vector<Diag>& Errors() const { return m_errors; }
  void ClearErrors() { m_errors.clear(); }
  void AddError(const std::string& message, const std::string& state) {
    m_errors.push_back({message, state, 0, "ODBC"});
  }

 private:
  struct Handles;
  std::unique_ptr<Handles> m_h;
  std::vector<Diag> m_errors;
};

}  // namespace qvdb::odbc
