/*
 * Exercises the file, file time and size text helpers on real files in a temporary folder. The
 * fixture turns a relative name into a wide path for the helper under test and a native path for
 * the standard library, so results are checked independently of the helpers. Several tests are
 * chains in which each call works on the file or folder left by the one before, so their order
 * matters.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/kit/file_helpers.h"
#include "foundation/kit/file_times.h"
#include "foundation/kit/size_text.h"
#include "platform/win/codepage.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"

namespace {

class KitFiles : public testing::Test {
 protected:
  std::wstring W(const std::string& rel) const { return win::FromUtf8(N(rel)); }
  std::string N(const std::string& rel) const { return dir_.NativePath(rel); }
  void Write(const std::string& rel, const std::string& data) { pelk::testing::WriteFile(N(rel), data); }
  std::string Read(const std::string& rel) { return pelk::testing::ReadFile(N(rel)); }

  pelk::testing::TempProgramFolder dir_;
};

}  // namespace

TEST_F(KitFiles, CreateDirectoryMakesParents) {
  ASSERT_TRUE(QVCreateDirectory(W("a").c_str(), nullptr));
  // Backslashes separate folders too, and a trailing one is accepted.
  EXPECT_TRUE(QVCreateDirectory(W("a\\b\\c\\").c_str(), nullptr));
  EXPECT_TRUE(std::filesystem::is_directory(N("a/b/c")));
  EXPECT_TRUE(QVCreateDirectory(W("a/b").c_str(), nullptr));  // exists
  Write("file", "x");
  // A regular file cannot serve as a parent folder, so the call must fail.
  EXPECT_FALSE(QVCreateDirectory(W("file/sub").c_str(), nullptr));
}

TEST_F(KitFiles, OpenCreatesMissingFolders) {
  // O_CREAT alone would not make x/y; the helper has to create the folders before opening.
  int fd = QVOpenFile(W("x/y/f.dat").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(QVWriteFile(fd, "hello", 5), 5);
  EXPECT_EQ(QVFlushFile(fd), 0);
  EXPECT_EQ(QVGetFileSize(fd), 5);
  // The size goes from 5 down to 2 and then up to 4096, so growing works without writing data. The
  // check by path after closing sees the same 4096.
  EXPECT_TRUE(QVSetFileSize(fd, 2));
  EXPECT_EQ(QVGetFileSize64(fd), 2);
  EXPECT_TRUE(QVSetFileSizeU64(fd, 4096));
  EXPECT_EQ(QVGetFileSizeU64(fd), 4096u);
  EXPECT_EQ(QVSeekFile(fd, 10, SEEK_SET), 10);
  EXPECT_EQ(QVCloseFile(fd), 0);
  EXPECT_EQ(QVGetFileSize(W("x/y/f.dat").c_str()), 4096);
  // The name may hold a wildcard, and a folder counts as existing as well.
  EXPECT_TRUE(QVIsFileExist(W("x/y/*.dat").c_str()));
  EXPECT_TRUE(QVIsFileExist(W("x").c_str()));
}

TEST_F(KitFiles, SizesOfMissingFiles) {
  // The unsigned form has no room for -1, so a missing file looks the same as an empty one; the
  // signed forms tell them apart.
  EXPECT_EQ(QVGetFileSizeU64(W("missing").c_str()), 0u);
  EXPECT_EQ(QVGetFileSize64(W("missing").c_str()), -1);
  EXPECT_EQ(QVGetFileSize(W("missing").c_str()), -1);
  EXPECT_FALSE(QVIsFileExist(W("missing").c_str()));
  FILE* f = std::fopen(N("s.txt").c_str(), "w+");
  ASSERT_NE(f, nullptr);
  std::fputs("abcdef", f);
  std::fseek(f, 2, SEEK_SET);
  EXPECT_EQ(QVGetFileSize(f), 6);
  EXPECT_EQ(std::ftell(f), 2);  // position kept
  std::fclose(f);
}

TEST_F(KitFiles, ClearDeleteRename) {
  Write("c.txt", "data");
  EXPECT_TRUE(QVClearFile(W("c.txt").c_str()));
  EXPECT_EQ(Read("c.txt"), "");
  // The rename needs the cleared file to be still there, so clearing must empty it and not delete
  // it.
  EXPECT_TRUE(QVRenameFileEx(W("c.txt").c_str(), W("d.txt").c_str()));
  EXPECT_TRUE(QVDeleteFile(W("d.txt").c_str()));
  EXPECT_FALSE(QVIsFileExist(W("d.txt").c_str()));
}

TEST_F(KitFiles, CopyFiles) {
  std::string big(100000, 'q');
  // One differing byte deep in the data makes a lost or misplaced block visible, which a uniform
  // filling could hide.
  big[77777] = 'z';
  Write("src.bin", big);
  EXPECT_TRUE(QVCopyFile(W("src.bin").c_str(), W("out/dst.bin").c_str()));
  EXPECT_EQ(Read("out/dst.bin"), big);
  // The two spellings differ as text. Opening the target for truncation before noticing that it is
  // the source would destroy the data.
  EXPECT_TRUE(QVCopyFile(W("src.bin").c_str(), W("./src.bin").c_str()));  // same file: untouched
  EXPECT_EQ(Read("src.bin"), big);
  EXPECT_FALSE(QVCopyFile(W("missing").c_str(), W("x").c_str()));

  wchar_t result[MAX_PATH];
  // Creates the missing folder and returns the full target path in the buffer.
  EXPECT_EQ(QVCopyFileToDir(W("src.bin").c_str(), W("dir").c_str(), result, MAX_PATH, FALSE), 1);
  EXPECT_EQ(std::wstring(result), W("dir") + L"/src.bin");
  Write("dir/src.bin", "old");
  // With TRUE an existing target is kept and -1 returned; the result buffer may be left out.
  EXPECT_EQ(QVCopyFileToDir(W("src.bin").c_str(), W("dir").c_str(), nullptr, 0, TRUE), -1);
  EXPECT_EQ(Read("dir/src.bin"), "old");
}

TEST_F(KitFiles, CopyKeepsOwnerOnlyModeAndMakesNoFoldersForMissingSource) {
  Write("secret.ini", "pwd=1");
  ASSERT_EQ(chmod(N("secret.ini").c_str(), 0600), 0);
  ASSERT_TRUE(QVCopyFile(W("secret.ini").c_str(), W("copy/secret.ini").c_str()));
  struct stat st;
  ASSERT_EQ(stat(N("copy/secret.ini").c_str(), &st), 0);
  // The mask drops the file type bits. A copy made with default permissions could let others read
  // what the source kept to its owner.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // The source must be found before any target folder is made, or a failed copy would leave an
  // empty "made" behind.
  EXPECT_FALSE(QVCopyFile(W("gone/missing").c_str(), W("made/missing").c_str()));
  EXPECT_FALSE(std::filesystem::exists(N("gone")));
  EXPECT_FALSE(std::filesystem::exists(N("made")));
}

TEST_F(KitFiles, CopyReportsFailedWrite) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  Write("src.bin", std::string(1000, 'a'));
  // Opening /dev/full succeeds but every write to it fails for lack of space, so the copy has to
  // check its writes and not just the open.
  EXPECT_FALSE(QVCopyFile(W("src.bin").c_str(), L"/dev/full"));
}

TEST(KitFileTests, DriveAndRootTexts) {
  // The drive test insists on the backslash, while the root test below takes the drive with none,
  // one or several. A lone backslash is not a root, though a lone slash is.
  EXPECT_TRUE(IsDriverW(L"C:\\"));
  EXPECT_FALSE(IsDriverW(L"C:"));
  EXPECT_TRUE(IsDriverA("C:\\"));
  for (LPCWSTR root : {L"C:", L"C:\\", L"C:\\\\", L"/", L"//"}) EXPECT_TRUE(IsRootDirectoryW(root));
  for (LPCWSTR other : {L"C:\\a", L"\\", L"", static_cast<LPCWSTR>(nullptr)})
    EXPECT_FALSE(IsRootDirectoryW(other));
}

TEST_F(KitFiles, FileTimes) {
  Write("t.txt", "x");
  INT64 when = 1433145600;  // 2015-06-01 08:00:00 UTC
  // The creation time is passed as null; only access and write times are set.
  EXPECT_TRUE(QVSetFileTime32W(W("t.txt").c_str(), nullptr, &when, &when));
  FILETIME access{}, write{};
  ASSERT_TRUE(QVGetFileTimeW(W("t.txt").c_str(), nullptr, &access, &write));
  EXPECT_EQ(QVFileTimeToStdTime32(write), when);
  EXPECT_EQ(QVFileTimeToStdTime32(access), when);
  FILETIME ft{};
  ASSERT_TRUE(QVStdTimeToFileTime32(0, &ft));
  // A FILETIME counts 100-nanosecond steps from 1601, so Unix time 0 is 11644473600 seconds times
  // 10000000.
  EXPECT_EQ(win::FileTimeToU64(ft), 116444736000000000ull);
  EXPECT_EQ(QVFileTimeToStdTime32(FILETIME{0, 0}), 0);  // 1601: before 1900
  EXPECT_FALSE(QVGetFileTimeW(W("missing").c_str(), nullptr, &access, nullptr));
}

TEST(KitSizeText, SixtyFourBit) {
  // A unit changes only above 1024 of the one before: 1024 stays in bytes, while 1025 / 1024 =
  // 1.0009 shows as 1.00 KB. Likewise 1048576 is still 1024.00 KB.
  const std::pair<UINT64, LPCWSTR> cases[] = {
      {0, L"0 Bytes"},          {1, L"1 Bytes"},          {1024, L"1024 Bytes"}, {1025, L"1.00 KB"},
      {1536, L"1.50 KB"},       {1048576, L"1024.00 KB"}, {1048577, L"1.00 MB"}, {1073741824, L"1024.00 MB"},
      {1610612736, L"1.50 GB"},
  };
  for (auto& [bytes, text] : cases) {
    EXPECT_STREQ(QVFormatFileSize64(bytes), text) << bytes;
    wchar_t buf[64];
    EXPECT_STREQ(QVFormatFileSize64(bytes, buf, 64), text);
  }
  wchar_t small[4];
  // Four characters hold three and the terminator, so "1.50 KB" is cut to "1.5".
  EXPECT_STREQ(QVFormatFileSize64(1536, small, 4), L"1.5");
}

TEST(KitSizeText, ThirtyTwoBit) {
  EXPECT_STREQ(QVFormatFileSize32(1536u), L"1.50 KB");
  // Unlike the 64-bit form, this one gives bytes two decimals as well, except for zero.
  EXPECT_STREQ(QVFormatFileSize32(1023u), L"1023.00 Bytes");
  EXPECT_STREQ(QVFormatFileSize32(1000u), L"1000.00 Bytes");
  EXPECT_STREQ(QVFormatFileSize32(0u), L"0 Bytes");
  wchar_t buf[32];
  // The buffer form shows whole kilobytes: 1536 is 1.5 and goes down to 1, while 1048575 is just
  // under 1024 and goes up.
  EXPECT_STREQ(QVFormatFileSize32(1536u, buf, 32), L"1 KB");
  EXPECT_STREQ(QVFormatFileSize32(1048575u, buf, 32), L"1024 KB");
}
