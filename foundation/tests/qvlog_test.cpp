// The logging library: module files, line layout, levels, filters, size
// limit and rotation of the shared file writer.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdarg>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "foundation/log/log_line.h"
#include "foundation/log/qvlog.h"
#include "foundation/tests/log_line_reader.h"
#include "platform/win/codepage.h"
#include "platform/win/format.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"

namespace {

using pelk::testing::ListFiles;
using pelk::testing::ReadFile;
using pelk::testing::ReadLines;
using pelk::testing::TempProgramFolder;
using pelk::testing::WriteFile;

// Each test logs into modules of its own, created in its own program folder.
class QVLogTest : public ::testing::Test {
 protected:
  // Instances are kept by name for the whole process, so one left behind would carry its level,
  // filters and folder into the next test. A test that logs into a new module has to add its name
  // here. LogControl is the module behind an empty name. This runs before dir_ is destroyed, so
  // the modules go before their folder.
  void TearDown() override {
    for (const wchar_t* name :
         {L"LogControl", L"upc", L"UPC", L"lvl", L"flt", L"big", L"ml", L"mt", L"ansi", L"nest", L"side"}) {
      IQVLogManager::DeleteInstance(name);
    }
  }
  TempProgramFolder dir_;
};

TEST(QVLogLine, LayoutWithFixedClock) {
  wchar_t line[QVLOG_BUFFER_CHARS];
  QVLogTime t{2025, 3, 7, 14, 5, 9, 42};
  // The thread id is written as at least four hex digits, the line number as five decimal digits
  // and the object as eight hex digits.
  int n = QVFormatLogLine(line, QVLOG_BUFFER_CHARS, t, 'i', 0x1a2c, 282, reinterpret_cast<void*>(0x12345678),
                          L"CManager", L"CManager::ReceiveEvent", L"kind=3,event=1");
  EXPECT_STREQ(line,
               L"25/03/07 14:05:09.042,i,1a2c,00282,12345678,CManager,CManager::ReceiveEvent,kind=3,event=1");
  EXPECT_EQ(n, static_cast<int>(wcslen(line)));

  // A null object and a short thread id keep their widths; an over-long text is cut, terminated.
  QVFormatLogLine(line, 64, t, 'e', 7, 0, nullptr, L"C", L"F", std::wstring(100, L'x').c_str());
  // A buffer of 64 holds at most 62 characters of text. The fixed fields take 44, "C,F," takes 4,
  // and 14 of the 100 x's still fit.
  EXPECT_EQ(wcslen(line), 62u);
  EXPECT_EQ(std::wstring(line).substr(0, 44), L"25/03/07 14:05:09.042,e,0007,00000,00000000,");
}

TEST(QVLogLine, EncodingMatchesTheCodePageWhereverAWideCharacterSits) {
  // ASCII runs are narrowed sixteen characters at a time: a wide character in
  // the first block, on a block's edge or in the tail must still go through the code page.
  const std::wstring ascii = L"25/03/07 14:05:09.042,i,1a2c,00282,CSync,CSync::Run,";
  // 15 and 16 lie on either side of the first block edge and 31 ends the second block. The text
  // has 52 characters, so the last two positions fall in the tail after three full blocks. The
  // empty insertion covers a line of pure ASCII.
  for (size_t at : {size_t{0}, size_t{15}, size_t{16}, size_t{31}, ascii.size() - 1, ascii.size()}) {
    for (const wchar_t* inserted : {L"", L"\u4e2d", L"\u00e9"}) {
      std::wstring line = ascii;
      line.insert(at, inserted);
      SCOPED_TRACE(win::ToUtf8(line));
      // Old content shows that the result replaces the string and is not appended to it.
      std::string bytes = "stale";
      QVEncodeLogLine(line.c_str(), line.size(), bytes);
      EXPECT_EQ(bytes, win::ToAnsi(line));
    }
  }
}

std::wstring LogMessage(LPCWSTR format, ...) {
  // The buffer is shared by all calls, but the result is copied into the returned string, so two
  // results can be compared in one expression.
  static wchar_t message[QVLOG_BUFFER_CHARS];
  va_list args;
  va_start(args, format);
  QVFormatLogMessage(message, format, args);
  va_end(args);
  return message;
}

std::wstring ByFormatter(LPCWSTR format, ...) {
  static wchar_t message[QVLOG_BUFFER_CHARS];
  // _vsnwprintf writes no terminator when the text fills the whole count, so the zero just behind
  // the last possible character is set beforehand.
  message[QVLOG_BUFFER_CHARS - 2] = 0;
  va_list args;
  va_start(args, format);
  _vsnwprintf(message, QVLOG_BUFFER_CHARS - 2, format, args);
  va_end(args);
  return message;
}

TEST(QVLogLine, MessagesWithPlainNumbersMatchTheFormatter) {
  // Formats of text, %d, %u and %% skip the general formatter: same text, cut alike.
  const std::wstring cut = std::wstring(QVLOG_BUFFER_CHARS - 6, L'x') + L"%d";
  struct Case {
    std::wstring format;
    int a, b;
  };
  const Case cases[] = {
      {L"step=%d result=%d", 12, 0},
      {L"min=%d max=%d", INT_MIN, INT_MAX},
      {L"%u,%u", -1, 7},
      {L"100%% %d%%", -5, 0},
      {L"no numbers", 1, 2},
      {L"\u8ba2\u5355=%d", 3, 0},
      {L"", 1, 2},
      {cut, 123456, 0},
      // Anything else still goes through the formatter.
      {L"%5d|%-3x", 42, 255},
      {L"%s", 0, 0},
      {L"trailing %", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(win::ToUtf8(c.format.substr(0, 40)));
    // %s reads a pointer, so this format must not be given the integers of the table.
    if (c.format == L"%s") {
      EXPECT_EQ(LogMessage(c.format.c_str(), L"wide"), ByFormatter(c.format.c_str(), L"wide"));
      continue;
    }
    EXPECT_EQ(LogMessage(c.format.c_str(), c.a, c.b), ByFormatter(c.format.c_str(), c.a, c.b));
  }
}

TEST_F(QVLogTest, ModulesWriteTheirOwnFiles) {
  int object = 0;
  // An empty module name goes to LogControl.log.
  __LogOutputT('i', L"", L"CDb", &object, "CDb::Open", 42, L"open %s:%d", L"pelkdesk.db", 7);
  __LogOutputT('w', L"upc", L"CUpdate", nullptr, "CUpdate::Check", 9, L"plain");
  EXPECT_EQ(IQVLogManager::GetInstance(L"upc"), IQVLogManager::GetInstance(L"upc"));
  // Module names are case-sensitive, so "upc" and "UPC" are two instances with a file each.
  EXPECT_NE(IQVLogManager::GetInstance(L"upc"), IQVLogManager::GetInstance(L"UPC"));
  __LogOutputT('e', L"UPC", L"C", nullptr, "C::F", 1, L"capital");

  // The file is read with no flush or close in between: a line has to be in the file by the time
  // the log call returns.
  auto db = ReadLines(dir_.Path(L"LogControl.log"));
  ASSERT_EQ(db.size(), 1u);
  LogLineFields m;
  ASSERT_TRUE(ParseLogLine(db[0], &m)) << db[0];
  EXPECT_EQ(m.level, "i");
  EXPECT_EQ(m.line, "00042");
  EXPECT_EQ(m.cls, "CDb");
  EXPECT_EQ(m.function, "CDb::Open");
  EXPECT_EQ(m.text, "open pelkdesk.db:7");
  EXPECT_EQ(ReadFile(dir_.Path(L"LogControl.log")).back(), '\n');
  // Lines end in a bare line feed.
  EXPECT_EQ(ReadFile(dir_.Path(L"LogControl.log")).find('\r'), std::string::npos);
  // Only the owner may read or write a log, whatever else the process would grant to new files.
  EXPECT_EQ(std::filesystem::status(dir_.Path(L"LogControl.log")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  auto upc = ReadLines(dir_.Path(L"upc.log"));
  ASSERT_EQ(upc.size(), 1u);
  EXPECT_NE(upc[0].find(",w,"), std::string::npos);
  EXPECT_EQ(ReadLines(dir_.Path(L"UPC.log")).size(), 1u);

  IQVLogManager::DeleteInstance(L"never-registered");  // nothing happens
}

TEST_F(QVLogTest, NarrowCallsConvertFromTheAnsiCodePage) {
  // The name is passed as code page bytes and must come out of the file as the same bytes,
  // although the library handles the text as wide characters on the way.
  std::string name = win::ToAnsi(L"中文");
  __LogOutputA('i', "ansi", "CNarrow", nullptr, "CNarrow::Run", 3, "name=%s n=%d", name.c_str(), 5);
  std::string text = ReadFile(dir_.Path(L"ansi.log"));
  EXPECT_NE(text.find(",CNarrow,CNarrow::Run,name=" + name + " n=5\n"), std::string::npos) << text;
}

TEST_F(QVLogTest, LevelThresholdAndSetLevel) {
  IQVLogManager* log = IQVLogManager::GetInstance(L"lvl");
  // The starting level hides 'd' and lets 'i' through, and a capital letter counts like the small
  // one. Level 40 admits 'd' as well; level 10 drops even 'w' and leaves 'e'. A change affects
  // only later lines, so the file ends up with three.
  __LogOutputT('d', L"lvl", L"C", nullptr, "C::F", 1, L"hidden");
  __LogOutputT('I', L"lvl", L"C", nullptr, "C::F", 2, L"shown");
  log->SetLevel(40);
  __LogOutputT('d', L"lvl", L"C", nullptr, "C::F", 3, L"now shown");
  log->SetLevel(10);
  __LogOutputT('w', L"lvl", L"C", nullptr, "C::F", 4, L"hidden again");
  __LogOutputT('e', L"lvl", L"C", nullptr, "C::F", 5, L"error");
  auto lines = ReadLines(dir_.Path(L"lvl.log"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find(",shown"), std::string::npos);
  EXPECT_NE(lines[1].find(",now shown"), std::string::npos);
  EXPECT_NE(lines[2].find(",error"), std::string::npos);
}

// Atomic because DropSecret is also installed while several threads are logging.
std::atomic<int> g_filterCalls{0};
// A filter returns 0 to suppress the line and anything else to let it pass.
int DropSecret(char, LPCWSTR cls, const void*, LPCWSTR, int, LPCWSTR) {
  ++g_filterCalls;
  return wcscmp(cls, L"CSecret") != 0;
}

TEST_F(QVLogTest, FiltersSeeOnlyPassingLinesAndMaySuppressThem) {
  IQVLogManager* log = IQVLogManager::GetInstance(L"flt");
  log->AddFilter(nullptr);  // ignored
  log->AddFilter(DropSecret);
  // The counter is shared by the whole program, so calls made by other tests must not count here.
  g_filterCalls = 0;
  __LogOutputT('i', L"flt", L"CSecret", nullptr, "CSecret::F", 1, L"kept out");
  __LogOutputT('i', L"flt", L"CPublic", nullptr, "CPublic::F", 2, L"let through");
  __LogOutputT('d', L"flt", L"CPublic", nullptr, "CPublic::F", 3, L"below threshold");
  // The level is checked first: the 'd' line is dropped before the filter is asked, which leaves
  // two calls for three lines.
  EXPECT_EQ(g_filterCalls, 2);
  log->RemoveFilter(DropSecret);
  __LogOutputT('i', L"flt", L"CSecret", nullptr, "CSecret::F", 4, L"after removal");
  auto lines = ReadLines(dir_.Path(L"flt.log"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(",let through"), std::string::npos);
  EXPECT_NE(lines[1].find(",after removal"), std::string::npos);
}

// Logs from inside the filter: into its own module and into "side".
int LoggingFilter(char, LPCWSTR cls, const void*, LPCWSTR, int, LPCWSTR) {
  // Ends the recursion if the filter is handed the lines it logs itself.
  if (wcscmp(cls, L"CFromFilter") == 0) return 1;
  __LogOutputT('i', L"nest", L"CFromFilter", nullptr, "F::F", 1, L"own module");
  __LogOutputT('i', L"side", L"CFromFilter", nullptr, "F::F", 2, L"other module");
  return 1;
}

TEST_F(QVLogTest, AFilterMayLogWithoutWaitingForItself) {
  IQVLogManager* log = IQVLogManager::GetInstance(L"nest");
  log->AddFilter(LoggingFilter);
  __LogOutputT('i', L"nest", L"CMain", nullptr, "C::F", 3, L"first");
  // "side" could not be made while the filter ran: that line went to standard error.
  EXPECT_FALSE(std::filesystem::exists(dir_.Path(L"side.log")));
  // Asking for the module outside a filter creates it, so the filter's line for "side" during the
  // second write has a place to go. That is the single line expected in side.log.
  ASSERT_NE(IQVLogManager::GetInstance(L"side"), nullptr);
  __LogOutputT('i', L"nest", L"CMain", nullptr, "C::F", 4, L"second");
  auto lines = ReadLines(dir_.Path(L"nest.log"));
  // Each of the two writes leaves the filter's own line and then the line itself. The filter runs
  // before its line is written, so "own module" stands ahead of "first".
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[0].find(",own module"), std::string::npos);
  EXPECT_NE(lines[1].find(",first"), std::string::npos);
  EXPECT_EQ(ReadLines(dir_.Path(L"side.log")).size(), 1u);
  log->RemoveFilter(LoggingFilter);
}

TEST_F(QVLogTest, TextsOver10000CharactersAreDropped) {
  IQVLogManager* log = IQVLogManager::GetInstance(L"big");
  // Exactly 10000 characters still pass; one more and the whole line is dropped rather than cut.
  // Write takes the finished text, so the formatting step cannot shorten it first.
  log->Write('i', L"C", nullptr, L"C::F", 1, std::wstring(10001, L'a').c_str());
  log->Write('i', L"C", nullptr, L"C::F", 2, std::wstring(10000, L'b').c_str());
  auto lines = ReadLines(dir_.Path(L"big.log"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(std::string(10000, 'b')), std::string::npos);
}

TEST_F(QVLogTest, MethodLogWritesEntryAndExitLines) {
  int object = 0;
  { CMethodLog scope('i', L"ml", L"CQuery", &object, "CQuery::Run", 77, L"sql=%s", L"select 1"); }
  // The exit line is written when the scope object is destroyed, so the file may be read only
  // after the block has closed. That line repeats the function name but carries line number 0 and
  // the text OUT.
  auto lines = ReadLines(dir_.Path(L"ml.log"));
  ASSERT_EQ(lines.size(), 2u);
  LogLineFields m;
  ASSERT_TRUE(ParseLogLine(lines[0], &m));
  EXPECT_EQ(m.line, "00077");
  EXPECT_EQ(m.text, "sql=select 1");
  ASSERT_TRUE(ParseLogLine(lines[1], &m));
  EXPECT_EQ(m.line, "00000");
  EXPECT_EQ(m.function, "CQuery::Run");
  EXPECT_EQ(m.text, "OUT");
}

TEST_F(QVLogTest, ThreadsLogWhileFiltersChange) {
  // Created before the threads start, so they all log into an existing module.
  IQVLogManager* log = IQVLogManager::GetInstance(L"mt");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // t is captured by value because the loop changes it while the thread may still be starting.
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) __LogOutputT('i', L"mt", L"CPublic", nullptr, "T::Run", t, L"n=%d", i);
    });
  }
  // DropSecret suppresses only the class CSecret, and the threads log as CPublic. Whether or not
  // the filter is installed at a given moment, all 4 * 200 = 800 lines must arrive; a smaller
  // count means a line was lost to the concurrent changes.
  for (int i = 0; i < 200; ++i) {
    log->AddFilter(DropSecret);
    log->RemoveFilter(DropSecret);
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(ReadLines(dir_.Path(L"mt.log")).size(), 800u);
}

TEST(OCXLogCtl, BackupCountIsClampedToTheNameTable) {
  COCXLogCtl writer;
  EXPECT_EQ(writer.GetLogFileNum(), 1);
  // The setter returns the count it really took, held between 1 and 10.
  EXPECT_EQ(writer.SetLogFileNum(25), 10);
  EXPECT_EQ(writer.SetLogFileNum(0), 1);
  EXPECT_EQ(writer.SetLogFileNum(7), 7);
  EXPECT_EQ(writer.GetLogSize(), 10);
  EXPECT_EQ(writer.GetLogLevel(), 30);
}

TEST(OCXLogCtl, PathAndNameGetSeparatorsAndLimits) {
  COCXLogCtl writer;
  writer.SetLogPath(L"C:\\logs\\here");
  wchar_t buf[300];
  // The size is given in bytes, not characters. Room for four characters therefore keeps three and
  // the terminator, "C:/". The stored path has its backslashes turned round and a separator added
  // at the end.
  writer.GetLogPath(buf, sizeof(buf));
  EXPECT_STREQ(buf, L"C:/logs/here/");
  writer.GetLogPath(buf, 4 * sizeof(wchar_t));  // cut to the buffer, terminated
  EXPECT_STREQ(buf, L"C:/");
  writer.SetLogfilename(std::wstring(100, L'n').c_str());
  writer.GetLogfilename(buf, sizeof(buf));
  // A file name is kept to 63 characters.
  EXPECT_EQ(wcslen(buf), 63u);
}

TEST(OCXLogCtl, RotatesAtTheSizeCheckAndDropsSurplusBackups) {
  TempProgramFolder dir;
  auto path = [&](const std::wstring& name) { return dir.Path(name); };
  ASSERT_TRUE(WriteFile(path(L"upc.log"), "old current\n"));
  // The backups fill every place the count of 10 allows, so a rotation has to push the oldest one
  // out.
  for (int k = 1; k <= 10; ++k) {
    wchar_t name[32];
    swprintf(name, 32, L"upc_bak%02d.log", k);
    ASSERT_TRUE(WriteFile(path(name), "backup " + std::to_string(k) + "\n"));
  }
  ASSERT_TRUE(WriteFile(path(L"upc_bak12.log"), "left from a larger count\n"));
  ASSERT_TRUE(WriteFile(path(L"other_bak12.log"), "another module\n"));

  COCXLogCtl writer;
  writer.SetLogPath(dir.Path().c_str());
  writer.SetLogfilename(L"upc");
  writer.SetLogFileNum(10);
  writer.SetLogSize(0);  // any content is over the limit
  // The size is looked at once every 50 writes of the library.
  int written = 0;
  // The check may fall on any of the next 50 writes, so the loop writes until the old content
  // turns up in the first backup instead of expecting a fixed number.
  while (written < 50 && ReadLines(path(L"upc_bak01.log")).front() != "old current") {
    EXPECT_EQ(writer.WriteLog((L"line " + std::to_wstring(written)).c_str(), 30), 6 + (written > 9));
    ++written;
  }
  ASSERT_LT(written, 51);
  EXPECT_EQ(ReadLines(path(L"upc_bak01.log")).front(), "old current");
  // Each backup has moved up one place: number 2 holds "backup 1" and number 10 holds "backup 9",
  // while the former number 10 is gone.
  for (int k = 2; k <= 10; ++k) {
    wchar_t name[32];
    swprintf(name, 32, L"upc_bak%02d.log", k);
    EXPECT_EQ(ReadLines(path(name)), std::vector<std::string>{"backup " + std::to_string(k - 1)}) << k;
  }
  // Number 12 lies beyond the count and is removed with the rotation; the file of the same number
  // under another module's name has to stay.
  EXPECT_EQ(ListFiles(dir.Path(), "upc_bak1"), std::vector<std::string>{"upc_bak10.log"});
  EXPECT_EQ(ListFiles(dir.Path(), "other"), std::vector<std::string>{"other_bak12.log"});
  // The rotation comes before the write that triggers it, so the new file holds just that last
  // line.
  EXPECT_EQ(ReadLines(path(L"upc.log")), std::vector<std::string>{"line " + std::to_string(written - 1)});

  // Above the threshold nothing is written.
  EXPECT_EQ(writer.WriteLog(L"debug", 40), 0);
}

}  // namespace
