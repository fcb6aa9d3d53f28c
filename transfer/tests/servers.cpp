#include "transfer/tests/servers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/win/codepage.h"

namespace pelk::transfertest {

namespace {

std::unique_ptr<pelk::testing::FakeCloud> g_cloud;
std::unique_ptr<pelk::testing::FtpServer> g_ftp;

class StopServers : public ::testing::Environment {
 public:
  void TearDown() override {
    g_cloud.reset();
    g_ftp.reset();
  }
};

[[maybe_unused]] ::testing::Environment* const g_stopServers =
    ::testing::AddGlobalTestEnvironment(new StopServers);

}  // namespace

pelk::testing::FakeCloud& Cloud() {
  if (!g_cloud) g_cloud = std::make_unique<pelk::testing::FakeCloud>();
  return *g_cloud;
}

pelk::testing::FtpServer& Ftp() {
  if (!g_ftp) g_ftp = std::make_unique<pelk::testing::FtpServer>();
  return *g_ftp;
}

CString Wide(const std::string& text) { return CString(win::FromUtf8(text).c_str()); }

CaFileScope::CaFileScope(bool trust) {
  if (const char* value = std::getenv("PELK_CA_FILE")) {
    had_ = true;
    saved_ = value;
  }
  if (trust)
    setenv("PELK_CA_FILE", Cloud().CaFile().c_str(), 1);
  else
    unsetenv("PELK_CA_FILE");
}

CaFileScope::~CaFileScope() {
  if (had_)
    setenv("PELK_CA_FILE", saved_.c_str(), 1);
  else
    unsetenv("PELK_CA_FILE");
}

}  // namespace pelk::transfertest
