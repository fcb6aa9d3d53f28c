// The fake cloud and the FTP server, driven by raw libcurl as the transfer
// code will drive them.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/fake_cloud/fake_cloud.h"
#include "testing/fake_cloud/ftp_server.h"
#include "testing/wait.h"

namespace pelk::testing {
namespace {

// libcurl calls this once for each piece of the body and once for each header line, so a body may
// be built up over many calls. The data has no terminating zero, hence the explicit length.
// Returning any other number than the bytes offered would make libcurl fail the transfer.
size_t Append(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// One easy handle that collects the body and the response headers.
class Easy {
 public:
  // The handle keeps raw pointers to the members body and headers, so the object must stay at its
  // address for as long as the handle is used. The timeout ends a hung transfer after ten seconds,
  // and NOSIGNAL keeps libcurl from using signals, which matters because some handles run on their
  // own threads.
  explicit Easy(const std::string& url) : h_(curl_easy_init()) {
    curl_easy_setopt(h_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h_, CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(h_, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(h_, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(h_, CURLOPT_HEADERFUNCTION, &Append);
    curl_easy_setopt(h_, CURLOPT_HEADERDATA, &headers);
  }
  // libcurl does not copy the header list, so the list is freed only after the handle that points
  // to it is gone. A null list is fine here.
  ~Easy() {
    curl_easy_cleanup(h_);
    curl_slist_free_all(requestHeaders_);
  }
  // A copy would free the same handle and list twice, and libcurl would go on writing into the
  // original's strings.
  Easy(const Easy&) = delete;
  Easy& operator=(const Easy&) = delete;

  // curl_easy_setopt is variadic, so the value must already have the type its option reads: 1L
  // rather than 1, curl_off_t for the LARGE options. libcurl copies most strings, but not
  // POSTFIELDS, and callback data stays a plain pointer; those must outlive Perform().
  template <typename T>
  Easy& Set(CURLoption option, T value) {
    curl_easy_setopt(h_, option, value);
    return *this;
  }
  // The first append turns a null list into a new one, so the option is set again after each
  // append. The line's text is copied into the list.
  Easy& Header(const std::string& line) {
    requestHeaders_ = curl_slist_append(requestHeaders_, line.c_str());
    return Set(CURLOPT_HTTPHEADER, requestHeaders_);
  }
  // The status is read even after a failed transfer; it stays 0 if no response came. Neither body
  // nor headers is cleared, so a second call on the same object would append to the first result.
  CURLcode Perform() {
    CURLcode code = curl_easy_perform(h_);
    curl_easy_getinfo(h_, CURLINFO_RESPONSE_CODE, &status);
    return code;
  }
  CURL* handle() { return h_; }

  std::string body, headers;
  long status = 0;

 private:
  CURL* h_;
  curl_slist* requestHeaders_ = nullptr;
};

// The digit at offset i is i % 10, so Digits(12) is "012345678901". A body that starts at the
// wrong offset or loses a byte therefore shows up in a comparison.
std::string Digits(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>('0' + i % 10);
  return s;
}

class FakeCloudTest : public ::testing::Test {
 protected:
  // Runs before the first test of the suite, and so before any test starts client threads.
  static void SetUpTestSuite() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  // GoogleTest builds a new fixture for each test, so queued replies and recorded requests do not
  // carry over from one test to the next.
  FakeCloud cloud;
};

TEST_F(FakeCloudTest, RecordsRequestAndSendsScriptedHeaders) {
  ScriptedReply reply = ScriptedReply::Ok("png bytes", "image/png");
  reply.headers.emplace_back("X-Reply", "yes");
  cloud.Queue("GET", "/files/a.png", reply);
  // The query must come back as it was sent: %41 is not decoded to "A", and the path ends before
  // the question mark.
  Easy get(cloud.HttpBase() + "/files/a.png?v=2&name=%41b");
  get.Header("X-Token: t1");
  ASSERT_EQ(get.Perform(), CURLE_OK);
  EXPECT_EQ(get.status, 200);
  EXPECT_EQ(get.body, "png bytes");
  EXPECT_NE(get.headers.find("X-Reply: yes\r\n"), std::string::npos);
  // "png bytes" has 9 bytes. With the line end in the search text, a length such as 90 would not
  // match.
  EXPECT_NE(get.headers.find("Content-Length: 9\r\n"), std::string::npos);

  ASSERT_EQ(cloud.RequestCount(), 1u);
  RecordedRequest r = cloud.Requests()[0];
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.path, "/files/a.png");
  EXPECT_EQ(r.query, "v=2&name=%41b");
  // Sent as X-Token and looked up as x-token: letter case must not matter.
  EXPECT_EQ(r.Header("x-token").value_or(""), "t1");
  EXPECT_FALSE(r.Header("X-Missing"));
  cloud.ClearRequests();
  EXPECT_EQ(cloud.RequestCount(), 0u);
}

// Replies are chosen in this order: queued ones, each used once, then the handler, then the
// default, and finally a 404 with an empty body. The cases share one cloud and use up its queues,
// so their order is part of the test.
TEST_F(FakeCloudTest, QueueThenHandlerThenDefault) {
  cloud.Queue("GET", "/q", ScriptedReply::Status(201, "one"));
  cloud.Queue("GET", "/q", ScriptedReply::Status(404, "scripted"));
  cloud.SetDefault("GET", "/q", ScriptedReply::Status(203, "default"));
  cloud.Queue("GET", "/empty", ScriptedReply::Ok("once"));
  cloud.SetDefault("POST", "/h", ScriptedReply::Status(500, "not used"));
  // The same method and path also has a default, which must lose to the handler.
  cloud.SetHandler("POST", "/h",
                   [](const RecordedRequest& r) { return ScriptedReply::Ok("echo " + r.body); });
  // Queued after the handler was set, yet served before it.
  cloud.Queue("POST", "/h", ScriptedReply::Ok("queued"));

  // GET /q gives 201 and 404 from the queue, then 203 as often as it is asked. POST /q gets a 404
  // because replies belong to a method and a path together.
  struct Case {
    const char* method;
    const char* path;
    long status;
    const char* body;
  } cases[] = {
      {"GET", "/q", 201, "one"},       {"GET", "/q", 404, "scripted"},  {"GET", "/q", 203, "default"},
      {"GET", "/q", 203, "default"},   {"POST", "/q", 404, ""},         {"GET", "/other", 404, ""},
      {"GET", "/empty", 200, "once"},  {"GET", "/empty", 404, ""},      {"POST", "/h", 200, "queued"},
      {"POST", "/h", 200, "echo abc"}, {"POST", "/h", 200, "echo abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path);
    Easy e(cloud.HttpBase() + c.path);
    // POSTFIELDS also turns the request into a POST. libcurl keeps only the pointer, which is fine
    // for a literal.
    if (std::string(c.method) == "POST") e.Set(CURLOPT_POSTFIELDS, "abc");
    ASSERT_EQ(e.Perform(), CURLE_OK);
    EXPECT_EQ(e.status, c.status);
    EXPECT_EQ(e.body, c.body);
  }
}

TEST_F(FakeCloudTest, MultipartFieldsRecordedInOrder) {
  cloud.SetDefault("POST", "/upload", ScriptedReply::Ok("{}"));
  // The explicit length carries the string past its zero byte. The line break and the dashes
  // resemble parts of a multipart boundary, and the parser must not split the value there.
  const std::string file("\x89PNG\r\n\0\x01--x", 10);
  Easy post(cloud.HttpBase() + "/upload");
  // The form stays the caller's property: it has to live through Perform() and is freed
  // afterwards.
  curl_mime* mime = curl_mime_init(post.handle());
  auto add = [&](const char* name, const std::string& data, const char* filename, const char* type) {
    curl_mimepart* field = curl_mime_addpart(mime);
    curl_mime_name(field, name);
    curl_mime_data(field, data.data(), data.size());
    // Only "photo" gets a filename, and it is the field expected to be recorded as a file.
    if (filename) curl_mime_filename(field, filename);
    if (type) curl_mime_type(field, type);
  };
  add("shop", "till 1", nullptr, nullptr);
  add("photo", file, "a.png", "image/png");
  // An empty field must still be recorded, with an empty value.
  add("note", "", nullptr, nullptr);
  post.Set(CURLOPT_MIMEPOST, mime);
  ASSERT_EQ(post.Perform(), CURLE_OK);
  curl_mime_free(mime);

  ASSERT_EQ(cloud.RequestCount(), 1u);
  const std::vector<FormField> fields = cloud.Requests()[0].fields;
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].name, "shop");
  EXPECT_EQ(fields[0].value, "till 1");
  EXPECT_FALSE(fields[0].isFile);
  EXPECT_EQ(fields[0].filename, "");
  EXPECT_EQ(fields[1].name, "photo");
  EXPECT_EQ(fields[1].value, file);
  EXPECT_TRUE(fields[1].isFile);
  EXPECT_EQ(fields[1].filename, "a.png");
  EXPECT_EQ(fields[1].contentType, "image/png");
  EXPECT_EQ(fields[2].name, "note");
  EXPECT_EQ(fields[2].value, "");
}

// The body is the 10 bytes "0123456789". "7-" runs to the last byte, "8-100" is clamped to 8-9,
// and "-3" means the last three bytes, from 10 - 3 = 7. "10-" starts just past the end, so it gets
// a 416 that tells only the size. A range that is not honoured gives the whole body with a plain
// 200.
TEST_F(FakeCloudTest, RangeHonouredOrIgnored) {
  struct Case {
    bool honour;
    const char* range;
    long status;
    std::string body;
    const char* contentRange;
  } cases[] = {
      {true, "2-5", 206, "2345", "bytes 2-5/10"}, {true, "7-", 206, "789", "bytes 7-9/10"},
      {true, "8-100", 206, "89", "bytes 8-9/10"}, {true, "-3", 206, "789", "bytes 7-9/10"},
      {true, "10-", 416, "", "bytes */10"},       {false, "2-5", 200, Digits(10), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.range) + (c.honour ? " honoured" : " ignored"));
    ScriptedReply reply = ScriptedReply::Ok(Digits(10));
    reply.honourRange = c.honour;
    cloud.Queue("GET", "/f", reply);
    Easy e(cloud.HttpBase() + "/f");
    e.Set(CURLOPT_RANGE, c.range);
    // libcurl is not told to fail on HTTP errors, so even the 416 counts as a completed transfer
    // and the status needs its own check.
    ASSERT_EQ(e.Perform(), CURLE_OK);
    EXPECT_EQ(e.status, c.status);
    EXPECT_EQ(e.body, c.body);
    if (c.contentRange) {
      EXPECT_NE(e.headers.find(std::string("Content-Range: ") + c.contentRange + "\r\n"), std::string::npos);
    }
  }
}

// Replies that end their connection: a cut body fails the transfer, a body
// without a declared length ends with the connection. Either way at once, not
// at the keep-alive timeout.
TEST_F(FakeCloudTest, ConnectionEndsRightAfterCutOrUnframedBody) {
  ScriptedReply cut = ScriptedReply::Ok(Digits(100));
  // The reply still declares 100 bytes but ends after 40, which is how the client can tell that
  // something is missing.
  cut.cutAfterBytes = 40;
  ScriptedReply unframed = ScriptedReply::Ok(Digits(100));
  // Without a length, the client learns where the body ends only from the closing connection.
  unframed.autoContentLength = false;
  // Defaults rather than queued replies, since each path is requested twice, over HTTP and over
  // HTTPS.
  cloud.SetDefault("GET", "/cut", cut);
  cloud.SetDefault("GET", "/unframed", unframed);
  struct Case {
    const char* path;
    bool cut;
    std::string body;
  } cases[] = {{"/cut", true, Digits(40)}, {"/unframed", false, Digits(100)}};
  for (const std::string& base : {cloud.HttpBase(), cloud.HttpsBase()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(base + c.path);
      Easy e(base + c.path);
      e.Set(CURLOPT_CAINFO, cloud.CaFile().c_str());
      auto start = std::chrono::steady_clock::now();
      CURLcode code = e.Perform();
      if (c.cut) {
        // Which code libcurl reports depends on how it sees the connection end, so both are
        // accepted. The 40 bytes that did arrive must be in the body either way.
        EXPECT_TRUE(code == CURLE_PARTIAL_FILE || code == CURLE_RECV_ERROR) << curl_easy_strerror(code);
      } else {
        EXPECT_EQ(code, CURLE_OK);
      }
      EXPECT_EQ(e.body, c.body);
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
  }
}

// A nonzero result makes libcurl abort the transfer. The test looks at the body collected so far
// instead of libcurl's own counters, which are ignored.
size_t AbortAfter20Bytes(void* body, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::string*>(body)->size() >= 20 ? 1 : 0;
}

TEST_F(FakeCloudTest, SlowBodyArrivesWholeOrCanBeAborted) {
  ScriptedReply slow = ScriptedReply::Ok(Digits(25));
  // 25 bytes in chunks of 10 go out as 10, 10 and 5, so the short last chunk is covered too.
  slow.slowChunkBytes = 10;
  slow.slowPauseMs = 5;
  cloud.Queue("GET", "/slow", slow);
  Easy whole(cloud.HttpBase() + "/slow");
  ASSERT_EQ(whole.Perform(), CURLE_OK);
  EXPECT_EQ(whole.body, Digits(25));

  // Ten seconds of trickle, stopped after the second chunk.
  slow.body = Digits(1000);
  slow.slowPauseMs = 100;
  cloud.Queue("GET", "/slow", slow);
  Easy aborted(cloud.HttpBase() + "/slow");
  // libcurl calls the progress function only when NOPROGRESS is 0.
  aborted.Set(CURLOPT_NOPROGRESS, 0L)
      .Set(CURLOPT_XFERINFOFUNCTION, &AbortAfter20Bytes)
      .Set(CURLOPT_XFERINFODATA, &aborted.body);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(aborted.Perform(), CURLE_ABORTED_BY_CALLBACK);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(FakeCloudTest, ParallelRequestsAreServedAtOnce) {
  // Every reply waits for the gate, so all requests are in flight together.
  std::promise<void> open;
  // Each copy of a shared_future can be waited on, so one promise releases all the handlers at
  // once.
  std::shared_future<void> gate = open.get_future().share();
  cloud.SetHandler("GET", "/gated", [gate](const RecordedRequest&) {
    // The limit lets the handlers return even if the gate stays closed.
    gate.wait_for(std::chrono::seconds(10));
    return ScriptedReply::Ok("done");
  });
  // Each thread writes only its own element and the vector is not resized, so no lock is needed.
  std::vector<CURLcode> codes(12, CURLE_OK);
  std::vector<std::thread> clients;
  for (size_t i = 0; i < codes.size(); ++i) {
    // i is captured by value because the loop changes it while the threads run.
    clients.emplace_back([&, i] {
      Easy e(cloud.HttpBase() + "/gated");
      codes[i] = e.Perform();
    });
  }
  bool allArrived = cloud.WaitForRequests(codes.size(), 10000);
  // Read while the gate is still shut; once it opens, the number falls at any moment.
  int inFlight = cloud.InFlight();
  // The gate is opened and the threads are joined before the first ASSERT. An early return with
  // threads still joinable would end the whole program.
  open.set_value();
  for (auto& t : clients) t.join();
  ASSERT_TRUE(allArrived);
  EXPECT_EQ(inFlight, static_cast<int>(codes.size()));
  for (CURLcode code : codes) EXPECT_EQ(code, CURLE_OK);
  EXPECT_EQ(cloud.MaxInFlight(), static_cast<int>(codes.size()));
  // A client can have its reply a moment before the server counts the request done.
  EXPECT_TRUE(pelk::testing::WaitUntil([&] { return cloud.InFlight() == 0; }, 2000));
  // Clearing the requests also resets the peak. The wait above makes sure none is still in flight
  // when that happens.
  cloud.ClearRequests();
  EXPECT_EQ(cloud.MaxInFlight(), 0);
}

// No fixture here, because the test itself must destroy the cloud while both clients still exist.
TEST(FakeCloudStop, EndsIdleKeepAliveConnectionsAtOnce) {
  auto cloud = std::make_unique<FakeCloud>();
  cloud->SetDefault("GET", "/x", ScriptedReply::Ok("x"));
  // The handles keep their connections open after the transfer.
  Easy plain(cloud->HttpBase() + "/x"), tls(cloud->HttpsBase() + "/x");
  tls.Set(CURLOPT_CAINFO, cloud->CaFile().c_str());
  ASSERT_EQ(plain.Perform(), CURLE_OK);
  ASSERT_EQ(tls.Perform(), CURLE_OK);
  auto start = std::chrono::steady_clock::now();
  // The destructor has to close the idle connections itself; waiting for the clients to hang up
  // would take longer than the limit allows.
  cloud.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(FakeCloudTest, HttpsVerifiesAgainstTheTestCa) {
  cloud.SetHandler("POST", "/echo", [](const RecordedRequest& r) { return ScriptedReply::Ok(r.body); });
  // Large enough to fill the relay's buffers in both directions.
  const std::string big = Digits(3 * 1024 * 1024);
  // Both HTTPS base URLs must match the server's certificate. Without the CA file the handshake
  // fails, so no echo is expected in the last case.
  struct Case {
    std::string base;
    bool trustCa;
    CURLcode code;
  } cases[] = {
      {cloud.HttpsBase(), true, CURLE_OK},
      {cloud.HttpsBaseLocalhost(), true, CURLE_OK},
      {cloud.HttpsBase(), false, CURLE_PEER_FAILED_VERIFICATION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base + (c.trustCa ? " with CA" : " without CA"));
    Easy e(c.base + "/echo");
    // libcurl does not copy the body, so big has to outlive each transfer.
    e.Set(CURLOPT_POSTFIELDS, big.c_str())
        .Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(big.size()));
    if (c.trustCa) e.Set(CURLOPT_CAINFO, cloud.CaFile().c_str());
    EXPECT_EQ(e.Perform(), c.code);
    if (c.code == CURLE_OK) {
      // EXPECT_EQ would print both 3 MiB strings on a mismatch.
      EXPECT_TRUE(e.body == big);
    }
  }
}

// One server serves the whole suite, so files stay in its root from test to test. Tests should use
// different names, as a/b/c.txt and d.txt do.
class FtpServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    server = new FtpServer();
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  static Easy& Login(Easy& e) {
    return e.Set(CURLOPT_USERNAME, server->User().c_str()).Set(CURLOPT_PASSWORD, server->Password().c_str());
  }
  // A missing file reads as an empty string, so compare the result with content that is not empty.
  static std::string ReadRoot(const std::string& relative) {
    std::ifstream in(server->Root() + "/" + relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static FtpServer* server;
};
FtpServer* FtpServerTest::server = nullptr;

// Hands out the front of the string and erases it, so the source is used up. With 16 bytes and a
// large buffer, the first call returns 16 and the next 0, which tells libcurl that the upload is
// complete.
size_t ReadFrom(char* buffer, size_t size, size_t count, void* source) {
  auto* s = static_cast<std::string*>(source);
  size_t n = std::min(size * count, s->size());
  s->copy(buffer, n);
  s->erase(0, n);
  return n;
}

TEST_F(FtpServerTest, UploadCreatesMissingFolders) {
  std::string upload = "uploaded bytes\r\n";
  // Copied first, because the upload empties the original.
  const std::string expected = upload;
  Easy put(server->Url("a/b/c.txt"));
  Login(put)
      .Set(CURLOPT_UPLOAD, 1L)
      .Set(CURLOPT_READFUNCTION, &ReadFrom)
      .Set(CURLOPT_READDATA, &upload)
      .Set(CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR));
  ASSERT_EQ(put.Perform(), CURLE_OK);
  EXPECT_EQ(ReadRoot("a/b/c.txt"), expected);
}

TEST_F(FtpServerTest, DownloadResumesAtOffset) {
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the download starts.
  std::ofstream(server->Root() + "/d.txt", std::ios::binary) << Digits(10);
  struct Case {
    curl_off_t from;
    std::string body;
  } cases[] = {{0, Digits(10)}, {4, "456789"}};
  // Starting at offset 4 skips "0123" and leaves "456789"; offset 0 is an ordinary full download.
  for (const Case& c : cases) {
    Easy get(server->Url("d.txt"));
    Login(get).Set(CURLOPT_RESUME_FROM_LARGE, c.from);
    ASSERT_EQ(get.Perform(), CURLE_OK);
    EXPECT_EQ(get.body, c.body) << "from " << c.from;
  }
}

}  // namespace
}  // namespace pelk::testing
