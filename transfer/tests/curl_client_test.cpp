// The client against real servers on loopback: what each request puts on the
// wire, what comes back into the caller's buffer, and how failures read.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/win/codepage.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"
#include "transfer/curl_client.h"
#include "transfer/tests/servers.h"

using pelk::testing::ScriptedReply;
using pelk::transfertest::CaFileScope;
using pelk::transfertest::Cloud;
using pelk::transfertest::Ftp;
using pelk::transfertest::Wide;

namespace {

class CurlClient : public testing::Test {
 protected:
  void SetUp() override {
    Cloud().ClearRoutes();
    Cloud().ClearRequests();
    std::fill(std::begin(buffer_), std::end(buffer_), 'Z');
    client_.SetInBuf(buffer_, sizeof(buffer_));
  }
  CaFileScope trust_{true};
  CCurlClient client_;
  char buffer_[4096];
};

}  // namespace

TEST_F(CurlClient, GetAsksForTheAddressWithOrWithoutQuery) {
  struct Case {
    std::string base;
    const wchar_t* query;
    std::string sentQuery;
  } cases[] = {
      {Cloud().HttpBase(), nullptr, ""},
      {Cloud().HttpBase(), L"a=1&b=%E4%B8%AD", "a=1&b=%E4%B8%AD"},
      {Cloud().HttpsBase(), L"x=2", "x=2"},
      {Cloud().HttpsBaseLocalhost(), nullptr, ""},
  };
  Cloud().SetDefault("GET", "/api/ping", ScriptedReply::Ok("pong", "text/plain"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    Cloud().ClearRequests();
    client_.SetInBuf(buffer_, sizeof(buffer_));
    ASSERT_EQ(client_.DoHttpGet(Wide(c.base + "/api/ping"), c.query, 0), 0u);
    EXPECT_STREQ(buffer_, "pong");
    ASSERT_EQ(Cloud().RequestCount(), 1u);
    auto request = Cloud().Requests()[0];
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.query, c.sentQuery);
    EXPECT_EQ(request.Header("Connection").value_or(""), "keep-alive");
    client_.ParserHeader();
    EXPECT_STREQ(client_.GetContentType(), L"text/plain");
  }
}

TEST_F(CurlClient, PostsSendTheirBodyAndFormsTheirFieldsInOrder) {
  Cloud().SetDefault("POST", "/api/order", ScriptedReply::Status(500, "{\"errCode\":1}"));
  // A POST is judged by its caller whatever the status.
  ASSERT_EQ(client_.DoHttpPost(Wide(Cloud().HttpBase() + "/api/order"), "{\"name\":\"\xE4\xB8\xAD\"}", 0),
            0u);
  EXPECT_STREQ(buffer_, "{\"errCode\":1}");

  pelk::testing::TempProgramFolder folder;
  ASSERT_TRUE(pelk::testing::WriteFile(folder.NativePath("logo.png"), "PNGDATA"));
  client_.SetInBuf(buffer_, sizeof(buffer_));
  ASSERT_EQ(client_.BeginPostForm(Wide(Cloud().HttpsBase() + "/api/order"), 0), 0u);
  client_.AddPostFieldString(L"username", L"收银员", CP_UTF8);
  client_.AddPostFieldLong(L"count", -42);
  client_.AddPostFieldFile(L"file", CString(folder.Path(L"logo.png").c_str()));
  ASSERT_EQ(client_.StartPostForm(), 0u);

  ASSERT_EQ(client_.DoHttpPostFile(Wide(Cloud().HttpBase() + "/api/order"), L"upload",
                                   CString(folder.Path(L"logo.png").c_str()), 0),
            0u);

  auto requests = Cloud().Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].body, "{\"name\":\"\xE4\xB8\xAD\"}");
  const auto& form = requests[1].fields;
  ASSERT_EQ(form.size(), 4u);
  EXPECT_EQ(form[0].name, "username");
  EXPECT_EQ(form[0].value, "\xE6\x94\xB6\xE9\x93\xB6\xE5\x91\x98");
  EXPECT_EQ(form[1].value, "-42");
  EXPECT_TRUE(form[2].isFile);
  EXPECT_EQ(form[2].filename, "logo.png");
  EXPECT_EQ(form[2].value, "PNGDATA");
  EXPECT_EQ(form[3].name, "submit");
  EXPECT_EQ(form[3].value, "upload");
  ASSERT_EQ(requests[2].fields.size(), 2u);
  EXPECT_EQ(requests[2].fields[0].name, "upload");
  EXPECT_EQ(requests[2].fields[1].value, "upload");
}

TEST_F(CurlClient, RangeStartsAtTheHeldBytes) {
  struct Case {
    LONGLONG current, total;
    std::string range;
  } cases[] = {{100, 500, "bytes=100-500"}, {100, -1, "bytes=100-"}, {0, 500, ""}};
  Cloud().SetDefault("GET", "/f.bin", ScriptedReply::Ok(std::string(600, 'r')));
  for (const Case& c : cases) {
    Cloud().ClearRequests();
    client_.SetInBuf(buffer_, sizeof(buffer_));
    client_.SetFileSize(c.total);
    client_.SetCurFileSize(c.current);
    EXPECT_EQ(client_.DoHttpGet(Wide(Cloud().HttpBase() + "/f.bin"), nullptr, 0), 0u);
    ASSERT_EQ(Cloud().RequestCount(), 1u);
    EXPECT_EQ(Cloud().Requests()[0].Header("Range").value_or(""), c.range);
  }
}

TEST_F(CurlClient, FailuresReadAsResultCodesAndTexts) {
  // A reply one byte larger than the buffer: 33, the buffer holds what fits.
  std::vector<char> big(1048576, 'Z');
  Cloud().SetDefault("GET", "/big", ScriptedReply::Ok(std::string(1048577, 'b')));
  client_.SetInBuf(big.data(), static_cast<LONG>(big.size()));
  EXPECT_EQ(client_.DoHttpGet(Wide(Cloud().HttpBase() + "/big"), nullptr, 0), 33u);
  EXPECT_EQ(client_.GetInDataSize(), 1048575);
  EXPECT_EQ(big[1048575], '\0');

  // A refused GET: 15, and the refusal is its error text.
  client_.SetInBuf(buffer_, sizeof(buffer_));
  EXPECT_EQ(client_.DoHttpGet(Wide(Cloud().HttpBase() + "/missing"), nullptr, 0), 15u);
  EXPECT_EQ(client_.GetLastCurlErrorCode(), 22);
  EXPECT_STREQ(client_.GetLastCurlErrorInfo(), L"http return error");
  EXPECT_EQ(client_.GetHttpCode(), 404);

  // Only http, https and ftp are spoken.
  EXPECT_EQ(client_.DoHttpGet(L"file:///etc/passwd", nullptr, 0), 6u);
  EXPECT_EQ(client_.GetLastCurlErrorCode(), 1);

  // A cut reply is a failure even after data arrived.
  ScriptedReply cut = ScriptedReply::Ok(std::string(1000, 'c'));
  cut.cutAfterBytes = 10;
  Cloud().SetDefault("GET", "/cut", cut);
  EXPECT_NE(client_.DoHttpGet(Wide(Cloud().HttpBase() + "/cut"), nullptr, 0), 0u);
}

TEST_F(CurlClient, CertificatesAreCheckedAgainstTheTrustedCa) {
  Cloud().SetDefault("GET", "/api/ping", ScriptedReply::Ok("pong"));
  EXPECT_EQ(client_.DoHttpGet(Wide(Cloud().HttpsBase() + "/api/ping"), nullptr, 0), 0u);
  {
    CaFileScope untrusted(false);
    client_.SetUseSSL(0);
    client_.SetInBuf(buffer_, sizeof(buffer_));
    EXPECT_EQ(client_.DoHttpGet(Wide(Cloud().HttpsBase() + "/api/ping"), nullptr, 0), 23u);
    EXPECT_EQ(client_.GetLastCurlErrorCode(), 60);
  }
}

TEST_F(CurlClient, FtpUploadsIntoMissingFoldersAndResumesDownloads) {
  pelk::testing::TempProgramFolder folder;
  std::string content(5000, 'f');
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>('a' + i % 26);
  ASSERT_TRUE(pelk::testing::WriteFile(folder.NativePath("up.txt"), content));

  FILE* up = std::fopen(folder.NativePath("up.txt").c_str(), "rb");
  ASSERT_NE(up, nullptr);
  client_.SetUploadFile(up);
  EXPECT_EQ(client_.GetFileSize(), 5000);
  EXPECT_EQ(client_.DoFtpUpload(Wide(Ftp().Url("a/b/c/up.txt")), Wide(Ftp().User()), Wide(Ftp().Password())),
            0u);
  std::fclose(up);
  EXPECT_EQ(pelk::testing::ReadFile(Ftp().Root() + "/a/b/c/up.txt"), content);

  // The first 1000 bytes are held: only the rest is asked for and appended.
  ASSERT_TRUE(pelk::testing::WriteFile(folder.NativePath("down.txt"), content.substr(0, 1000)));
  FILE* down = std::fopen(folder.NativePath("down.txt").c_str(), "a+b");
  ASSERT_NE(down, nullptr);
  CCurlClient ftp;
  ftp.SetDownloadFile(down);
  EXPECT_EQ(ftp.GetCurFileSize(), 1000);
  ftp.SetFileSize(-1);
  EXPECT_EQ(ftp.DoFtpDownload(Wide(Ftp().Url("a/b/c/up.txt")), Wide(Ftp().User()), Wide(Ftp().Password())),
            0u);
  std::fclose(down);
  EXPECT_EQ(pelk::testing::ReadFile(folder.NativePath("down.txt")), content);

  CCurlClient wrong;
  EXPECT_NE(wrong.DoFtpDownload(Wide(Ftp().Url("a/b/c/up.txt")), L"nobody", L"nothing"), 0u);
  EXPECT_EQ(wrong.GetLastCurlErrorCode(), 67);
}
