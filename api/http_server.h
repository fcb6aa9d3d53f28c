// The thin wrapper around the embedded HTTP server: fixed options (no
// keep-alive, max_request_size 1638400, no document root, the connection and
// time-out limits below), every request claimed by the handler, HTTP errors
// claimed (the library's own error pages never go out: a refused request gets
// its status with the API's envelope), the
// library's log messages sent to the program log, and "mg_access.log" written
// here with secrets masked.
#pragma once

#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct mg_connection;
struct mg_context;
struct mg_request_info;
class CApiRequestRunner;

// The library holds one thread per connection from its accept until the
// reply, idle or not; handlers run on CApiHttpServer::kRunners threads of our
// own. So idle connections (a slow or hostile client) cannot hold every thread
// while tablets wait, the library gets many more threads than requests ever
// run at once, and a connection that has not sent a whole request head within
// the request time-out is closed (the same bound holds for each body read and
// each reply write).
struct ApiServerLimits {
  int connections = 400;
  int requestTimeoutMs = 5000;
};

// The line with the values of "pwd" and "access_token" replaced by "***".
std::string ApiMaskSecrets(std::string_view line);

class CApiHttpServer {
 public:
  using Handler = std::function<void(mg_connection*, const mg_request_info*)>;

  explicit CApiHttpServer(ApiServerLimits limits = ApiServerLimits());
  ~CApiHttpServer();
  CApiHttpServer(const CApiHttpServer&) = delete;
  CApiHttpServer& operator=(const CApiHttpServer&) = delete;

  // Starts listening on "ip:port" with both log files in folder; false when
  // the server could not start (the library has logged why).
  bool Start(const std::string& listen, const std::string& folder, Handler handler);
  // Turns new requests away unanswered, waits until every request in progress
  // has been answered whole (the library cuts writes once it is told to stop),
  // then stops the library and releases the server.
  void Stop();
  bool IsRunning() const { return m_pContext != nullptr; }

  static constexpr int kRunners = 10;  // requests handled at once
  static const char* const kMaxRequestSize;

 private:
  static int OnBeginRequest(mg_connection* conn);
  static int OnHttpError(mg_connection* conn, int status, const char* message);
  static int OnLogMessage(const mg_connection* conn, const char* message);
  static int OnLogAccess(const mg_connection* conn, const char* message);
  void WriteAccess(const char* message);

  const ApiServerLimits m_limits;
  mg_context* m_pContext = nullptr;
  Handler m_handler;
  std::unique_ptr<CApiRequestRunner> m_pRunner;
  std::mutex m_flightMutex;
  std::condition_variable m_flightDone;
  int m_nInFlight = 0;
  bool m_bDraining = false;
  std::mutex m_logMutex;
  FILE* m_pAccessLog = nullptr;
  bool m_bLibrary = false;
};
