// The fake cloud and the FTP server, started once for the whole test program
// on first use and stopped after the last test.
#pragma once

#include <string>

#include "platform/win/cstring.h"
#include "testing/fake_cloud/fake_cloud.h"
#include "testing/fake_cloud/ftp_server.h"

namespace pelk::transfertest {

pelk::testing::FakeCloud& Cloud();
pelk::testing::FtpServer& Ftp();

// Wide text for the client's interface.
CString Wide(const std::string& text);

// Sets PELK_CA_FILE to the fake cloud's CA for its lifetime (or clears it), then restores it.
class CaFileScope {
 public:
  explicit CaFileScope(bool trust);
  ~CaFileScope();

 private:
  std::string saved_;
  bool had_ = false;
};

}  // namespace pelk::transfertest
