#include "transfer/qvft/tests/qvft_test_env.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "runtime/zul_log.h"
#include "transfer/qvft/qvft_control.h"
#include "transfer/qvft/qvft_task.h"

extern char** environ;

namespace qvfttest {

namespace {

std::unique_ptr<pelk::testing::FakeCloud> g_cloud;
std::unique_ptr<pelk::testing::FtpServer> g_ftp;
std::unique_ptr<Proxy> g_proxy;
std::unique_ptr<pelk::testing::TempFolder> g_program;

class Services : public ::testing::Environment {
 public:
  void SetUp() override { ProgramFolder(); }
  void TearDown() override {
    g_proxy.reset();
    g_cloud.reset();
    g_ftp.reset();
    win::SetProgramFolder(L"");
    g_program.reset();
  }
};

[[maybe_unused]] ::testing::Environment* const g_services = ::testing::AddGlobalTestEnvironment(new Services);

int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof(addr);
  bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  close(s);
  return ntohs(addr.sin_port);
}

bool Accepts(int port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
  close(s);
  return ok;
}

}  // namespace

pelk::testing::FakeCloud& Cloud() {
  if (!g_cloud) g_cloud = std::make_unique<pelk::testing::FakeCloud>();
  return *g_cloud;
}

pelk::testing::FtpServer& Ftp() {
  if (!g_ftp) g_ftp = std::make_unique<pelk::testing::FtpServer>();
  return *g_ftp;
}

const std::string& ProgramFolder() {
  if (!g_program) {
    g_program = std::make_unique<pelk::testing::TempFolder>("qvft-program-");
    win::SetProgramFolder(win::FromUtf8(g_program->Path()));
  }
  return g_program->Path();
}

Proxy& TheProxy() {
  if (!g_proxy) g_proxy = std::make_unique<Proxy>();
  return *g_proxy;
}

Proxy::Proxy() {
  port_ = FreePort();
  const std::string conf = folder_.Path() + "/tinyproxy.conf";
  // No ConnectPort line: the tunnel may reach any port, as the tests' servers use ephemeral ones.
  WriteFile(conf, "Port " + std::to_string(port_) +
                      "\nListen 127.0.0.1\nAllow 127.0.0.1\nLogLevel Connect\nLogFile \"" + folder_.Path() +
                      "/tinyproxy.log\"\nTimeout 60\nMaxClients 20\n");
  const std::string out = folder_.Path() + "/stdout.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  const char* argv[] = {"tinyproxy", "-d", "-c", conf.c_str(), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, "tinyproxy", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("tinyproxy cannot start");
  pid_ = pid;
  for (int i = 0; i < 100 && !Accepts(port_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (!Accepts(port_)) throw std::runtime_error("tinyproxy does not listen: " + ReadFile(out));
}

Proxy::~Proxy() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

std::string Proxy::Log() const { return ReadFile(folder_.Path() + "/tinyproxy.log"); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 31 + i / 251) & 0xFF);
  return s;
}

int32_t Recorder::Callback(WQEVENT* e) {
  auto* self = static_cast<Recorder*>(e->userData);
  Event copy;
  copy.code = e->event;
  copy.id = e->id != nullptr ? e->id : "";
  int32_t answer = 0;
  switch (e->event) {
    case WQ_EVENT_START:
      copy.fileSize = e->u.start.fileSize;
      copy.currentSize = e->u.start.currentSize;
      break;
    case WQ_EVENT_HEADER:
      copy.fileName = e->u.header.headerFileName;
      copy.fileSize = e->u.header.fileSize;
      copy.currentSize = e->u.header.currentSize;
      break;
    case WQ_EVENT_DATA:
      copy.currentSize = e->u.data.currentSize;
      copy.fileSize = e->u.data.length;
      if (self->consumeData) {
        std::lock_guard<std::mutex> guard(self->mutex_);
        self->data_.resize(static_cast<size_t>(e->u.data.currentSize));
        self->data_.append(e->u.data.data, e->u.data.length);
        e->u.data.handled = e->u.data.length;
        answer = 1;
      }
      break;
    case WQ_EVENT_END_UPLOAD:
    case WQ_EVENT_END_DOWNLOAD:
      copy.result = e->u.end.result;
      copy.error = e->u.end.error;
      copy.fileName = e->u.end.fileName;
      copy.filePath = e->u.end.filePath;
      copy.fileSize = e->u.end.fileSize;
      copy.currentSize = e->u.end.currentSize;
      break;
    case WQ_EVENT_CLOUD_UPLOAD:
      copy.errCode = e->u.cloudUpload.errCode;
      copy.hasErrMsg = e->u.cloudUpload.errMsg != nullptr;
      copy.errMsg = copy.hasErrMsg ? e->u.cloudUpload.errMsg : "";
      copy.guid = e->u.cloudUpload.guid != nullptr ? e->u.cloudUpload.guid : "";
      copy.fileName = e->u.cloudUpload.fileName;
      copy.fileSize = e->u.cloudUpload.fileSize;
      break;
    case WQ_EVENT_CLOUD_DOWNLOAD:
      copy.errCode = e->u.cloudDownload.errCode;
      copy.hasErrMsg = e->u.cloudDownload.errMsg != nullptr;
      copy.errMsg = copy.hasErrMsg ? e->u.cloudDownload.errMsg : "";
      break;
    default: break;
  }
  {
    std::lock_guard<std::mutex> guard(self->mutex_);
    self->events_.push_back(copy);
  }
  self->changed_.notify_all();
  return answer;
}

bool Recorder::WaitFor(int32_t code, const std::string& id, Event* out, int ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  const auto found = [&] {
    for (const Event& e : events_)
      if (e.code == code && e.id == id) {
        if (out != nullptr) *out = e;
        return true;
      }
    return false;
  };
  return changed_.wait_for(lock, std::chrono::milliseconds(ms), found);
}

std::vector<Event> Recorder::Events() {
  std::lock_guard<std::mutex> guard(mutex_);
  return events_;
}

std::string Recorder::Data() {
  std::lock_guard<std::mutex> guard(mutex_);
  return data_;
}

void QvftTest::SetUp() {
  ProgramFolder();
  Cloud().ClearRequests();
  work_ = std::make_unique<pelk::testing::TempFolder>("qvft-work-");
  CFileTransferTask::SetRetryPauseMs(20);
  wqSetDefaultMaxRetry(1);
  wqSetDefaultTimeout(10000);
  if (autoStart_) Start();
}

void QvftTest::TearDown() {
  Stop();
  // The manager outlives its runs: a limit read from one work folder must
  // not become the next fresh folder's.
  CFileManager::GetInstance()->m_nMaxRunning = 10;
  Cloud().ClearRoutes();
  Cloud().ClearRequests();
}

void QvftTest::Start() {
  ASSERT_EQ(wqInitialize(work_->Path().c_str()), 0);
  running_ = true;
}

void QvftTest::Stop() {
  if (running_) wqCleanup();
  running_ = false;
}

std::string QvftTest::NewId() {
  char id[129] = {};
  wqCreateId(id);
  return id;
}

bool QvftTest::WaitUntil(const std::function<bool()>& condition, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace qvfttest
