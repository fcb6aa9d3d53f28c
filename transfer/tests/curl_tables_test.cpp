// The client's fixed tables and text handling, without a server: result
// codes, the response header, the reply buffer's bounds, masked secrets and
// safe file names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "transfer/curl_client.h"
#include "transfer/secret_mask.h"
#include "transfer/transfer_task.h"

namespace {

// Feeds the client's callbacks directly.
class ProbeClient : public CCurlClient {
 public:
  using CCurlClient::WriteHeader;
  size_t Write(const std::string& bytes) {
    return BaseWriteProcess(const_cast<char*>(bytes.data()), 1, bytes.size());
  }
  void Header(const std::string& bytes) { WriteHeader(const_cast<char*>(bytes.data()), 1, bytes.size()); }
};

}  // namespace

TEST(CurlResults, CodesConvertThroughTheTable) {
  struct Case {
    int code;
    DWORD result;
    const wchar_t* text;
  } cases[] = {
      {0, 0, L"ok"},
      {1, 6, L"unsupport protocol"},
      {6, 15, L"couldnot resolve host"},
      {22, 15, L"http return error"},
      {23, 33, L"write error"},
      {42, 34, L"abort by callback"},
      {56, 15, L"failure in receiving network data "},
      {60, 23, L"problem with the CA cert (path?) "},
      {88, 31, L"chunk callback reported error "},
      {90, 1, L""},
      {93, 1, L""},
      {94, 1, nullptr},
      {-1, 1, nullptr},
  };
  ProbeClient client;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(client.ConvertResult(c.code), c.result);
  }
}

TEST(CurlResults, ReceiveFailureIsAFailureEvenAfterData) {
  ProbeClient client;
  char buffer[64] = {};
  client.SetInBuf(buffer, sizeof(buffer));
  client.Write("0123456789");
  EXPECT_EQ(client.ConvertResult(56), 15u);
}

TEST(CurlHeader, ParsedByNameWithoutCase) {
  struct Case {
    const char* header;
    const wchar_t* type;
    LONGLONG size;
    const wchar_t* file;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 1234\r\n\r\n", L"image/png", 1234, L""},
      {"HTTP/1.1 200 OK\r\ncontent-type:\ttext/plain\r\ncontent-length: 7\r\n"
       "content-disposition: attachment; filename=\"r.txt\"\r\n\r\n",
       L"text/plain", 7, L"r.txt"},
      {"HTTP/1.1 200 OK\r\nContent-Type: a/b\r\nContent-Type: c/d\r\n\r\n", L"c/d", 0, L""},
      {"HTTP/1.1 200 OK\r\nContent-Type: a/b\nContent-Length: 5\n\n", L"", 0, L""},  // no CR: no line ends
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    ProbeClient client;
    client.Header(c.header);
    ASSERT_TRUE(client.HasHeader());
    client.ParserHeader();
    EXPECT_STREQ(client.GetContentType(), c.type);
    EXPECT_EQ(client.GetFileSize(), c.size);
    EXPECT_STREQ(client.GetFileName(), c.file);
  }
}

TEST(CurlHeader, JsonContentTypeAndOverlongHeader) {
  ProbeClient client;
  client.Header("HTTP/1.1 200 OK\r\nCONTENT-TYPE: Application/JSON; charset=utf-8\r\n\r\n");
  client.ParserHeader();
  EXPECT_EQ(client.IsJsonData(), 1);
  EXPECT_STREQ(client.GetContentType(), L"application/json; charset=utf-8");

  ProbeClient big;
  big.Header(std::string(20000, 'x'));
  big.Header("more");
  EXPECT_TRUE(big.HasHeader());
  big.ResetHeader();
  EXPECT_FALSE(big.HasHeader());
}

TEST(CurlBuffer, ReplyEndsWithANulAndAFullBufferRefusesTheRest) {
  ProbeClient client;
  char buffer[8];
  std::memset(buffer, 'Z', sizeof(buffer));
  client.SetInBuf(buffer, sizeof(buffer));
  EXPECT_EQ(client.Write("abc"), 3u);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(client.Write("defg"), 4u);  // 7 bytes: the capacity less one
  EXPECT_STREQ(buffer, "abcdefg");
  EXPECT_EQ(client.Write("h"), 0u);  // no room: libcurl then ends the transfer with its write error
  EXPECT_EQ(client.GetInDataSize(), 7);

  client.SetInBuf(buffer, sizeof(buffer));  // a shorter second reply leaves no stale tail
  client.Write("xy");
  EXPECT_STREQ(buffer, "xy");
}

TEST(SecretMask, TokensAndPasswordsNeverShow) {
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {
      {L"https://h/api/x?access_token=abc123", L"https://h/api/x?access_token=***"},
      {L"https://h/x?a=1&access_token=abc&b=2", L"https://h/x?a=1&access_token=***&b=2"},
      {L"ftp://user:s3cret@127.0.0.1:21/a/b.txt", L"ftp://user:***@127.0.0.1:21/a/b.txt"},
      {L"ftp://user@host/a", L"ftp://user@host/a"},
      {L"http://h/p?access_token=", L"http://h/p?access_token="},
      {L"no secrets here", L"no secrets here"},
  };
  for (const Case& c : cases) EXPECT_STREQ(PelkMaskSecrets(c.in), c.out) << c.in;
}

TEST(SafeFileName, ServedNamesStayInTheirFolder) {
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {
      {L"../../x", L"x"},
      {L"/etc/passwd", L"passwd"},
      {L"a/b", L"b"},
      {L"", L""},
      {L"..", L""},
      {L"C:\\win\\x.exe", L"x.exe"},
      {L"C:x.txt", L"x.txt"},
      {L"a\x01\x1f.png", L"a.png"},
      {L"report.pdf", L"report.pdf"},
      {L"dir/", L""},
  };
  for (const Case& c : cases) EXPECT_STREQ(PelkSafeFileName(c.in), c.out) << c.in;
}
