// Shared fixtures of the library's tests: the fake cloud, the FTP server and
// a proxy, started once per test program; a temporary program folder; an
// event recorder behind the callback; and a fixture that runs the library
// in a fresh work folder.
#pragma once

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "testing/fake_cloud/fake_cloud.h"
#include "testing/fake_cloud/ftp_server.h"
#include "testing/fake_cloud/temp_folder.h"
#include "transfer/qvft/qvft.h"

namespace qvfttest {

pelk::testing::FakeCloud& Cloud();
pelk::testing::FtpServer& Ftp();
// The program folder of this test program (the logger's files lie there).
const std::string& ProgramFolder();

// tinyproxy in the foreground on a free loopback port, logging CONNECTs.
class Proxy {
 public:
  Proxy();
  ~Proxy();
  Proxy(const Proxy&) = delete;
  Proxy& operator=(const Proxy&) = delete;
  int Port() const { return port_; }
  std::string Log() const;

 private:
  pelk::testing::TempFolder folder_{"qvft-proxy-"};
  int port_ = 0;
  int pid_ = -1;
};
Proxy& TheProxy();

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);
// n bytes that differ from position to position.
std::string Pattern(size_t n);

// One callback event, copied out of the record.
struct Event {
  int32_t code = -1;
  std::string id;
  uint32_t result = 0;
  std::string error;
  std::string fileName;
  std::string filePath;
  int64_t fileSize = 0;
  int64_t currentSize = 0;
  uint32_t errCode = 0;
  std::string errMsg;
  bool hasErrMsg = false;
  std::string guid;
};

// Records every event of the tasks it is given to (as user data).
class Recorder {
 public:
  // WQ_EVENT_DATA: consume the chunk (return 1) or leave it to the library (0).
  bool consumeData = false;

  static int32_t Callback(WQEVENT* event);

  // The first event of that code for the id, waiting up to ms.
  bool WaitFor(int32_t code, const std::string& id, Event* out = nullptr, int ms = 15000);
  std::vector<Event> Events();
  // The first DATA chunk's currentSize of every run, and the bytes consumed.
  std::string Data();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Event> events_;
  std::string data_;
};

// Runs the library in a fresh work folder for one test: short retry pause,
// one attempt, 10 s time-out, unless the test changes them before Start().
class QvftTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // wqInitialize in the work folder (SetUp calls it unless started_ is set first).
  void Start();
  void Stop();
  std::string NewId();
  std::string Work(const std::string& name = "") const {
    return name.empty() ? work_->Path() : work_->Path() + "/" + name;
  }
  // Waits until the condition holds, up to ms.
  static bool WaitUntil(const std::function<bool()>& condition, int ms = 10000);

  std::unique_ptr<pelk::testing::TempFolder> work_;
  Recorder recorder_;
  bool running_ = false;
  bool autoStart_ = true;
};

}  // namespace qvfttest
