// A task's own steps without a server: local file names, the end event, its
// copies, the temp file's move into place and an unknown protocol.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cwctype>
#include <string>

#include "platform/win/path_encoding.h"
#include "testing/file_helpers.h"
#include "transfer/tests/transfer_test_env.h"
#include "transfer/transfer_task.h"

using pelk::transfertest::TransferEnv;

namespace {

// Opens the protected steps for the tests.
class ProbeTask : public CTransferTask {
 public:
  using CTransferTask::CreateTempFile;
  using CTransferTask::MoveTempFile;
  void SetTemp(const CString& path) { m_csTempFile = path; }
};

std::string Narrow(const CString& text) { return win::NativePath(static_cast<LPCWSTR>(text)); }

}  // namespace

TEST(TransferTaskNames, LocalFileNameFromServedNameAndFormat) {
  struct Case {
    const wchar_t* file;
    const wchar_t* mime;
    const wchar_t* format;
    bool guid;  // a new 32-digit guid comes first
    const wchar_t* rest;
  } cases[] = {
      {L"", L"image/png", L"", true, L".png"},
      {L"", L"x-unknown/type", L"", true, L"."},
      {L"", L"", L"", true, L""},
      {L"a.b.jpg", L"", L"{filename}_s{extension}", false, L"a.b_s.jpg"},
      {L"README", L"", L"{filename}_s{extension}", false, L"README_s"},
      {L"../../x", L"", L"", false, L"x"},
      {L"/abs/name.txt", L"", L"", false, L"name.txt"},
      {L"a/b", L"", L"", false, L"b"},
      {L"..", L"image/png", L"", true, L".png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.file) + " " + Narrow(c.format));
    CTransferTask task;
    task.ftFileName = c.file;
    task.ftMime = c.mime;
    task.SetLocalFileNameFormat(c.format);
    task.ReviseLocalFilename();
    CString name = task.ftLocalFileName;
    if (c.guid) {
      ASSERT_GE(name.GetLength(), 32);
      for (int i = 0; i < 32; ++i) EXPECT_TRUE(iswxdigit(name[i])) << Narrow(name);
      name = name.Mid(32);
    }
    EXPECT_STREQ(name, c.rest);
  }
}

TEST(TransferTaskEndEvent, OnlyPriorityOneCanBeWaitedFor) {
  for (UINT priority : {0u, 2u}) {
    CTransferTask task;
    task.ftPriority = priority;
    EXPECT_EQ(task.CreateEndEvent(), 31u) << priority;
    EXPECT_FALSE(task.IsEndEventWanted());
    EXPECT_EQ(task.WaitEnd(10), 22u);  // no event: returns at once, result as after Init
  }
  CTransferTask task;
  task.ftPriority = 1;
  EXPECT_EQ(task.CreateEndEvent(), 0u);
  EXPECT_EQ(task.ftGuid.GetLength(), 32);
  EXPECT_EQ(task.WaitEnd(20), 22u);  // nobody ran it: not ended, never 0
}

TEST(TransferTaskEndEvent, CloneKeepsTheWishNotTheEvent) {
  CTransferTask task;
  task.ftPriority = 1;
  task.ftKind = L"K";
  task.m_ullMask = 0x60;
  task.m_lResult = 7;
  ASSERT_EQ(task.CreateEndEvent(), 0u);
  task.SetManualStart(1);
  std::unique_ptr<CTransferTask> copy(task.Clone());
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->IsEndEventWanted());
  EXPECT_STREQ(copy->ftGuid, task.ftGuid);
  EXPECT_EQ(copy->m_lResult, 7u);
  EXPECT_EQ(copy->m_ullMask, 0x60u);
  EXPECT_EQ(copy->IsManualStart(), 1);
  // The copy that ran signals the caller's event by its guid.
  CTransferTask ran(*copy);
  EXPECT_EQ(ran.WaitEnd(10), 7u);  // the copy has no handle of its own: returns at once
}

TEST(TransferTaskFiles, TempFileMovesIntoPlaceOrKeepsTheOldFile) {
  TransferEnv env;
  ProbeTask task;
  CString temp = task.CreateTempFile();
  ASSERT_TRUE(pelk::testing::WriteFile(std::wstring(temp), "new"));
  task.m_csLocalFile = CString(env.Folder().Path(L"down/target.bin").c_str());
  ASSERT_EQ(mkdir(env.Folder().NativePath("down").c_str(), 0700), 0);
  ASSERT_TRUE(pelk::testing::WriteFile(env.Folder().Path(L"down/target.bin"), "old"));
  EXPECT_EQ(task.MoveTempFile(), 0u);
  EXPECT_EQ(pelk::testing::ReadFile(env.Folder().Path(L"down/target.bin")), "new");
  EXPECT_TRUE(task.GetTempFile().IsEmpty());

  // The same path in another case is the same file: nothing moves.
  task.SetTemp(CString(env.Folder().Path(L"down/TARGET.bin").c_str()));
  EXPECT_EQ(task.MoveTempFile(), 0u);
  EXPECT_TRUE(task.GetTempFile().IsEmpty());

  // A move that fails (here: the temp file is gone) keeps the old file.
  temp = task.CreateTempFile();
  EXPECT_EQ(task.MoveTempFile(), 1u);
  EXPECT_EQ(pelk::testing::ReadFile(env.Folder().Path(L"down/target.bin")), "new");
  EXPECT_STREQ(task.GetTempFile(), temp);

  ProbeTask none;
  EXPECT_EQ(none.MoveTempFile(), 31u);
}

TEST(TransferTaskRun, UnknownProtocolFails) {
  TransferEnv env;
  CTransferTask task;
  task.ftProtocol = L"gopher";
  task.ftUrl = L"gopher://127.0.0.1/";
  EXPECT_EQ(task.StartTransfer(), 20u);
  EXPECT_STREQ(task.ftStatus, L"FAIL");
  EXPECT_FALSE(task.ftError.IsEmpty());
}
