/*
 * Runs the API server on a loopback port over a test database, talks to it through libcurl or a
 * raw socket, and seeds the rows a suite reads. Start picks the port, hands it to the data
 * environment as configuration text and only then brings up the manager; Call uses the same port,
 * and Login goes through Call. ApiTest keeps one environment per suite behind a static pointer, so
 * the tests of a suite share its rows, its tokens and the clock offset.
 */
#include "api/tests/api_test_env.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <json/reader.h>

#include "data/records/user.h"

namespace pelk::apitest {

namespace {

// Serves for both the body and the header lines. libcurl takes a return value other than the size
// it offered as a write error and aborts the transfer.
size_t Append(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

// Start holds one as a function static, so the global setup runs once, before the first easy
// handle, however many environments are started.
struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

sockaddr_in Loopback(int port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return addr;
}

}  // namespace

// Binding to port 0 lets the kernel choose a free port, and getsockname reads the choice back. The
// socket is closed before returning so that the server can bind the number itself.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr = Loopback(0);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  socklen_t len = sizeof(addr);
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

std::string RawExchange(int port, const std::string& bytes) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr = Loopback(port);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
    close(fd);
    return "<no connection>";
  }
  // Bounds each recv at 10 seconds: a peer that stays silent ends the read loop, and what came so
  // far is returned.
  timeval timeout{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
  for (size_t sent = 0; sent < bytes.size();) {
    // With MSG_NOSIGNAL a connection the peer has closed gives an error here instead of a SIGPIPE
    // that would end the test program.
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;  // the server may close on an oversized request
    sent += static_cast<size_t>(n);
  }
  // Closes only the sending side: the server sees the end of the input while its reply can still
  // be read.
  shutdown(fd, SHUT_WR);
  std::string reply;
  char buf[4096];
  for (;;) {
    const ssize_t n = recv(fd, buf, sizeof(buf), 0);
    if (n <= 0) break;
    reply.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  return reply;
}

ApiEnv::~ApiEnv() { Stop(); }

// The order matters: the port goes into the text data_.Open receives, and the routes and limits
// are set before Initialize. When the database fails to open, no manager exists, and Stop then
// does nothing.
DWORD ApiEnv::Start(pelk::datatest::Backend backend, const API_ROUTE* routes) {
  static CurlGlobal curl;
  port_ = FreePort();
  const DWORD opened = data_.Open(backend, "[pelkapi]\nip=127.0.0.1\nport=" + std::to_string(port_) + "\n");
  if (opened != 0) return opened;
  manager_ = std::make_unique<CWebserverManager>();
  if (routes) manager_->SetRouteTable(routes);
  manager_->SetServerLimits(limits_);
  const DWORD ret = manager_->Initialize();
  manager_->Startup();
  return ret;
}

// Returns early without a manager, so the destructor may follow an explicit Stop.
void ApiEnv::Stop() {
  if (!manager_) return;
  manager_->Shutdown();
  manager_->Cleanup();
  manager_.reset();
}

Reply ApiEnv::Call(const std::string& pathAndQuery, const Request& request) {
  Reply reply;
  CURL* curl = curl_easy_init();
  const std::string url = "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Keeps libcurl from folding "/../" and "/./" in the path, so the server gets the path as the
  // test wrote it.
  curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // sendBody lets a test send an explicitly empty body. libcurl does not copy POSTFIELDS, so
  // request.body has to stay alive until the transfer is done, which the reference parameter
  // ensures.
  if (request.sendBody || !request.body.empty()) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }
  curl_slist* headers = nullptr;
  for (const auto& h : request.headers) headers = curl_slist_append(headers, h.c_str());
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Append);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply.head);
  reply.curlCode = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  Json::CharReaderBuilder builder;
  std::string errors;
  std::istringstream in(reply.body);
  // A body that does not parse is reset to null, so ErrCode gives -1 instead of reading a
  // half-built value.
  if (!Json::parseFromStream(builder, in, &reply.json, &errors)) reply.json = Json::Value();
  return reply;
}

// The name and password go into the query as they are, so they must be text that needs no URL
// escaping.
std::string ApiEnv::Login(const std::string& user, const std::string& pwd) {
  const Reply r = Call("/auth?user=" + user + "&pwd=" + pwd);
  return r.ErrCode() == 0 ? r.json["access_token"].asString() : std::string();
}

void ApiEnv::AddUser(LPCWSTR username, LPCWSTR number, LPCWSTR password, LPCWSTR firstName,
                     LPCWSTR cloudToken) {
  CUser user;
  user.uBusinessId = 1;
  user.CreateGuid();
  user.uUsername = username;
  user.uEmployeeNumber = number;
  user.uFirstName = firstName;
  user.uAccessToken = cloudToken;
  user.SetPassword(password);
  user.m_ullMask = UserCol::kAll & ~UserCol::id;
  ASSERT_EQ(0u, data_.Data().AddUser(user));
}

std::string ApiEnv::ReadFolderFile(const std::string& name) const {
  std::ifstream in(data_.Folder().NativePath(name), std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

}  // namespace pelk::apitest

#include "api/tests/test_routes.h"
#include "data/records/all_records.h"

namespace pelk::apitest {

ApiEnv* ApiTest::env_ = nullptr;
std::atomic<long long> ApiTest::s_offset{0};

void ApiTest::SetUpTestSuite() {
  env_ = new ApiEnv();
  ASSERT_EQ(0u, env_->Start(pelk::datatest::kSqlite, TestRoutes()));
  // The token clock is the steady clock plus s_offset: AdvanceClock(60s) makes tokens a minute
  // older without waiting. The offset is atomic because server threads may read it while a test
  // changes it.
  env_->Manager().GetTokens().SetClock(
      [] { return std::chrono::steady_clock::now() + std::chrono::seconds(s_offset.load()); });
  SeedRecords(*env_);
}

void ApiTest::TearDownTestSuite() {
  delete env_;
  env_ = nullptr;
}

void SeedRecords(ApiEnv& env) {
  CDataManager& data = env.Data().Data();
  for (int i = 1; i <= 12; ++i) {
    CStation station;
    station.InitStation(1);
    station.sName.Format(L"站点%d", i);
    station.sCity = L"杭州";
    ASSERT_EQ(0u, data.AddStation(station));
  }
  for (int i = 1; i <= 3; ++i) {
    CCashier cashier;
    cashier.InitCashier(1, 1);
    cashier.cName.Format(L"cashier%d", i);
    cashier.cPassword = L"CASHIERSECRET";
    ASSERT_EQ(0u, data.AddCashier(cashier));
  }
  for (int i = 1; i <= 2; ++i) {
    CBusiness business;
    business.bGuid.Format(L"B-%d", i);
    business.bName.Format(L"shop%d", i);
    business.m_ullMask = BusinessCol::kAll & ~BusinessCol::id;
    ASSERT_EQ(0u, data.AddBusiness(business));
  }
  env.AddUser(L"clerk", L"E001", L"hunter2", L"小王", L"CLOUDTOKEN0123456789");
  env.AddUser(L"cook", L"E002", L"other-secret", L"Cook", L"CLOUDTOKEN-COOK");
  CCustomer member;
  member.bcBusinessId = 1;
  member.CreateGuid();
  member.CreateNumber();
  member.bcDisplay = L"会员";
  member.bcPoint = -1;
  member.bcAmount = -1;
  member.bcMobile = L"13800000000";
  // The low 35 bits without bit 0 leave bits 1 to 34 set.
  member.m_ullMask = ((1ULL << 35) - 1) & ~1ULL;
  ASSERT_EQ(0u, data.AddCustomer(member));
  CCustomer plain;
  plain.bcBusinessId = 1;
  plain.CreateGuid();
  plain.bcPoint = 7;
  plain.m_ullMask = ((1ULL << 35) - 1) & ~1ULL;
  ASSERT_EQ(0u, data.AddCustomer(plain));
}

}  // namespace pelk::apitest
