/*
 * Runs the logger against a temporary program folder and reads the module files back to check what
 * reached the disk. A call to zul_log_output passes the filters first, then the level threshold,
 * and ends as one comma-separated line in the file of its module, or of the default module when
 * none is named. Filters and the default module are shared by the whole process, so the fixture
 * starts the logger afresh for each test. Further tests cover size limits, rotation, scope traces
 * and writing from several threads.
 */
#include "runtime/zul_log.h"

#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/tests/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own folder and a logger whose default module is zullog. The folder's
// destructor cleans up the logger before the directory member goes.
class ZulLogTest : public ::testing::Test {
 protected:
  // Reads the file again at each call, so a test sees lines logged since the last call; a copy
  // kept earlier does not grow.
  std::vector<std::string> Lines(const std::string& module = "zullog") {
    return zul_test::ReadLines(folder_.File(module + ".log"));
  }
  zul_test::TempProgramFolder folder_;
};

// 'd' stands for a digit, 'x' for a lower-case hex digit; all else is literal.
bool Matches(const std::string& text, const std::string& pattern) {
  // Equal lengths make pattern[i] valid for every i below, and rule out a match on a mere prefix.
  if (text.size() != pattern.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool ok = pattern[i] == 'd'   ? (c >= '0' && c <= '9')
              : pattern[i] == 'x' ? ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))
                                  : c == pattern[i];
    if (!ok) return false;
  }
  return true;
}

// Takes a minimum, not an exact width, because thread ids and addresses can need more digits than
// the padding gives. Upper-case digits fail.
bool IsHex(const std::string& text, size_t min_digits) {
  return text.size() >= min_digits && Matches(text, std::string(text.size(), 'x'));
}

// Splits at every comma, so a message that holds commas gives more than the eight fields of a
// line.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
  // getline yields nothing after a final comma, so "a,b," would give two fields; this adds the
  // empty third one.
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

// The local date in the form that opens a log line, eight characters such as 24/01/31.
std::string Today() {
  time_t now = time(nullptr);
  struct tm tm;
  localtime_r(&now, &tm);
  char buf[16];
  strftime(buf, sizeof(buf), "%y/%m/%d", &tm);
  return buf;
}

}  // namespace

TEST_F(ZulLogTest, LineLayout) {
  int object = 0;
  // Taken before the write and compared along with a second reading after it, so a date change
  // between the two does not fail the test.
  std::string day = Today();
  int written = zul_log_output('i', nullptr, "Client", &object, "Login", 123, "hello %s %d", "you", 5);
  ASSERT_EQ(Lines().size(), 1u);
  const std::string line = Lines()[0];
  // The returned count leaves out the newline, which ReadLines strips as well.
  EXPECT_EQ(written, static_cast<int>(line.size()));
  auto f = Fields(line);
  ASSERT_EQ(f.size(), 8u) << line;
  EXPECT_TRUE(Matches(f[0], "dd/dd/dd dd:dd:dd.ddd")) << line;
  EXPECT_TRUE(f[0].substr(0, 8) == day || f[0].substr(0, 8) == Today()) << line;  // tolerate midnight
  EXPECT_EQ(f[1], "i");
  EXPECT_TRUE(IsHex(f[2], 4)) << line;
  EXPECT_EQ(f[3], "00123");
  // Eight digits is the least width; a 64-bit address may take more, so the value itself is
  // compared by parsing it back.
  EXPECT_TRUE(IsHex(f[4], 8)) << line;
  EXPECT_EQ(std::stoull(f[4], nullptr, 16), reinterpret_cast<uintptr_t>(&object));
  EXPECT_EQ(f[5] + "," + f[6] + "," + f[7], "Client,Login,hello you 5");
  EXPECT_EQ(zul_test::ReadFile(folder_.File("zullog.log")).back(), '\n');
  // Owner read and write only: group and others get no access to the log.
  EXPECT_EQ(fs::status(folder_.File("zullog.log")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // Null class, function and object still give all the fields.
  zul_log_output('e', "", nullptr, nullptr, nullptr, 7, "x");
  // The empty module name also went to the default file, as its second line. A null object prints
  // as eight zeros.
  f = Fields(Lines().at(1));
  ASSERT_EQ(f.size(), 8u) << Lines()[1];
  EXPECT_EQ(f[1] + "," + f[3] + "," + f[4] + "," + f[5] + "," + f[6] + "," + f[7], "e,00007,00000000,,,x");
}

// Letters count in either case. A debug line and a line with an unknown letter both return 0 or
// less and leave the file as it was.
TEST_F(ZulLogTest, LevelsAgainstThreshold30) {
  struct Case {
    char level;
    bool written;
  };
  for (const Case& c : {Case{'e', true}, Case{'E', true}, Case{'w', true}, Case{'W', true}, Case{'i', true},
                        Case{'I', true}, Case{'d', false}, Case{'x', false}}) {
    SCOPED_TRACE(c.level);
    // The file keeps growing through the loop, so each case is measured against the count just
    // before it.
    size_t before = Lines().size();
    int result = zul_log_output(c.level, nullptr, "C", nullptr, "F", 1, "t");
    EXPECT_EQ(result > 0, c.written);
    EXPECT_EQ(Lines().size(), before + (c.written ? 1 : 0));
  }
}

namespace {

// Filters are plain functions with no context argument, so they report through these counters,
// which the test resets before use.
int g_seen_d = 0;
int g_veto_calls = 0;

// Returning 1 lets the line go on to the next filter; 0 suppresses it.
int CountDebugLines(char level, const char*, const char*, const void*, const char*, int, const char*) {
  if (level == 'd') ++g_seen_d;
  return 1;
}

// Building a string from module needs a non-null name, so the logger must pass one even when the
// caller gave null, as the test's first call does.
int VetoModuleA(char, const char* module, const char*, const void*, const char*, int, const char* text) {
  if (std::string(text) == "veto") ++g_veto_calls;
  return std::string(module) == "a" || std::string(text) == "veto" ? 0 : 1;
}

// Shares g_veto_calls with VetoModuleA, so the counter would reach 2 if a vetoed line were still
// passed on.
int VetoToo(char, const char*, const char*, const void*, const char*, int, const char* text) {
  if (std::string(text) == "veto") ++g_veto_calls;
  return std::string(text) == "veto" ? 0 : 1;
}

}  // namespace

TEST_F(ZulLogTest, FiltersSeeLinesFirstAndMaySuppressThem) {
  g_seen_d = g_veto_calls = 0;
  zul_log_add_filter(CountDebugLines);
  zul_log_add_filter(VetoModuleA);
  zul_log_add_filter(VetoToo);
  zul_log_add_filter(VetoToo);  // twice is once

  zul_log_output('d', nullptr, "C", nullptr, "F", 1, "debug");
  EXPECT_EQ(g_seen_d, 1);  // seen, though above the threshold
  // VetoModuleA stops this line by its module name, before the logger makes a.log.
  EXPECT_EQ(zul_log_output('i', "a", "C", nullptr, "F", 1, "dropped"), 0);
  EXPECT_GT(zul_log_output('i', "b", "C", nullptr, "F", 1, "kept"), 0);
  EXPECT_EQ(zul_log_output('i', "b", "C", nullptr, "F", 1, "veto"), 0);
  EXPECT_EQ(g_veto_calls, 1);  // the first veto ends the line: no other filter sees it
  EXPECT_FALSE(fs::exists(folder_.File("a.log")));
  ASSERT_EQ(Lines("b").size(), 1u);

  // One removal is enough although VetoToo was added twice, since the second add had no effect.
  zul_log_remove_filter(VetoToo);
  zul_log_remove_filter(VetoModuleA);
  EXPECT_GT(zul_log_output('i', "a", "C", nullptr, "F", 1, "now kept"), 0);

  zul_log_init(nullptr);  // drops every filter
  zul_log_output('d', nullptr, "C", nullptr, "F", 1, "debug");
  // The count stays at 1 because CountDebugLines was dropped too and did not see the second debug
  // line.
  EXPECT_EQ(g_seen_d, 1);
}

// The limit applies to the formatted text: 10000 characters pass, 10001 make the call return 0 and
// write nothing, not even a shortened line.
TEST_F(ZulLogTest, TextOfMoreThan10000CharactersIsDropped) {
  std::string text(10000, 'a');
  EXPECT_GT(zul_log_output('i', nullptr, "C", nullptr, "F", 1, "%s", text.c_str()), 0);
  text += 'b';
  EXPECT_EQ(zul_log_output('i', nullptr, "C", nullptr, "F", 1, "%s", text.c_str()), 0);
  ASSERT_EQ(Lines().size(), 1u);
  // The last 10001 characters are the comma before the text and the full text, so nothing was cut
  // off.
  EXPECT_EQ(Lines()[0].substr(Lines()[0].size() - 10001), "," + std::string(10000, 'a'));
}

TEST_F(ZulLogTest, ClassNamesAreCutTo63Characters) {
  std::string cls(80, 'c');
  zul_log_output('i', nullptr, cls.c_str(), nullptr, "F", 1, "t");
  // The commas on both sides pin the length: 62 or 64 characters would not match.
  EXPECT_NE(Lines().at(0).find("," + std::string(63, 'c') + ",F,t"), std::string::npos);
}

TEST_F(ZulLogTest, ScopeTraceWritesEntryAndOutLines) {
  int object = 0;
  { CZulMethodLog trace('i', nullptr, "Client", &object, "Login", 42, "user=%s", "bob"); }
  // The trace object has left its block by now, so its destructor has written the OUT line. That
  // line carries 0 as its line number.
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(",00042,"), std::string::npos);
  EXPECT_NE(lines[0].find(",Client,Login,user=bob"), std::string::npos);
  EXPECT_NE(lines[1].find(",00000,"), std::string::npos);
  EXPECT_NE(lines[1].find(",Client,Login,OUT"), std::string::npos);
}

// A module named in the call still wins over the default, so "upc" gets its own file while the
// null module goes to client.log.
TEST_F(ZulLogTest, InitChangesTheDefaultModule) {
  zul_log_init("client");
  zul_log_output('i', nullptr, "C", nullptr, "F", 1, "to client");
  zul_log_output('i', "upc", "C", nullptr, "F", 1, "to upc");
  EXPECT_EQ(Lines("client").size(), 1u);
  EXPECT_EQ(Lines("upc").size(), 1u);
  EXPECT_FALSE(fs::exists(folder_.File("zullog.log")));
  zul_log_cleanup();  // the default module survives clean-up
  zul_log_output('i', nullptr, "C", nullptr, "F", 1, "again");
  // Logging after clean-up opens the file again and appends, so the earlier line is still there.
  EXPECT_EQ(Lines("client").size(), 2u);
}

// The slash becomes an underscore, which turns "../evil" into the plain file name ".._evil".
TEST_F(ZulLogTest, ModuleNamesStayInTheFolder) {
  zul_log_output('i', "../evil", "C", nullptr, "F", 1, "t");
  EXPECT_FALSE(fs::exists(fs::path(folder_.path()).parent_path() / "evil.log"));
  EXPECT_EQ(Lines(".._evil").size(), 1u);
}

TEST_F(ZulLogTest, LongFolderNames) {
  std::string deep = folder_.path();
  // Adds three levels of 121 characters, 363 in all, while each name alone stays within the usual
  // 255-byte limit of a file system.
  for (int i = 0; i < 3; ++i) deep += "/" + std::string(120, 'd');
  ASSERT_TRUE(fs::create_directories(deep));
  zul_test::TempProgramFolder::Use(deep);
  EXPECT_GT(zul_log_output('i', nullptr, "C", nullptr, "F", 1, "deep"), 0);
  EXPECT_EQ(zul_test::ReadLines(deep + "/zullog.log").size(), 1u);
  // A module name of 63 characters must reach the file name uncut, even in this deep folder.
  EXPECT_GT(zul_log_output('i', std::string(63, 'm').c_str(), "C", nullptr, "F", 1, "deep"), 0);
  EXPECT_TRUE(fs::exists(deep + "/" + std::string(63, 'm') + ".log"));
}

TEST_F(ZulLogTest, RotatesAtTheNextSizeCheck) {
  const std::string cur = folder_.File("zullog.log");
  { std::ofstream(cur) << "big\n"; }
  // One byte over the 10240000 limit, without having to log that much.
  fs::resize_file(cur, 10240001);
  auto bak = [&](int n) {
    char name[32];
    snprintf(name, sizeof(name), "zullog_bak%02d.log", n);
    return folder_.File(name);
  };
  // Each backup holds its own number, so its content later tells where it came from. Number 11 is
  // left out to put a gap before 12.
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}) std::ofstream(bak(n)) << n;

  int lines = 0;
  // The size is not checked at each line, so this logs until the current file has been replaced,
  // giving up after 50 lines.
  while (lines < 50 && fs::file_size(cur) > 10240000) {
    zul_log_output('i', nullptr, "C", nullptr, "F", 1, "line %d", lines);
    ++lines;
  }
  ASSERT_LE(fs::file_size(cur), 10240000u) << "no rotation within 50 lines";
  EXPECT_GT(fs::file_size(bak(1)), 10240000u);  // the old current file
  // Each backup moved up by one: bak02 now holds "1" and bak10 holds "9".
  for (int n = 2; n <= 10; ++n) EXPECT_EQ(zul_test::ReadFile(bak(n)), std::to_string(n - 1)) << n;
  // Ten backups are kept. The old tenth is dropped instead of becoming 11, and the stray 12 behind
  // the gap goes as well.
  EXPECT_FALSE(fs::exists(bak(11)));
  EXPECT_FALSE(fs::exists(bak(12)));
  ASSERT_EQ(Lines().size(), 1u);  // the new current file starts with the line that rotated
  // The counter was raised after the write, so the line that rotated carries lines - 1.
  EXPECT_NE(Lines()[0].find("line " + std::to_string(lines - 1)), std::string::npos);
}

// Lines from different threads may come in any order. What must hold is that all 800 arrive and
// that none is mixed with another, which would upset the field count or the fixed fields.
TEST_F(ZulLogTest, ManyThreadsWriteWholeLines) {
  constexpr int kThreads = 4, kEach = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kEach; ++i)
        zul_log_output('i', "mt", "C", nullptr, "F", t, "thread %d line %d", t, i);
    });
  }
  // Reading before the threads have ended could miss lines.
  for (auto& th : threads) th.join();
  auto lines = Lines("mt");
  ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kEach));
  for (const auto& l : lines) {
    auto f = Fields(l);
    ASSERT_EQ(f.size(), 8u) << l;
    ASSERT_EQ(f[5] + "," + f[6] + "," + f[7].substr(0, 7), "C,F,thread ") << l;
  }
}
