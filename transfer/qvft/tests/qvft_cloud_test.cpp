// The cloud file task: token and upload forms, server errors, downloads that
// are error replies, the base address, and secrets kept out of logs and files.
#include <sys/stat.h>

#include <string>

#include "testing/fake_cloud/scripted_reply.h"
#include "transfer/qvft/qvft_control.h"
#include "transfer/qvft/tests/qvft_test_env.h"

namespace qvfttest {
namespace {

using pelk::testing::ScriptedReply;

constexpr const char* kToken = "tok-5f1d9c";
constexpr const char* kPassword = "pw-77aa";
// The token address has two slashes after "/api" while the file addresses have one; the reply is
// scripted for this exact path, and the upload test checks it.
constexpr const char* kTokenPath = "/api//oauth/pwd";

class QvftCloud : public QvftTest {
 protected:
  // The base SetUp runs first, then the cloud settings are made. The scripted token reply is a
  // default, so every test can get a token without arranging it, and a test may replace it.
  void SetUp() override {
    QvftTest::SetUp();
    wqPelkSetApi((Cloud().HttpBase() + "/api/").c_str());
    wqPelkSetAppid("app-1");
    wqPelkSetAccount("shop@example.com", kPassword);
    Cloud().SetDefault("POST", kTokenPath,
                       ScriptedReply::Ok(std::string("{\"errCode\":0,\"access_token\":\"") + kToken +
                                             "\",\"expires_in\":7200}",
                                         "application/json"));
  }

  // Starts one upload under a fresh id and returns its end event. Waiting by id keeps events of
  // earlier uploads in the same test apart.
  Event Upload(const std::string& file) {
    const std::string id = NewId();
    EXPECT_EQ(wqPelkUploadFile(id.c_str(), file.c_str(), 0, Recorder::Callback, &recorder_), 0);
    Event end;
    EXPECT_TRUE(recorder_.WaitFor(WQ_EVENT_END_UPLOAD, id, &end));
    return end;
  }
  Event Download(const std::string& guid, const std::string& path, Event* cloud) {
    const std::string id = NewId();
    EXPECT_EQ(wqPelkDownloadFile(id.c_str(), guid.c_str(), path.c_str(), 0, Recorder::Callback, &recorder_),
              0);
    Event end;
    EXPECT_TRUE(recorder_.WaitFor(WQ_EVENT_END_DOWNLOAD, id, &end));
    // The zero wait only picks up an event already recorded, so it counts on the cloud event
    // arriving before the end event.
    if (cloud != nullptr) recorder_.WaitFor(WQ_EVENT_CLOUD_DOWNLOAD, id, cloud, 0);
    return end;
  }
};

// Follows one upload through both requests and checks the login form, the token in the query, the
// multipart fields and the two events.
TEST_F(QvftCloud, UploadAsksForATokenThenSendsTheForm) {
  WriteFile(Work("photo.png"), "PNG bytes");
  Cloud().SetDefault(
      "POST", "/api/file/upload",
      ScriptedReply::Ok("{\"errCode\":0,\"errMsg\":\"\",\"files\":[{\"kind\":1,\"guid\":\"cloud-g1\","
                        "\"name\":\"photo\",\"filename\":\"photo.png\"}]}"));
  const Event end = Upload(Work("photo.png"));
  EXPECT_EQ(end.result, 0u) << end.error;

  const auto requests = Cloud().Requests();
  // Exactly two: one for the token and one for the file, so a repeated attempt would fail here.
  ASSERT_EQ(requests.size(), 2u);
  const auto& token = requests[0];
  EXPECT_EQ(token.path, kTokenPath);
  ASSERT_NE(token.Field("grant_type"), nullptr);
  EXPECT_EQ(token.Field("grant_type")->value, "password");
  EXPECT_EQ(token.Field("username")->value, "shop@example.com");
  EXPECT_EQ(token.Field("password")->value, kPassword);
  EXPECT_EQ(token.Field("submit")->value, "upload");

  const auto& upload = requests[1];
  EXPECT_EQ(upload.path, "/api/file/upload");
  EXPECT_EQ(upload.query, std::string("access_token=") + kToken);
  // Fixed fields that go along with the file; each is checked for presence before its value is
  // read, as Field may give a null pointer.
  const char* texts[][2] = {{"dir", "{chats}"}, {"pub", "0"}, {"temp", "1"}, {"submit", "upload"}};
  for (const auto& t : texts) {
    ASSERT_NE(upload.Field(t[0]), nullptr) << t[0];
    EXPECT_EQ(upload.Field(t[0])->value, t[1]);
  }
  ASSERT_NE(upload.Field("files"), nullptr);
  EXPECT_TRUE(upload.Field("files")->isFile);
  EXPECT_EQ(upload.Field("files")->filename, "photo.png");
  EXPECT_EQ(upload.Field("files")->value, "PNG bytes");

  Event cloud;
  ASSERT_TRUE(recorder_.WaitFor(WQ_EVENT_CLOUD_UPLOAD, end.id, &cloud, 0));
  EXPECT_EQ(cloud.errCode, 0u);
  EXPECT_EQ(cloud.guid, "cloud-g1");
  EXPECT_EQ(ReadFile(Work("photo.png")), "PNG bytes") << "the reply never lands in the file sent";
}

// A failed upload ends with a text the cashier reads: the server's own code
// and message, or the code with words for a reply that is no answer and for a
// failed transfer (libcurl's text and the reply go to the log only).
TEST_F(QvftCloud, FailedUploadsEndWithReadableTexts) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    uint32_t result;
    std::string error;
  };
  // The brackets tell the source of the code: square ones hold the server's errCode, round ones a
  // local code. The last case shows libcurl's receive error 56 with result 19, while the page that
  // is not JSON gives result 8.
  const Case cases[] = {
      {"server error", ScriptedReply::Ok("{\"errCode\":30001,\"errMsg\":\"x\"}"), 22, "[30001]x"},
      {"web page", ScriptedReply::Ok("<html>502 Bad Gateway</html>", "text/html"), 8, "(10)无效的应答格式"},
      {"connection reset", ScriptedReply::Reset(), 19, "(56)接收数据失败"},
  };
  WriteFile(Work("a.txt"), "a");
  for (const Case& c : cases) {
    // Replaces only the upload reply; the token reply from SetUp stays in force.
    Cloud().SetDefault("POST", "/api/file/upload", c.reply);
    const Event end = Upload(Work("a.txt"));
    EXPECT_EQ(end.result, c.result) << c.name;
    EXPECT_EQ(end.error, c.error) << c.name;
  }
}

TEST_F(QvftCloud, RefusedAccountEndsWithDenied) {
  WriteFile(Work("a.txt"), "a");
  // Takes the place of the fixture's token reply, so the task has no token to send the file with.
  // The end text is the library's own and does not carry "bad account".
  Cloud().SetDefault("POST", kTokenPath, ScriptedReply::Ok("{\"errCode\":401,\"errMsg\":\"bad account\"}"));
  const Event end = Upload(Work("a.txt"));
  EXPECT_EQ(end.result, 2u);
  EXPECT_EQ(end.error, "update access token fail");
}

// Both replies come with a success status, so only the body tells a file from an error.
TEST_F(QvftCloud, DownloadOfAFileAndOfAnErrorReply) {
  const std::string body = Pattern(30000);
  Cloud().SetDefault("GET", "/api/file/download", ScriptedReply::Ok(body));
  Event cloud;
  Event end = Download("cloud-g1", Work("got.bin"), &cloud);
  EXPECT_EQ(end.result, 0u) << end.error;
  EXPECT_EQ(ReadFile(Work("got.bin")), body);
  EXPECT_EQ(cloud.errMsg, "success");
  const auto requests = Cloud().Requests();
  ASSERT_EQ(requests.size(), 2u);
  // The first request fetched the token; the second carries it together with the file's guid.
  EXPECT_EQ(requests[1].query, std::string("access_token=") + kToken + "&guid=cloud-g1");

  // The target exists beforehand, to prove that an error reply neither replaces it nor is written
  // into it.
  WriteFile(Work("keep.bin"), "precious");
  Cloud().SetDefault("GET", "/api/file/download",
                     ScriptedReply::Ok("{\"errCode\":10010,\"errMsg\":\"gone\"}"));
  end = Download("cloud-g2", Work("keep.bin"), &cloud);
  EXPECT_EQ(end.result, 22u);
  EXPECT_EQ(end.error, "[10010]gone");
  EXPECT_EQ(cloud.errCode, 10010u);
  EXPECT_EQ(ReadFile(Work("keep.bin")), "precious");
}

TEST_F(QvftCloud, BaseAddressEndsWithOneSlash) {
  const char* given[] = {"http://h/api", "http://h/api/", "http://h/api\\ ", "http://h/api//\t"};
  for (const char* url : given) {
    wqPelkSetApi(url);
    EXPECT_EQ(CFileManager::GetInstance()->GetApiBaseUrl(), "http://h/api/") << url;
  }
  wqPelkSetApi("");
  EXPECT_EQ(CFileManager::GetInstance()->GetApiBaseUrl(), "http://h/api/");
}

// Uses a download that fails, because a finished one would not leave a task file to look into.
TEST_F(QvftCloud, SecretsStayOutOfLogsAndTaskFiles) {
  wqSetProxyUser("proxy-user", "proxy-pw-31");
  const std::string id = NewId();
  ASSERT_EQ(
      wqPelkDownloadFile(id.c_str(), "cloud-g3", Work("x.bin").c_str(), 0, Recorder::Callback, &recorder_),
      0);
  Event end;
  ASSERT_TRUE(
      recorder_.WaitFor(WQ_EVENT_END_DOWNLOAD, id, &end));  // 404: parked, its task file written again
  EXPECT_EQ(end.result, 19u);
  // The end event can come before the control thread has parked the task, so the test polls the
  // manual list (1 is kQueueManual) before it reads the file.
  ASSERT_TRUE(WaitUntil([&] { return CFileManager::GetInstance()->GetListCount(1) == 1; }));
  const std::string taskFile = ReadFile(Work(id + ".wqt"));
  // The ampersand is escaped because the address is stored as XML text; the guid stays readable
  // and only the token is masked.
  EXPECT_NE(taskFile.find("access_token=***&amp;guid=cloud-g3"), std::string::npos) << taskFile;
  struct stat st {};
  ASSERT_EQ(stat(Work(id + ".wqt").c_str(), &st), 0);
  // The mask keeps the permission bits and drops the file type bits that st_mode also holds.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Stopped before the logs are read, so that lines written during shutdown are searched too.
  Stop();
  for (const char* file : {"/chatlib.log", "/qvft.log", "/zullog.log"}) {
    const std::string log = ReadFile(ProgramFolder() + file);
    for (const char* secret : {kToken, kPassword, "proxy-pw-31"})
      EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in " << file;
  }
  // Read again because stopping may have rewritten the task file.
  EXPECT_EQ(ReadFile(Work(id + ".wqt")).find(kToken), std::string::npos);
}

}  // namespace
}  // namespace qvfttest
