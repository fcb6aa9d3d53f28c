/*
 * Runs a real HTTP server inside the test process on civetweb, with an optional TLS front before
 * it. civetweb calls OnRequest on a worker thread, where the request is read whole, logged,
 * answered by the route table and sent, after which the connection may be cut. The public methods
 * mostly pass on to the route table and the log in Impl, which the workers share with the test's
 * own thread. The plain server starts first because the front needs its port, and the front is
 * taken down first.
 */
#include "testing/fake_cloud/fake_cloud.h"

#include <arpa/inet.h>
#include <civetweb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "testing/fake_cloud/connection_registry.h"
#include "testing/fake_cloud/multipart.h"
#include "testing/fake_cloud/reply_sender.h"
#include "testing/fake_cloud/request_log.h"
#include "testing/fake_cloud/stop_signal.h"
#include "testing/fake_cloud/temp_folder.h"
#include "testing/fake_cloud/test_ca.h"
#include "testing/fake_cloud/tls_front.h"

namespace pelk::testing {
namespace {

// Enough workers for the parallel-request tests and benchmarks (40+ at once);
// civetweb ties one worker to each open connection.
constexpr const char* kWorkerThreads = "64";
// Long enough that a connection closes only when a test means it to.
constexpr const char* kKeepAliveMs = "5000";

void InitCivetweb() {
  // Several fake clouds may live in one process, one after another or together; the library is
  // initialised for the first alone.
  static std::once_flag once;
  std::call_once(once, [] { mg_init_library(0); });
}

// Opens a connection and closes it at once. The result of connect is ignored, since the arrival
// alone wakes the listener. A host that is not a numeric IPv4 address falls back to loopback.
void PokePort(const std::string& host, int port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  close(fd);
}

RecordedRequest ReadRequest(mg_connection* conn) {
  const mg_request_info* info = mg_get_request_info(conn);
  RecordedRequest request;
  // civetweb may leave these pointers null, and a std::string must not be made from null, so each
  // becomes empty text.
  request.method = info->request_method ? info->request_method : "";
  const char* path = info->local_uri_raw ? info->local_uri_raw : info->request_uri;
  request.path = path ? path : "";
  request.query = info->query_string ? info->query_string : "";
  for (int i = 0; i < info->num_headers; ++i)
    request.headers.emplace_back(info->http_headers[i].name, info->http_headers[i].value);
  // Clients that ask before sending a large body would otherwise wait a second for leave.
  if (auto expect = request.Header("Expect"); expect && EqualNoCase(*expect, "100-continue"))
    mg_printf(conn, "HTTP/1.1 100 Continue\r\n\r\n");
  char buf[16384];
  for (;;) {
    int n = mg_read(conn, buf, sizeof buf);
    // Zero is the end of the body and a negative value a failed read; either way what has arrived
    // so far is kept as the body.
    if (n <= 0) break;
    request.body.append(buf, static_cast<size_t>(n));
  }
  // Fields are filled only when the body parses as multipart; the raw body stays in the request in
  // any case.
  if (auto type = request.Header("Content-Type")) {
    if (auto boundary = FormBoundary(*type)) {
      if (auto fields = ParseMultipart(request.body, *boundary)) request.fields = std::move(*fields);
    }
  }
  return request;
}

}  // namespace

// The server's callbacks hold a plain pointer to this, so it must outlive mg_stop. Members are
// destroyed in reverse order, which keeps folder in place until ca, made from its path, is gone.
struct FakeCloud::Impl {
  TempFolder folder{"pelk-fake-cloud-"};
  std::optional<TestCa> ca;
  RouteTable routes;
  RequestLog log;
  ConnectionRegistry connections;
  StopSignal stop;
  mg_context* server = nullptr;
  int port = 0;
  std::string host;  // where clients reach the plain server
  std::optional<TlsFront> tls;

  static int OnRequest(mg_connection* conn) {
    Impl& self = *static_cast<Impl*>(mg_get_user_data(mg_get_context(conn)));
    // Leaves the count on every way out of this function, the reset included, so a request is in
    // flight until its reply has been sent.
    struct InFlight {
      RequestLog& log;
      explicit InFlight(RequestLog& l) : log(l) { log.Enter(); }
      ~InFlight() { log.Leave(); }
    } inFlight(self.log);
    const mg_request_info* info = mg_get_request_info(conn);
    int fd = self.connections.SocketOf(conn, info->server_port, info->remote_port);
    RecordedRequest request = ReadRequest(conn);
    self.log.Add(request);
    ScriptedReply reply;
    try {
      reply = self.routes.Answer(request);
    } catch (const std::exception& e) {
      // A throwing test handler must not unwind into civetweb's C code.
      reply = ScriptedReply::Status(500, e.what());
    } catch (...) {
      reply = ScriptedReply::Status(500, "route handler failed");
    }
    // Without a known socket there is nothing to reset, and the reply is sent in the ordinary way
    // instead.
    if (reply.resetConnection && fd >= 0) {
      // Disconnecting a connected TCP socket aborts it with a reset.
      sockaddr none{};
      none.sa_family = AF_UNSPEC;
      connect(fd, &none, sizeof none);
      return 1;
    }
    // civetweb would keep the connection for the next request.
    if (SendReply(conn, request, reply, self.stop) && fd >= 0) shutdown(fd, SHUT_RDWR);
    // A nonzero result tells civetweb the request has been dealt with; 0 would make it answer by
    // itself. So 404 is returned as 404, while a scripted status of 0 or 1000 becomes 1.
    return reply.status > 0 && reply.status < 1000 ? reply.status : 1;
  }

  // Takes the closing connection out of the registry, so that ShutdownAll does not act on a socket
  // number the system may since have given to something else.
  static void OnClose(const mg_connection* conn) {
    static_cast<Impl*>(mg_get_user_data(mg_get_context(conn)))->connections.Forget(conn);
  }

  // civetweb's own diagnostics are of no use to a test; failures show in replies.
  static int Quiet(const mg_connection*, const char*) { return 1; }
};

FakeCloud::FakeCloud() : FakeCloud(FakeCloudOptions{}) {}

FakeCloud::FakeCloud(const FakeCloudOptions& options) : impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  // A server on every address is still reached through loopback.
  d.host = options.bindAddress == "0.0.0.0" ? "127.0.0.1" : options.bindAddress;
  if (options.tls) d.ca.emplace(d.folder.Path());
  // Port 0 lets the system choose a free port, which is why the real number is read back from the
  // server below.
  const std::string listen = options.bindAddress + ":" + std::to_string(options.port);
  InitCivetweb();
  mg_callbacks callbacks{};
  callbacks.begin_request = &Impl::OnRequest;
  callbacks.log_message = &Impl::Quiet;
  callbacks.connection_close = &Impl::OnClose;
  const char* settings[] = {"listening_ports",       listen.c_str(),      "num_threads",
                            kWorkerThreads,          "enable_keep_alive", "yes",
                            "keep_alive_timeout_ms", kKeepAliveMs,        nullptr};
  d.server = mg_start(&callbacks, &d, settings);
  if (!d.server) throw std::runtime_error("fake cloud: the HTTP server did not start");
  mg_server_port ports[2] = {};
  if (mg_get_server_ports(d.server, 2, ports) < 1 || ports[0].port <= 0) {
    mg_stop(d.server);
    throw std::runtime_error("fake cloud: no listening port");
  }
  d.port = ports[0].port;
  if (!d.ca) return;
  try {
    d.tls.emplace(*d.ca, d.port);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the server has to be stopped here,
    // before Impl is freed under its workers.
    mg_stop(d.server);
    throw;
  }
}

FakeCloud::~FakeCloud() {
  Impl& d = *impl_;
  // Raised first so that replies watching the signal can end; the front goes next, while the
  // server behind it still runs.
  d.stop.Raise();
  d.tls.reset();
  // civetweb's listener notices the stop only when its poll (2 s) ends, and
  // a worker only when its client closes or the keep-alive time runs out:
  // connecting wakes the listener, shutting the connections down the workers.
  std::atomic<bool> stopped{false};
  std::thread waker([&] {
    // Repeated until mg_stop returns, because a connection accepted just after one round would be
    // missed by it.
    while (!stopped) {
      d.connections.ShutdownAll();
      PokePort(d.host, d.port);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  // Blocks until civetweb's threads have ended, so the waker has to run beside it and is told to
  // finish only afterwards.
  mg_stop(d.server);
  stopped = true;
  waker.join();
}

std::string FakeCloud::HttpBase() const {
  return "http://" + impl_->host + ":" + std::to_string(impl_->port);
}
std::string FakeCloud::HttpsBase() const {
  return impl_->tls ? "https://127.0.0.1:" + std::to_string(impl_->tls->Port()) : std::string();
}
// The same port as HttpsBase but reached by name, so a client checks the certificate against a
// host name rather than an address. Both are empty without TLS.
std::string FakeCloud::HttpsBaseLocalhost() const {
  return impl_->tls ? "https://localhost:" + std::to_string(impl_->tls->Port()) : std::string();
}
std::string FakeCloud::CaFile() const { return impl_->ca ? impl_->ca->CaFile() : std::string(); }

void FakeCloud::Queue(const std::string& method, const std::string& path, ScriptedReply reply) {
  impl_->routes.Queue(method, path, std::move(reply));
}
void FakeCloud::SetDefault(const std::string& method, const std::string& path, ScriptedReply reply) {
  impl_->routes.SetDefault(method, path, std::move(reply));
}
void FakeCloud::SetHandler(const std::string& method, const std::string& path, RouteHandler handler) {
  impl_->routes.SetHandler(method, path, std::move(handler));
}
void FakeCloud::ClearRoutes() { impl_->routes.Clear(); }

std::vector<std::string> FakeCloud::Unrouted() const { return impl_->routes.Unrouted(); }

void FakeCloud::OnUnrouted(std::function<void(const std::string&)> listener) {
  impl_->routes.OnUnrouted(std::move(listener));
}

std::vector<RecordedRequest> FakeCloud::Requests() const { return impl_->log.All(); }
std::size_t FakeCloud::RequestCount() const { return impl_->log.Count(); }
// A request is logged once it is read and before its handler runs, so this wait can end while the
// reply is still to come.
bool FakeCloud::WaitForRequests(std::size_t n, int ms) const { return impl_->log.WaitFor(n, ms); }
void FakeCloud::ClearRequests() { impl_->log.Clear(); }
int FakeCloud::InFlight() const { return impl_->log.InFlight(); }
int FakeCloud::MaxInFlight() const { return impl_->log.MaxInFlight(); }

}  // namespace pelk::testing
