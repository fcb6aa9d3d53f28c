// An HTTP and HTTPS server on loopback that answers with scripted replies and
// records every request, standing in for the cloud service in tests.
//
//   FakeCloud cloud;
//   cloud.Queue("GET", "/files/a.png", ScriptedReply::Ok("bytes", "image/png"));
//   ... client fetches cloud.HttpBase() + "/files/a.png" ...
//   ASSERT_TRUE(cloud.WaitForRequests(1, 2000));
//   EXPECT_EQ(cloud.Requests()[0].query, "v=2");
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testing/fake_cloud/recorded_request.h"
#include "testing/fake_cloud/route_table.h"
#include "testing/fake_cloud/scripted_reply.h"

namespace pelk::testing {

// Where the plain server listens, and whether the HTTPS front runs beside it.
struct FakeCloudOptions {
  std::string bindAddress = "127.0.0.1";  // an IPv4 address
  int port = 0;                           // 0: any free port
  bool tls = true;
};

class FakeCloud {
 public:
  // Starts the plain server and its HTTPS front on ephemeral loopback ports,
  // with a fresh test CA in a private temp folder. Throws std::runtime_error
  // when a server cannot start.
  FakeCloud();
  // The same on the given address and port; without tls no CA is made and
  // the HTTPS members below answer "".
  explicit FakeCloud(const FakeCloudOptions& options);
  // Stops both servers (replies still waiting or trickling end early) and
  // removes the temp folder.
  ~FakeCloud();
  FakeCloud(const FakeCloud&) = delete;
  FakeCloud& operator=(const FakeCloud&) = delete;

  std::string HttpBase() const;  // "http://127.0.0.1:<port>" (or the bound address)
  int Port() const;
  std::string HttpsBase() const;           // "https://127.0.0.1:<tls port>"
  std::string HttpsBaseLocalhost() const;  // "https://localhost:<tls port>"
  // The CA certificate (PEM) that HTTPS clients must trust.
  std::string CaFile() const;

  // Routes are (method, path), path without the query and URL-decoded.
  // Queued replies serve first, in order; then the handler; then the default
  // (404 with an empty body until set).
  void Queue(const std::string& method, const std::string& path, ScriptedReply reply);
  void SetDefault(const std::string& method, const std::string& path, ScriptedReply reply);
  void SetHandler(const std::string& method, const std::string& path, RouteHandler handler);
  void ClearRoutes();
  // Requests no route answers (each got 404), as "METHOD path"; the listener hears each as it comes.
  std::vector<std::string> Unrouted() const;
  void OnUnrouted(std::function<void(const std::string&)> listener);

  // Requests in arrival order (recorded once their body is read, before the reply).
  std::vector<RecordedRequest> Requests() const;
  std::size_t RequestCount() const;
  bool WaitForRequests(std::size_t n, int ms) const;
  // Also resets MaxInFlight to the number in flight now.
  void ClearRequests();
  // Requests being served right now, and the most served at once.
  int InFlight() const;
  int MaxInFlight() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pelk::testing
