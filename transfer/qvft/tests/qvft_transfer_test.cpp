// Transfers: byte ranges and resume, refused replies and header parsing, FTP,
// retries, paths, time-outs and the HTTP proxy.
#include <chrono>
#include <string>
#include <thread>

#include "platform/win/registry.h"
#include "testing/fake_cloud/scripted_reply.h"
#include "transfer/qvft/qvft_control.h"
#include "transfer/qvft/qvft_curl_client.h"
#include "transfer/qvft/tests/qvft_test_env.h"

namespace qvfttest {
namespace {

using pelk::testing::ScriptedReply;

class QvftTransfer : public QvftTest {
 protected:
  // Queues a download and waits for its end event.
  Event Download(const std::string& path, const std::string& localPath, uint32_t flags = 0) {
    const std::string id = NewId();
    EXPECT_EQ(wqHttpDownloadFile(id.c_str(), (Cloud().HttpBase() + path).c_str(), localPath.c_str(), flags,
                                 Recorder::Callback, &recorder_),
              0);
    Event end;
    EXPECT_TRUE(recorder_.WaitFor(WQ_EVENT_END_DOWNLOAD, id, &end));
    return end;
  }
};

TEST(QvftClient, RangeOfAResumedGet) {
  Cloud().SetDefault("GET", "/range", ScriptedReply::Ok(Pattern(6000)));
  struct Case {
    int64_t fileSize;
    const char* range;
  } cases[] = {{0, "bytes=1000-"}, {5000, "bytes=1000-5000"}};
  for (const Case& c : cases) {
    Cloud().ClearRequests();
    CCurlClient client;
    char out[8000];
    client.m_pOutBuffer = out;
    client.m_nOutCapacity = sizeof(out);
    client.m_nOffset = 1000;
    client.m_nFileSize = c.fileSize;
    EXPECT_EQ(client.DoHttpGet((Cloud().HttpBase() + "/range").c_str()), 0u);
    ASSERT_EQ(Cloud().RequestCount(), 1u);
    EXPECT_EQ(Cloud().Requests()[0].Header("Range").value_or(""), c.range);
  }
  Cloud().ClearRoutes();
}

TEST(QvftClient, RefusedGetKeepsItsCodeAndHeadersMatchWithoutCase) {
  CCurlClient refused;
  EXPECT_EQ(refused.DoHttpGet((Cloud().HttpBase() + "/nothing-here").c_str()), 19u);
  EXPECT_EQ(refused.GetLastCode(), 22);
  EXPECT_EQ(refused.GetLastText(), "http fturn error");

  ScriptedReply reply = ScriptedReply::Ok("12345");
  reply.autoContentLength = false;
  reply.headers = {{"content-length", "5"}, {"content-disposition", "attachment; filename=\"a.zip\""}};
  Cloud().SetDefault("GET", "/lower", reply);
  CCurlClient client;
  char out[16];
  client.m_pOutBuffer = out;
  client.m_nOutCapacity = sizeof(out);
  EXPECT_EQ(client.DoHttpGet((Cloud().HttpBase() + "/lower").c_str()), 0u);
  client.ParserHeader();
  EXPECT_EQ(client.m_nFileSize, 5);
  EXPECT_EQ(client.m_strHeaderFileName, "a.zip");
  Cloud().ClearRoutes();
}

TEST(QvftClient, CodesWithoutARowAreFailures) {
  std::string text;
  struct Case {
    int code;
    uint32_t result;
    const char* text;
  } cases[] = {{0, 0, "ok"},
               {22, 19, "http fturn error"},
               {84, 9, "FTP a Pft command failed "},
               {90, 1, ""},
               {100, 1, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(CCurlClient::ConvertCode(c.code, &text), c.result) << c.code;
    EXPECT_EQ(text, c.text) << c.code;
  }
}

TEST_F(QvftTransfer, ConnectionCutAtHalfResumes) {
  const std::string body = Pattern(100000);
  ScriptedReply cut = ScriptedReply::Ok(body);
  cut.cutAfterBytes = body.size() / 2;
  Cloud().Queue("GET", "/cut", cut);
  Cloud().SetDefault("GET", "/cut", ScriptedReply::Ok(body));
  wqSetDefaultMaxRetry(2);
  const Event end = Download("/cut", Work("cut.bin"));
  EXPECT_EQ(end.result, 0u) << end.error;
  EXPECT_EQ(ReadFile(Work("cut.bin")), body);
  const auto requests = Cloud().Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].Header("Range").value_or(""), "bytes=" + std::to_string(body.size() / 2) + "-");
  EXPECT_EQ(end.fileSize, static_cast<int64_t>(body.size()));
}

TEST_F(QvftTransfer, ServerIgnoringRangeStillGivesTheFile) {
  const std::string body = Pattern(100000);
  ScriptedReply cut = ScriptedReply::Ok(body);
  cut.cutAfterBytes = 30000;
  ScriptedReply whole = ScriptedReply::Ok(body);
  whole.honourRange = false;
  Cloud().Queue("GET", "/norange", cut);
  Cloud().SetDefault("GET", "/norange", whole);
  wqSetDefaultMaxRetry(2);
  const Event end = Download("/norange", Work("norange.bin"));
  EXPECT_EQ(end.result, 0u) << end.error;
  EXPECT_EQ(ReadFile(Work("norange.bin")), body);
}

TEST_F(QvftTransfer, FinishedDownloadReplacesItsTargetAndHeaderNamesStayInTheFolder) {
  WriteFile(Work("old.bin"), "old content");
  Cloud().SetDefault("GET", "/new", ScriptedReply::Ok("new content"));
  EXPECT_EQ(Download("/new", Work("old.bin")).result, 0u);
  EXPECT_EQ(ReadFile(Work("old.bin")), "new content");

  ScriptedReply named = ScriptedReply::Ok("named");
  named.headers = {{"Content-Disposition", "attachment; filename=\"../../escape.txt\""}};
  Cloud().SetDefault("GET", "/named", named);
  const Event end = Download("/named", Work());
  EXPECT_EQ(end.result, 0u) << end.error;
  EXPECT_EQ(end.filePath, Work("escape.txt"));
  EXPECT_EQ(ReadFile(Work("escape.txt")), "named");
}

TEST_F(QvftTransfer, FailedAttemptsAreRetriedAndLogged) {
  wqSetDefaultMaxRetry(2);
  const Event end = Download("/missing", Work("missing.bin"));
  EXPECT_EQ(end.result, 19u);
  EXPECT_EQ(end.error, "下载失败：(22)服务器返回错误");
  EXPECT_EQ(Cloud().RequestCount(), 2u);
  const std::string log = ReadFile(ProgramFolder() + "/chatlib.log");
  EXPECT_NE(log.find("[0]retry 1/2 after 2 senonds"), std::string::npos);
  EXPECT_NE(log.find("[0]retry 2/2 after 2 senonds"), std::string::npos);
  EXPECT_FALSE(Exists(Work("missing.bin")));
}

TEST_F(QvftTransfer, AbsolutePathsStayAbsolute) {
  Cloud().SetDefault("GET", "/abs", ScriptedReply::Ok("abs"));
  pelk::testing::TempFolder other("qvft-abs-");
  // A name alone goes to the download folder, which keeps its root.
  wqSetDownloadDirPath(("  " + other.Path() + "/ ").c_str());
  EXPECT_EQ(CFileManager::GetInstance()->DownloadFolder(), other.Path());
  EXPECT_EQ(Download("/abs", "plain.txt").result, 0u);
  EXPECT_EQ(ReadFile(other.Path() + "/plain.txt"), "abs");
  EXPECT_EQ(Download("/abs", " " + other.Path() + "/full.txt\t").result, 0u);
  EXPECT_EQ(ReadFile(other.Path() + "/full.txt"), "abs");
}

TEST_F(QvftTransfer, TimeOutIsSilenceNotLength) {
  wqSetDefaultTimeout(1000);
  ScriptedReply steady = ScriptedReply::Ok(Pattern(24000));
  steady.slowChunkBytes = 1000;
  steady.slowPauseMs = 100;  // 2.4 s in all, never 1 s without a byte
  Cloud().SetDefault("GET", "/steady", steady);
  EXPECT_EQ(Download("/steady", Work("steady.bin")).result, 0u);
  EXPECT_EQ(ReadFile(Work("steady.bin")), Pattern(24000));

  ScriptedReply stalled = ScriptedReply::Ok(Pattern(4000));
  stalled.delayMs = 3000;
  Cloud().SetDefault("GET", "/stalled", stalled);
  const Event end = Download("/stalled", Work("stalled.bin"));
  EXPECT_EQ(end.result, 19u);
  EXPECT_EQ(end.error, "下载失败：(28)连接服务器超时");
}

TEST_F(QvftTransfer, FtpUploadThenResumedDownload) {
  const std::string body = Pattern(50000);
  WriteFile(Work("up.bin"), body);
  const std::string up = NewId();
  ASSERT_EQ(wqFtpUploadFile(up.c_str(), Ftp().Url("in/up.bin").c_str(), Work("up.bin").c_str(),
                            Ftp().User().c_str(), Ftp().Password().c_str(), WQ_FLAG_NO_READ_EVENT,
                            Recorder::Callback, &recorder_),
            0);
  Event end;
  ASSERT_TRUE(recorder_.WaitFor(WQ_EVENT_END_UPLOAD, up, &end));
  EXPECT_EQ(end.result, 0u) << end.error;
  EXPECT_EQ(end.fileSize, static_cast<int64_t>(body.size()));
  EXPECT_EQ(ReadFile(Ftp().Root() + "/in/up.bin"), body);

  // Half of it is already in the temporary file: only the rest is fetched.
  const std::string down = NewId();
  WriteFile(Work(down), body.substr(0, 20000));
  ASSERT_EQ(
      wqFtpDownloadFile(down.c_str(), Ftp().Url("in/up.bin").c_str(), Work("down.bin").c_str(),
                        Ftp().User().c_str(), Ftp().Password().c_str(), 0, Recorder::Callback, &recorder_),
      0);
  ASSERT_TRUE(recorder_.WaitFor(WQ_EVENT_END_DOWNLOAD, down, &end));
  EXPECT_EQ(end.result, 0u) << end.error;
  EXPECT_EQ(ReadFile(Work("down.bin")), body);
  EXPECT_EQ(end.currentSize, static_cast<int64_t>(body.size()));
}

TEST_F(QvftTransfer, HttpsThroughTheProxyTunnel) {
  setenv("PELK_CA_FILE", Cloud().CaFile().c_str(), 1);
  Cloud().SetDefault("GET", "/secure", ScriptedReply::Ok("secret bytes"));
  wqSetProxy(1, "127.0.0.1", TheProxy().Port());
  const std::string id = NewId();
  ASSERT_EQ(wqHttpDownloadFile(id.c_str(), (Cloud().HttpsBase() + "/secure").c_str(), Work("s.bin").c_str(),
                               0, Recorder::Callback, &recorder_),
            0);
  Event end;
  ASSERT_TRUE(recorder_.WaitFor(WQ_EVENT_END_DOWNLOAD, id, &end));
  unsetenv("PELK_CA_FILE");
  EXPECT_EQ(end.result, 0u) << end.error;
  EXPECT_EQ(ReadFile(Work("s.bin")), "secret bytes");
  const std::string port = Cloud().HttpsBase().substr(Cloud().HttpsBase().rfind(':') + 1);
  EXPECT_NE(TheProxy().Log().find("CONNECT 127.0.0.1:" + port), std::string::npos) << TheProxy().Log();
}

TEST_F(QvftTransfer, HttpsWithoutTrustedCertificateFails) {
  unsetenv("PELK_CA_FILE");
  Cloud().SetDefault("GET", "/secure", ScriptedReply::Ok("secret bytes"));
  const std::string id = NewId();
  ASSERT_EQ(wqHttpDownloadFile(id.c_str(), (Cloud().HttpsBase() + "/secure").c_str(), Work("s.bin").c_str(),
                               0, Recorder::Callback, &recorder_),
            0);
  Event end;
  ASSERT_TRUE(recorder_.WaitFor(WQ_EVENT_END_DOWNLOAD, id, &end));
  EXPECT_NE(end.result, 0u);
  EXPECT_FALSE(Exists(Work("s.bin")));
}

TEST_F(QvftTransfer, ProxyServerSettingFromTheRegistry) {
  struct Case {
    const wchar_t* server;
    const char* host;
    int port;
  } cases[] = {{L"10.0.0.1:8080", "10.0.0.1", 8080}, {L"10.0.0.1", "10.0.0.1", 80}};
  for (const Case& c : cases) {
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
                        0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    const DWORD enable = 1;
    RegSetValueExW(key, L"ProxyEnable", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&enable), sizeof(enable));
    RegSetValueExW(key, L"ProxyServer", 0, REG_SZ, reinterpret_cast<const BYTE*>(c.server),
                   static_cast<DWORD>((wcslen(c.server) + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    CFileManager* manager = CFileManager::GetInstance();
    manager->AutoGetProxy();
    EXPECT_EQ(manager->m_bUseProxy, 1);
    EXPECT_EQ(manager->m_strProxyHost, c.host);
    EXPECT_EQ(manager->m_nProxyPort, c.port);
  }
  RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
  CFileManager::GetInstance()->AutoGetProxy();
  EXPECT_EQ(CFileManager::GetInstance()->m_bUseProxy, 0);
}

}  // namespace
}  // namespace qvfttest
