// The exported functions: ids, the configuration file of a fresh work folder,
// refused tasks, and the results of data downloads and HTTP uploads.
#include <sys/stat.h>

#include <cctype>
#include <string>

#include "testing/fake_cloud/scripted_reply.h"
#include "transfer/qvft/qvft_control.h"
#include "transfer/qvft/tests/qvft_test_env.h"

namespace qvfttest {
namespace {

using pelk::testing::ScriptedReply;

class QvftInterface : public QvftTest {};

TEST_F(QvftInterface, IdsAre32HexDigitsWithALowerCaseThirdGroup) {
  const std::string a = NewId(), b = NewId();
  EXPECT_NE(a, b);
  for (const std::string& id : {a, b}) {
    ASSERT_EQ(id.size(), 32u) << id;
    for (size_t i = 0; i < id.size(); ++i) {
      ASSERT_TRUE(std::isxdigit(static_cast<unsigned char>(id[i]))) << id;
      if (std::isalpha(static_cast<unsigned char>(id[i]))) {
        const bool third = i >= 12 && i < 16;
        EXPECT_EQ(std::islower(static_cast<unsigned char>(id[i])) != 0, third) << id << " at " << i;
      }
    }
  }
}

TEST_F(QvftInterface, FreshWorkFolderGetsItsConfigurationOwnerOnly) {
  const std::string config = Work("qvft.xml");
  EXPECT_EQ(ReadFile(config), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<config><download path=\"" +
                                  Work() + "\"/><task max=\"10\"/></config>");
  struct stat st {};
  ASSERT_EQ(stat(config.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(QvftInterface, ConfigurationThatCannotBeWrittenIsReported) {
  EXPECT_EQ(wqSetWorkPath((Work() + "/no/such/folder").c_str()), 12);
  EXPECT_EQ(wqSetWorkPath(Work().c_str()), 0);
}

TEST_F(QvftInterface, UnknownIdsAndRefusedTasks) {
  EXPECT_EQ(wqStartTask("no-such-task"), 20);
  EXPECT_EQ(wqStopTask("no-such-task"), 0);
  EXPECT_EQ(wqDeleteTask("no-such-task"), 0);

  const std::string url = Cloud().HttpBase() + "/never";
  const std::string held = NewId();
  ASSERT_EQ(
      wqHttpDownloadFile(held.c_str(), url.c_str(), Work("a.bin").c_str(), WQ_FLAG_MANUAL, nullptr, nullptr),
      0);
  struct Case {
    std::string id;
    const char* why;
  } cases[] = {
      {"", "empty"},
      {"a/b", "separator"},
      {held, "already held"},
      {std::string(CFileManager::kBlockSize, 'A'), "longer than a control block"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wqHttpDownloadFile(c.id.c_str(), url.c_str(), Work("b.bin").c_str(), WQ_FLAG_MANUAL, nullptr,
                                 nullptr),
              10)
        << c.why;
  }
  EXPECT_EQ(wqHttpDownloadFile(NewId().c_str(), "", Work("c.bin").c_str(), 0, nullptr, nullptr), 10);
  EXPECT_EQ(wqHttpUploadFile(NewId().c_str(), url.c_str(), "", 0, nullptr, nullptr), 10);
  EXPECT_EQ(CFileManager::GetInstance()->GetListCount(1), 1u);
  EXPECT_EQ(Cloud().RequestCount(), 0u);
}

TEST_F(QvftInterface, ControlRequestsWithoutTheControlThreadAreRefused) {
  Stop();
  EXPECT_EQ(wqCheckStartNextTask(), 13);
  EXPECT_EQ(wqStopTask("x"), 13);
}

TEST_F(QvftInterface, DataDownloadEndsByTheCallbacksAnswer) {
  const std::string body = Pattern(70000);
  Cloud().SetDefault("GET", "/data", ScriptedReply::Ok(body));
  const std::string url = Cloud().HttpBase() + "/data";
  struct Case {
    bool consume;
    uint32_t result;
  } cases[] = {{false, 12}, {true, 0}};
  for (const Case& c : cases) {
    recorder_.consumeData = c.consume;
    const std::string id = NewId();
    ASSERT_EQ(wqHttpDownloadData(id.c_str(), url.c_str(), 0, Recorder::Callback, &recorder_), 0);
    Event end;
    ASSERT_TRUE(recorder_.WaitFor(WQ_EVENT_END_DOWNLOAD, id, &end));
    EXPECT_EQ(end.result, c.result) << end.error;
  }
  EXPECT_EQ(recorder_.Data(), body);
}

TEST_F(QvftInterface, HttpUploadIsNotOffered) {
  const std::string existing = Work("up.txt");
  WriteFile(existing, "payload");
  struct Case {
    std::string file;
    uint32_t result;
    const char* error;
  } cases[] = {
      {existing, 21, "上传失败：(21)不支持的操作"},
      {Work("missing.txt"), 17, "open file fail:errno=2"},
  };
  for (const Case& c : cases) {
    const std::string id = NewId();
    ASSERT_EQ(wqHttpUploadFile(id.c_str(), (Cloud().HttpBase() + "/up").c_str(), c.file.c_str(), 0,
                               Recorder::Callback, &recorder_),
              0);
    Event end;
    ASSERT_TRUE(recorder_.WaitFor(WQ_EVENT_END_UPLOAD, id, &end));
    EXPECT_EQ(end.result, c.result);
    EXPECT_EQ(end.error, c.error);
  }
  EXPECT_EQ(ReadFile(existing), "payload");
}

}  // namespace
}  // namespace qvfttest
