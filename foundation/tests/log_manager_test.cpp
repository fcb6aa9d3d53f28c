// The log manager: file name and line layout, the [log] level threshold,
// callbacks seeing every line, method logs, life cycle, and the per-thread
// last error.
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#define QVLOG_NO_GLOBAL_METHOD_LOG  // this file tests the log manager's own CMethodLog
#include "foundation/framework/config_manager.h"
#include "foundation/framework/log_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/log/qvlog.h"
#include "foundation/tests/log_line_reader.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"

namespace {

using pelk::testing::ReadLines;
using pelk::testing::TempProgramFolder;
using pelk::testing::WriteFile;

// Keeps each line as its level letter, a colon and the text, such as i:after, so tests can compare
// both at once.
struct Seen {
  std::vector<std::wstring> lines;
  int Count(const std::wstring& text) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
  }
};
// The user pointer is the one given to AddLogCallback, so one function can serve several Seen
// objects.
int Collect(void* user, char level, LPCWSTR, const void*, LPCWSTR, int, LPCWSTR text) {
  static_cast<Seen*>(user)->lines.push_back(std::wstring(1, static_cast<wchar_t>(level)) + L":" + text);
  return 0;
}

// The counter is atomic because several logging threads may call this at the same time.
int CountLines(void* user, char, LPCWSTR, const void*, LPCWSTR, int, LPCWSTR) {
  ++*static_cast<std::atomic<int>*>(user);
  return 0;
}

// Brings up the configuration and then the log manager in a temporary program folder. Tests call
// Start themselves, so they can supply settings or log before anything is initialized.
class LogManagerTest : public ::testing::Test {
 protected:
  void Start(const char* ini = nullptr) {
    if (ini) {
      // The settings file has to exist before the configuration is initialized below, or the test
      // would run on the defaults.
      ASSERT_TRUE(WriteFile(dir_.NativePath("pelkdesk.ini"), ini));
    }
    ASSERT_EQ(config_.Initialize(), 0u);
    ASSERT_EQ(log_.Initialize(), 0u);
    ASSERT_EQ(log_.Startup(), 0u);
  }
  // Runs after tests that have already cleaned up and after one that never called Start, so both
  // calls must cope with a manager that is not running.
  void TearDown() override {
    log_.Shutdown();
    log_.Cleanup();
  }
  std::vector<std::string> FileLines() { return ReadLines(dir_.NativePath("foundation_tests.log")); }
  std::string Levels() {
    std::string levels;
    for (const auto& line : FileLines()) {
      LogLineFields m;
      // Lines that do not match the layout are passed over, not reported.
      if (ParseLogLine(line, &m)) levels += m.level;
    }
    return levels;
  }
  void LogAllLevels() {
    for (char level : {'e', 'w', 'i', 'd'}) __LogOutputA(level, L"CTest", this, "CTest::Run", 1, L"level");
  }
  // Members are destroyed in reverse order, so the folder declared first outlives the
  // configuration and the log manager that use it.
  TempProgramFolder dir_;
  CConfigManager config_;
  CLogManager log_;
};

TEST_F(LogManagerTest, WritesTheLineLayoutToTheProgramsLogFile) {
  Start();
  int object = 0;
  __LogOutputA('i', L"CManager", &object, "CManager::ReceiveEvent", 282, L"kind=%d,event=%d", 3, 1);
  auto lines = FileLines();
  ASSERT_EQ(lines.size(), 1u);  // "enable record log to database" went out before the writer existed
  LogLineFields m;
  ASSERT_TRUE(ParseLogLine(lines[0], &m)) << lines[0];
  EXPECT_EQ(m.level, "i");
  EXPECT_EQ(m.line, "00282");
  EXPECT_EQ(m.cls, "CManager");
  EXPECT_EQ(m.function, "CManager::ReceiveEvent");
  EXPECT_EQ(m.text, "kind=3,event=1");
  EXPECT_EQ(log_.GetLogCtrl()->GetLogFileNum(), 10);

  // The new name applies from the next line on: the renamed file holds exactly the one written
  // after this call.
  log_.SetLogFileName(L"renamed");
  __LogOutputA('w', L"C", nullptr, "C::F", 2, L"moved");
  EXPECT_EQ(ReadLines(dir_.NativePath("renamed.log")).size(), 1u);
}

TEST_F(LogManagerTest, ThresholdFromTheConfiguration) {
  // A level is written when its rank is within the threshold: 10 admits e, 20 adds w and 40 adds
  // d. Without a settings file the result is e, w and i.
  const struct {
    const char* ini;
    const char* levels;
  } cases[] = {{nullptr, "ewi"},
               {"[log]\nlevel=40\n", "ewid"},
               {"[log]\nlevel=10\n", "e"},
               {"[log]\nlevel=20\n", "ew"}};
  for (const auto& c : cases) {
    // Each case needs its own start-up with its own settings, so it uses local objects and leaves
    // those of the fixture idle.
    TempProgramFolder dir;
    if (c.ini) {
      ASSERT_TRUE(WriteFile(dir.NativePath("pelkdesk.ini"), c.ini));
    }
    CConfigManager config;
    CLogManager log;
    ASSERT_EQ(config.Initialize(), 0u);
    ASSERT_EQ(log.Initialize(), 0u);
    for (char level : {'e', 'w', 'i', 'd'}) __LogOutputA(level, L"CTest", nullptr, "CTest::Run", 1, L"level");
    std::string levels;
    for (const auto& line : ReadLines(dir.NativePath("foundation_tests.log"))) {
      LogLineFields m;
      // Comparing the text keeps only the lines written by the loop above.
      if (ParseLogLine(line, &m) && m.text == "level") levels += m.level;
    }
    EXPECT_EQ(levels, c.levels) << (c.ini ? c.ini : "default");
    log.Cleanup();
  }
}

TEST_F(LogManagerTest, CallbacksSeeEveryLineUntilRemoved) {
  Start();
  Seen first, second;
  // A null callback is not registered and gives 0, so 0 is no valid id.
  EXPECT_EQ(log_.AddLogCallback(nullptr, &first), 0u);
  DWORD id1 = log_.AddLogCallback(Collect, &first);
  DWORD id2 = log_.AddLogCallback(Collect, &second);
  EXPECT_EQ(id2, id1 + 1);
  // The threshold applies to the file only; callbacks also get the d line.
  __LogOutputA('d', L"syncdisp", nullptr, "CSync::Step", 1, L"step %d", 3);
  log_.WriteLog('i', L"C", nullptr, L"C::F", 2, std::wstring(10001, L'x').c_str());  // dropped everywhere
  log_.RemoveLogCallback(id1);
  log_.RemoveLogCallback(9999);  // unknown: nothing
  // Only the second callback is still registered, so this line separates the two lists compared
  // below.
  __LogOutputA('i', L"C", nullptr, "C::F", 3, L"after");
  EXPECT_EQ(first.lines, std::vector<std::wstring>{L"d:step 3"});
  EXPECT_EQ(second.lines, (std::vector<std::wstring>{L"d:step 3", L"i:after"}));
  EXPECT_EQ(Levels().find('d'), std::string::npos);  // the file does not get 'd' at 30
  log_.RemoveLogCallback(id2);
}

TEST_F(LogManagerTest, MethodLogWritesEntryAndExitLines) {
  Start();
  int object = 0;
  { CMethodLog scope('i', L"CSyncManager", &object, "CSyncManager::Startup", 120, L"user=%s", L"小明"); }
  // The scope has ended at its closing brace, so its exit line is already in the file.
  auto lines = FileLines();
  ASSERT_GE(lines.size(), 2u);
  LogLineFields m;
  // The entry line comes second to last and carries the line number passed in; the exit line is
  // last and has 0 there.
  ASSERT_TRUE(ParseLogLine(lines[lines.size() - 2], &m));
  EXPECT_EQ(m.line, "00120");
  ASSERT_TRUE(ParseLogLine(lines.back(), &m));
  EXPECT_EQ(m.line, "00000");
  EXPECT_EQ(m.text, "CSyncManager::Startup,OUT");
}

// Runs call on a thread whose stack is stackBytes; false when no such thread could run.
bool RunOnStack(size_t stackBytes, void (*call)()) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, stackBytes);
  pthread_t thread;
  // The thread start routine passes a single void pointer, so the function travels as one and is
  // cast back before the call.
  const bool started = pthread_create(
                           &thread, &attr,
                           [](void* fn) -> void* {
                             reinterpret_cast<void (*)()>(fn)();
                             return nullptr;
                           },
                           reinterpret_cast<void*>(call)) == 0;
  pthread_attr_destroy(&attr);
  // Joining comes second because the thread handle is valid only if the thread was created. The
  // join also makes the call complete before the caller checks its effects.
  return started && pthread_join(thread, nullptr) == 0;
}

// Threads of libraries we embed have small stacks; every log call of both
// front ends, with the longest message it writes, must fit on one.
TEST_F(LogManagerTest, EveryLogCallFitsOnA64KStack) {
  Start();
  Seen seen;
  const DWORD id = log_.AddLogCallback(Collect, &seen);
  // The lambdas capture nothing, which lets them convert to plain function pointers.
  const struct Case {
    const char* name;
    void (*call)();
  } cases[] = {
      {"line",
       [] {
         __LogOutputA('i', L"CSmall", nullptr, "CSmall::Run", 1, L"%s", std::wstring(9990, L'x').c_str());
       }},
      {"method", [] { CMethodLog scope('i', L"CSmall", nullptr, "CSmall::Scope", 2, L"%d", 7); }},
      {"module",
       [] {
         __LogOutputT('i', L"small", L"CSmall", nullptr, "CSmall::Module", 3, L"%s",
                      std::wstring(9990, L'y').c_str());
       }},
      {"module narrow",
       [] {
         __LogOutputA('i', "small", "CSmall", nullptr, "CSmall::Narrow", 4, "%s",
                      std::string(9990, 'z').c_str());
       }},
  };
  // Each thread is joined before the next starts, so seen is never written by two of them at once.
  for (const Case& c : cases) EXPECT_TRUE(RunOnStack(64 * 1024, c.call)) << c.name;
  EXPECT_EQ(seen.Count(L"i:" + std::wstring(9990, L'x')), 1);
  EXPECT_EQ(seen.Count(L"i:7"), 1);
  // The wide and the narrow module call both name the log small, so their two lines end up in one
  // file.
  EXPECT_EQ(ReadLines(dir_.NativePath("small.log")).size(), 2u);
  log_.RemoveLogCallback(id);
  // The module log is a separate instance that TearDown does not touch, so it is deleted by name
  // here.
  IQVLogManager::DeleteInstance(L"small");
}

TEST_F(LogManagerTest, NothingBeforeInitializeAndCallbacksOnlyAfterCleanup) {
  Seen seen;
  // Logging before initialization has to be harmless and must not even create the file.
  __LogOutputA('e', L"C", nullptr, "C::F", 1, L"too early");
  EXPECT_FALSE(std::filesystem::exists(dir_.NativePath("foundation_tests.log")));
  Start("[log]\nlogToDB=0\n");
  // With logToDB=0 in the settings a direct database write is refused with a code.
  EXPECT_EQ(log_.WriteLogToDB('i', L"a", L"b", L"c", 1, L"t"), RESULT_UNSUPPORTED);
  DWORD id = log_.AddLogCallback(Collect, &seen);
  log_.Shutdown();
  log_.Cleanup();
  EXPECT_EQ(log_.GetLogCtrl(), nullptr);
  // Drops whatever arrived up to now, so the comparison below sees the late line alone.
  seen.lines.clear();
  __LogOutputA('e', L"C", nullptr, "C::F", 1, L"late");
  // Cleanup removes the file writer but not the callbacks, so the line still arrives here and is
  // absent from the file.
  EXPECT_EQ(seen.lines, std::vector<std::wstring>{L"e:late"});
  for (const auto& line : FileLines()) EXPECT_EQ(line.find("late"), std::string::npos) << line;
  // The callback holds a pointer to seen, so it must be removed before seen goes out of scope.
  log_.RemoveLogCallback(id);
}

TEST_F(LogManagerTest, ThreadsLogWhileCallbacksChangeAndTheWriterGoes) {
  Start();
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      while (!stop) __LogOutputA('i', L"CWorker", nullptr, "CWorker::Run", t, L"tick");
    });
  }
  for (int i = 0; i < 200; ++i) {
    // The counter lives for one pass only. RemoveLogCallback therefore has to wait for calls in
    // progress: a callback still running after it would count into a variable that is gone.
    std::atomic<int> seen{0};
    DWORD id = log_.AddLogCallback(CountLines, &seen);
    std::this_thread::yield();
    log_.RemoveLogCallback(id);  // seen goes out of scope right after
  }
  log_.Cleanup();  // frees the writer while the threads log
  // Set only after Cleanup, so that the threads are still logging while the writer is freed.
  stop = true;
  for (auto& th : threads) th.join();
  // How many lines get through depends on scheduling, so the test only asks for some.
  EXPECT_GT(FileLines().size(), 0u);
}

TEST(LastError, PerThreadCodeAndText) {
  // An arbitrary value that shows whether the call writes to code when there is no error.
  DWORD code = 77;
  std::thread([&] {
    EXPECT_STREQ(PELKGetLastError(&code), L"");
    EXPECT_EQ(code, 77u);  // untouched without a last error
  }).join();

  PELKSetLastError(RESULT_STOCK_SHORTAGE, L"%s库存不足，剩余%u%s", L"可乐", 3u, L"瓶");
  // This thread sets and reads its own error and is joined before the checks below, which must
  // still find the text and code of the first thread.
  std::thread([] {
    PELKSetLastError(RESULT_NOT_EXIST, L"other thread");
    DWORD own = 0;
    EXPECT_STREQ(PELKGetLastError(&own), L"other thread");
    EXPECT_EQ(own, RESULT_NOT_EXIST);
  }).join();
  EXPECT_STREQ(PELKGetLastError(&code), L"可乐库存不足，剩余3瓶");
  EXPECT_EQ(code, RESULT_STOCK_SHORTAGE);
  // The code pointer is optional.
  EXPECT_STREQ(PELKGetLastError(nullptr), L"可乐库存不足，剩余3瓶");

  std::wstring longText(1500, L'x');
  CLogManager log;
  log.MySetLastError(RESULT_FILE_ERROR, longText.c_str());
  // Of the 1500 characters the first 1023 are kept. The manager used here was never initialized,
  // so the last error does not depend on start-up.
  EXPECT_EQ(std::wstring(log.MyGetLastError(&code)), longText.substr(0, 1023));
  EXPECT_EQ(code, RESULT_FILE_ERROR);
}

}  // namespace
