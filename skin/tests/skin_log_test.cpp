// The skin log: line format, levels, the cut of long messages, rotation and
// the cases where the file goes away or cannot be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/module.h"
#include "skin/toolkit/skin_log.h"
#include "testing/temp_program_folder.h"

namespace {

namespace fs = std::filesystem;

// Writes lines through CQVMlog into a temporary program folder and compares the bytes of
// qvskin.log, and of its backups, with what is expected. The fixture creates the log and destroys
// it again, and ReadAll opens the files in binary so that line ends and code page bytes arrive
// unchanged. The line count behind the rotation check outlives a single log object, so it is reset
// before each fixture test. The last test runs without the fixture because it needs Create to
// fail.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Counts line ends, not lines: text without a closing "\r\n" adds nothing, which the tests of cut
// messages and of rotation rely on.
int CountLines(const std::string& text) {
  int n = 0;
  for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++n;
  return n;
}

class SkinLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CQVMlog::ResetLineCount();
    log = CQVMlog::Create();
    ASSERT_NE(log, nullptr);
  }
  void TearDown() override { CQVMlog::DestroyGlobal(log); }
  std::string LogText() const { return ReadAll(folder.NativePath("qvskin.log")); }
  void WriteLines(int n) {
    for (int i = 0; i < n; ++i) CQVMlog::Write(log, L'I', nullptr, L"T::Fill", 1, L"line %d\n", i);
  }

  pelk::testing::TempProgramFolder folder;
  CQVMlog* log = nullptr;
};

TEST_F(SkinLogTest, LinePrefixAndEnding) {
  // Wider than 32 bits on purpose: the line shows only the low eight hex digits, 34abcdef.
  const void* object = reinterpret_cast<const void*>(static_cast<uintptr_t>(0x1234ABCDEF));
  CQVMlog::Write(log, L'I', object, L"CQVSSet::OpenStorage", 519, L"IN:file=%s,xml=%s\n",
                 L"C:\\skins\\one.db", L"window.xml");
  const std::regex line(
      R"(\d{4}-\d{2}-\d{2},\d{2}:\d{2}:\d{2}\.\d{3},I,34abcdef,[0-9a-f]{4,},00519,CQVSSet::OpenStorage,)"
      R"(IN:file=C:\\skins\\one\.db,xml=window\.xml\r\n)");
  EXPECT_TRUE(std::regex_match(LogText(), line)) << LogText();
  EXPECT_EQ(log->GetPath(), folder.Path(L"qvskin.log"));
}

TEST_F(SkinLogTest, TextBeyondAsciiIsWrittenInTheAnsiCodePageWithEachLineEnd) {
  // One line feed sits in the argument and one in the format; both must come out as "\r\n". C3 FB
  // is the GBK form of the character.
  CQVMlog::Write(log, L'I', nullptr, L"T::Name", 1, L"%s\n", L"a\u540d\nb");
  const std::string text = LogText();
  EXPECT_EQ(text.substr(text.find(",T::Name,")), ",T::Name,a\xC3\xFB\r\nb\r\n");
}

TEST_F(SkinLogTest, MethodScopeWritesEntryAndExit) {
  { CQVMlogMethod scope(log, L'W', L"CQVSXml::Load", 77, nullptr, L"IN:%d\n", 5); }
  // The inner block has ended, so the scope's destructor has already written OUT. A null object
  // prints as eight zeros, and the exit line carries 00000 instead of 77.
  const std::string text = LogText();
  EXPECT_NE(text.find(",W,00000000,"), std::string::npos);
  EXPECT_NE(text.find(",00077,CQVSXml::Load,IN:5\r\n"), std::string::npos);
  EXPECT_NE(text.find(",00000,CQVSXml::Load,OUT\r\n"), std::string::npos);
}

TEST_F(SkinLogTest, Thresholds) {
  struct Case {
    int threshold;
    bool info, debug;
  } const cases[] = {{60, true, false}, {100, true, true}, {0, false, false}};
  for (const auto& c : cases) {
    // The file keeps growing across the cases, so each message contains its threshold; "info 60"
    // cannot be mistaken for the line of another case.
    log->SetThreshold(c.threshold);
    CQVMlog::Write(log, L'I', nullptr, L"T::M", 1, L"info %d\n", c.threshold);
    CQVMlog::Write(log, L'D', nullptr, L"T::M", 1, L"debug %d\n", c.threshold);
    const std::string text = LogText();
    EXPECT_EQ(text.find("info " + std::to_string(c.threshold)) != std::string::npos, c.info) << c.threshold;
    EXPECT_EQ(text.find("debug " + std::to_string(c.threshold)) != std::string::npos, c.debug) << c.threshold;
  }
  EXPECT_EQ(CQVMlog::Rank(L'e'), 10);
  EXPECT_EQ(CQVMlog::Rank(L'w'), 30);
  // A letter without a rank of its own gets 100, so it needs the highest threshold used here.
  EXPECT_EQ(CQVMlog::Rank(L'x'), 100);
}

TEST_F(SkinLogTest, LongMessageIsCutWithoutItsNewline) {
  const std::wstring message(9000, L'm');
  CQVMlog::Write(log, L'E', nullptr, L"T::Long", 1, L"%s\n", message.c_str());
  CQVMlog::Write(log, L'E', nullptr, L"T::Next", 1, L"next\n");
  const std::string text = LogText();
  // The cut took the first message's line end with it, so the single "\r\n" belongs to the second
  // message.
  EXPECT_EQ(CountLines(text), 1);
  EXPECT_EQ(text.substr(text.size() - 6), "next\r\n");
  // The first line is exactly 8191 characters, and the second starts right after it.
  EXPECT_EQ(text.substr(8191, 4), text.substr(0, 4));
  EXPECT_EQ(text[8190], 'm');
}

TEST_F(SkinLogTest, RotationAfter501Lines) {
  const auto path = [&](const char* name) { return folder.NativePath(name); };
  {
    std::ofstream big(path("qvskin.log"), std::ios::binary | std::ios::trunc);
    // One byte over 10 MiB, without any line end, so CountLines later sees only the lines the log
    // wrote.
    big << std::string(10 * 1048576 + 1, 'x');
  }
  std::ofstream(path("qvskin_bak01.log")) << "old01";
  std::ofstream(path("qvskin_bak10.log")) << "old10";
  std::ofstream(path("qvskin_bak12.log")) << "old12";
  fs::create_directory(path("qvskin_bak15.log"));  // a folder is left alone

  WriteLines(501);
  EXPECT_FALSE(fs::exists(path("qvskin_bak02.log"))) << "no check before the 502nd line";
  WriteLines(1);
  // The check comes before the 502nd line is written: the big file moves to bak01 with its 501
  // lines, old01 moves on to bak02, and the new line starts a fresh file.
  EXPECT_GT(fs::file_size(path("qvskin_bak01.log")), 10u * 1048576 + 1);
  EXPECT_EQ(ReadAll(path("qvskin_bak02.log")), "old01");
  EXPECT_FALSE(fs::exists(path("qvskin_bak10.log")));
  EXPECT_FALSE(fs::exists(path("qvskin_bak12.log")));
  EXPECT_TRUE(fs::is_directory(path("qvskin_bak15.log")));
  EXPECT_EQ(CountLines(ReadAll(path("qvskin_bak01.log"))), 501);
  EXPECT_EQ(CountLines(LogText()), 1);
  EXPECT_NE(LogText().find("line 0\r\n"), std::string::npos);
}

TEST_F(SkinLogTest, LogDeletedBySomeoneElseIsRecreated) {
  WriteLines(1);
  fs::remove(folder.NativePath("qvskin.log"));
  // Together with the first line this makes 501, so the missing file is not noticed yet. The next
  // line triggers the check, which reports errno 2 (no such file) and creates the log again.
  WriteLines(500);
  ::testing::internal::CaptureStderr();
  WriteLines(1);
  const std::string debug = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(debug, "_taccess failed=2\n");
  EXPECT_EQ(CountLines(LogText()), 1);
}

TEST_F(SkinLogTest, LinesFromManyThreadsNeverInterleave) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < 200; ++i) {
        CQVMlog::Write(log, L'I', nullptr, L"T::Thread", t, L"thread %d line %d %s\n", t, i, L"收银");
      }
    });
  }
  for (auto& th : threads) th.join();
  std::istringstream lines(LogText());
  // getline removes only the "\n", so the pattern ends in "\r". The line number field holds the
  // thread's index, 00000 to 00003.
  const std::regex line(R"(.*,0000[0-3],T::Thread,thread [0-3] line \d+ \xCA\xD5\xD2\xF8\r)");
  int n = 0;
  for (std::string l; std::getline(lines, l); ++n) EXPECT_TRUE(std::regex_match(l, line)) << l;
  // 4 threads times 200 lines; a lost line or line end would change the count.
  EXPECT_EQ(n, 800);
}

TEST(SkinLogNoFolderTest, UnwritableFolderGivesNoLogAndNoFailure) {
  win::SetProgramFolder(L"/nonexistent-pelk-folder/bin");
  CQVMlog* log = CQVMlog::Create();
  win::SetProgramFolder(L"");
  EXPECT_EQ(log, nullptr);
  // The null log is passed on deliberately: Write, the method scope and DestroyGlobal all have to
  // accept it.
  CQVMlog::Write(log, L'E', nullptr, L"T::M", 1, L"lost\n");
  { CQVMlogMethod scope(log, L'E', L"T::M", 1, nullptr, L"IN\n"); }
  CQVMlog::DestroyGlobal(log);
}

}  // namespace
