/*
 * Loads the client library by path, binds its exports to function pointers, and turns its
 * callbacks into a queue that tests can wait on. The callback copies each event under a mutex and
 * signals a condition variable; NextEvent takes events out in arrival order. A global test
 * environment sets the process variables and creates the HTTPS server before the tests load the
 * library. Child processes are started with posix_spawn and polled with a deadline, and both Wait
 * and Reap clear the pid once the process is collected. InstallEventSink empties the queue before
 * it registers the callback, so a test starts without events of an earlier one.
 */
#include "update/tests/update_test_env.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

extern char** environ;

namespace updtest {

namespace {

// The pointer type is deduced from the field, so each export is cast to the signature its field
// declares.
template <class F>
void Bind(void* handle, const char* name, F* fn) {
  *fn = reinterpret_cast<F>(dlsym(handle, name));
  // A missing export stops the test here with its name, instead of crashing later on a null call.
  if (*fn == nullptr) throw std::runtime_error(std::string("missing export ") + name);
}

// Guards g_events, which the callback fills and the test thread drains.
std::mutex g_mutex;
std::condition_variable g_cv;
std::deque<Event> g_events;

// Folds null into an empty string; Event::nullTexts keeps the difference.
std::wstring Text(LPCWSTR s) { return s ? s : L""; }

// Copies every text during the call, so the queued event holds no pointer into the library's
// memory.
int32_t Sink(UPCEVENT* e) {
  Event ev;
  ev.event = e->event;
  ev.result = e->result;
  ev.userData = e->userData;
  // The event kind decides which fields are read: check events carry the build details, the others
  // a file name and a path.
  if (e->event == UPC_EVENT_CHECKUPDATE) {
    ev.buildNumber = e->buildNumber;
    ev.version = Text(e->version);
    ev.date = Text(e->date);
    ev.description = Text(e->description);
    ev.installerFile = Text(e->installerFile);
    ev.installerUrl = Text(e->installerUrl);
    ev.installerPath = Text(e->installerPath);
    ev.downloaded = e->downloaded;
    // For a check, the build number and the downloaded flag must be zero as well, so this is true
    // only for an event that carries nothing but its result.
    ev.nullTexts = !e->version && !e->date && !e->description && !e->installerFile && !e->installerUrl &&
                   !e->installerPath && e->buildNumber == 0 && e->downloaded == 0;
  } else {
    ev.fileName = Text(e->fileName);
    ev.path = Text(e->path);
    ev.nullTexts = !e->fileName && !e->path;
  }
  // Taken only after the copying is done, so the lock is held just for the push.
  std::lock_guard<std::mutex> lock(g_mutex);
  g_events.push_back(ev);
  g_cv.notify_all();
  return 0;
}

std::unique_ptr<pelk::testing::FakeCloud> g_cloud;

class Services : public ::testing::Environment {
 public:
  void SetUp() override {
    // The updater copies run from temporary folders; their libraries stay here.
    setenv("LD_LIBRARY_PATH", PELK_BIN_DIR, 1);
    // The updater holds a one-instance name; a private folder of names keeps
    // another test run on this machine from holding it under us.
    char names[] = "/tmp/pelk-upd-names-XXXXXX";
    // If no folder can be made, the variable keeps its inherited value and names_ stays empty, so
    // TearDown removes nothing.
    if (mkdtemp(names) != nullptr) {
      names_ = names;
      setenv("XDG_RUNTIME_DIR", names, 1);
    }
    // Environment first, while no library thread runs.
    Cloud();
    // The file-transfer library stays loaded while the client library comes
    // and goes: its process-wide singletons are meant to live until the
    // process ends, and would look leaked once their library is unmapped.
    dlopen(PELK_BIN_DIR "/libqvft.so", RTLD_NOW | RTLD_NODELETE);
  }
  // Stops the server explicitly here instead of leaving it to static destruction at exit.
  void TearDown() override {
    g_cloud.reset();
    std::error_code ignored;
    if (!names_.empty()) std::filesystem::remove_all(names_, ignored);
  }

 private:
  std::string names_;
};

// Registered during static initialization, before the tests run; googletest takes ownership of the
// object.
[[maybe_unused]] ::testing::Environment* const g_services = ::testing::AddGlobalTestEnvironment(new Services);

}  // namespace

// RTLD_NOW makes unresolved symbols fail at this point, and RTLD_LOCAL keeps the library's symbols
// out of the global scope.
ClientLibrary::ClientLibrary() : handle_(dlopen(UPDCLIU_PATH, RTLD_NOW | RTLD_LOCAL)) {
  if (handle_ == nullptr) throw std::runtime_error(dlerror());
  Bind(handle_, "UPCSetWorkPath", &SetWorkPath);
  Bind(handle_, "UPCSetDownloadDirPath", &SetDownloadDirPath);
  Bind(handle_, "UPCSetMaxRetry", &SetMaxRetry);
  Bind(handle_, "UPCSetTimeout", &SetTimeout);
  Bind(handle_, "UPCSetEventCallback", &SetEventCallback);
  Bind(handle_, "UPCSetApplicationName", &SetApplicationName);
  Bind(handle_, "UPCSetMain", &SetMain);
  Bind(handle_, "UPCClearFiles", &ClearFiles);
  Bind(handle_, "UPCAddFile", &AddFile);
  Bind(handle_, "UPCClearTerminateProcess", &ClearTerminateProcess);
  Bind(handle_, "UPCAddTerminateProcess", &AddTerminateProcess);
  // This one is exported under its C++ mangled name, unlike the rest, so the lookup needs the
  // mangled spelling.
  Bind(handle_, "_Z13UPCClearExecsv", &ClearExecs);
  Bind(handle_, "UPCAddExec", &AddExec);
  Bind(handle_, "UPCReset", &Reset);
  Bind(handle_, "UPCGetBuildNumber", &GetBuildNumber);
  Bind(handle_, "UPCSetBuildNumber", &SetBuildNumber);
  Bind(handle_, "UPCGetLatestInfo", &GetLatestInfo);
  Bind(handle_, "UPCGetUpdateUrl", &GetUpdateUrl);
  Bind(handle_, "UPCCheckUpdate", &CheckUpdate);
  Bind(handle_, "UPCDownloadInstaller", &DownloadInstaller);
  Bind(handle_, "UPCInstall", &Install);
}

ClientLibrary::~ClientLibrary() { dlclose(handle_); }

void InstallEventSink(ClientLibrary& lib, void* userData) {
  // Cleared before registering; the other order could throw away an event that arrives at once.
  ClearEvents();
  lib.SetEventCallback(&Sink, userData);
}

std::optional<Event> NextEvent(int ms) {
  std::unique_lock<std::mutex> lock(g_mutex);
  // The predicate is tested before waiting, so an event already queued returns immediately, and
  // spurious wakeups do not end the wait.
  if (!g_cv.wait_for(lock, std::chrono::milliseconds(ms), [] { return !g_events.empty(); }))
    return std::nullopt;
  Event e = g_events.front();
  g_events.pop_front();
  return e;
}

void ClearEvents() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_events.clear();
}

pelk::testing::FakeCloud& Cloud() {
  // Created on first use, together with PELK_CA_FILE; the environment's SetUp makes that first
  // call while no library thread could be reading the variables.
  if (!g_cloud) {
    g_cloud = std::make_unique<pelk::testing::FakeCloud>();
    setenv("PELK_CA_FILE", g_cloud->CaFile().c_str(), 1);
  }
  return *g_cloud;
}

Child Start(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::string>& extraEnv, const std::string& cwd) {
  std::vector<std::string> strings{program};
  strings.insert(strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers refer into strings, so that vector must not change from here until the spawn; the
  // same holds for envStrings below.
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  envStrings.insert(envStrings.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  for (std::string& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Changes the folder in the child only; the test process keeps its own.
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  Child c;
  // On failure the pid becomes -1, which Wait and Reap treat as nothing to do.
  if (posix_spawn(&c.pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) c.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return c;
}

std::optional<int> Wait(Child& child, int ms) {
  if (child.pid <= 0) return std::nullopt;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    int status = 0;
    // Polled without blocking, and before the deadline check, so even a wait of 0 ms notices a
    // child that has already ended.
    const pid_t r = waitpid(child.pid, &status, WNOHANG);
    if (r == child.pid) {
      // The id may be reused once the child is reaped, so forgetting it keeps a later Reap from
      // killing a stranger.
      child.pid = -1;
      return status;
    }
    if (std::chrono::steady_clock::now() >= end) {
      Reap(child);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void Reap(Child& child) {
  if (child.pid <= 0) return;
  // A child that has ended but was not yet waited for still holds its pid, so the signal cannot
  // reach another process.
  kill(child.pid, SIGKILL);
  waitpid(child.pid, nullptr, 0);
  child.pid = -1;
}

bool CopyProgram(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  out << in.rdbuf();
  // Closed before the check so that an error in the last flush shows up in the stream state.
  out.close();
  return in && out && chmod(to.c_str(), 0755) == 0;
}

std::string Sha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_sha256(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < len; ++i) {
    // High half first: the byte 0x3f becomes "3f", and 0x05 keeps its leading zero as "05".
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

}  // namespace updtest
