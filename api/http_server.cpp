/*
 * Runs the API's HTTP server on CivetWeb and keeps its access log. Start sets up the log, the
 * request runner and the library. The library's worker threads then enter through the static
 * callbacks, which find the object by the user data, and requests go to the handler through the
 * runner. Stop takes it all down in a fixed order, after waiting for requests under way. One mutex
 * guards the drain flag and the request count, another the access log.
 */
#include "api/http_server.h"

#include <civetweb.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "api/reply_codes.h"
#include "api/reply_writer.h"
#include "api/request_runner.h"
#include "api/uri_text.h"
#include "foundation/framework/log_manager.h"
#include "foundation/helpers/secret_mask.h"
#include "platform/win/codepage.h"

const char* const CApiHttpServer::kMaxRequestSize = "1638400";

namespace {

constexpr const char* kSecretNames[] = {"pwd", "access_token"};

// The routes read a query's names percent-decoded, so "p%77d=" names the
// password too: such a name is written decoded, and its value then masked.
void DecodeSecretNames(std::string& line) {
  for (size_t at = 0; at < line.size(); ++at) {
    // A name is looked for only at the start of the line or behind a character that
    // StartsParamName accepts, not in the middle of a word.
    if (at > 0 && !pelk_detail::StartsParamName(line[at - 1])) continue;
    size_t end = at;
    while (end < line.size() && line[end] != '=' && !pelk_detail::EndsParamValue(line[end])) ++end;
    if (end == line.size() || line[end] != '=') continue;
    const std::string_view name(line.data() + at, end - at);
    // A name without "%" is already in plain form, and the masking finds it as it is.
    if (name.find('%') == std::string_view::npos) continue;
    bool hasNul = false;
    const std::string decoded = ApiDecodeUriPath(std::string(name).c_str(), hasNul);
    // Only a secret's name is rewritten; other names stay in the log as they were sent. The line
    // shrinks in place, for "p%77d" from 5 characters to 3, which is why the loop reads its size
    // afresh.
    for (const char* secret : kSecretNames)
      if (decoded == secret) line.replace(at, name.size(), decoded);
  }
}

}  // namespace

std::string ApiMaskSecrets(std::string_view line) {
  std::string out(line);
  // Must come before the masking, which is given only the plain names.
  DecodeSecretNames(out);
  PelkMaskParamValues(out, {kSecretNames[0], kSecretNames[1]}, true);
  return out;
}

CApiHttpServer::CApiHttpServer(ApiServerLimits limits) : m_limits(limits) {}
CApiHttpServer::~CApiHttpServer() { Stop(); }

bool CApiHttpServer::Start(const std::string& listen, const std::string& folder, Handler handler) {
  // A repeated Start first shuts down the running server, so that its runner and log file are not
  // replaced under working threads.
  Stop();
  m_handler = std::move(handler);
  const std::string errorLog = folder + "/mg_error.log";
  const std::string accessLog = folder + "/mg_access.log";
  // Appends to an existing log; a new file can be read and written by its owner only.
  const int fd = open(accessLog.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  m_pAccessLog = fd >= 0 ? fdopen(fd, "a") : nullptr;
  // If fdopen fails, the descriptor is still ours to close. The server starts even without an
  // access log, and WriteAccess then drops its lines.
  if (!m_pAccessLog && fd >= 0) close(fd);

  const std::string threads = std::to_string(m_limits.connections);
  const std::string requestTimeout = std::to_string(m_limits.requestTimeoutMs);
  // Pairs of name and value, ended by the null. The strings behind the pointers are locals of this
  // method and have to last until mg_start returns.
  const char* options[] = {"listening_ports",
                           listen.c_str(),
                           "num_threads",
                           threads.c_str(),
                           "request_timeout_ms",
                           requestTimeout.c_str(),
                           "enable_keep_alive",
                           "no",
                           "max_request_size",
                           kMaxRequestSize,
                           "decode_url",
                           "no",
                           "error_log_file",
                           errorLog.c_str(),
                           nullptr};
  mg_callbacks callbacks;
  std::memset(&callbacks, 0, sizeof(callbacks));
  callbacks.begin_request = &CApiHttpServer::OnBeginRequest;
  callbacks.http_error = &CApiHttpServer::OnHttpError;
  callbacks.log_message = &CApiHttpServer::OnLogMessage;
  callbacks.log_access = &CApiHttpServer::OnLogAccess;

  // The runner and the cleared drain flag must be in place before mg_start, since a worker thread
  // can bring in a request before that call returns.
  m_pRunner = std::make_unique<CApiRequestRunner>(kRunners);
  {
    std::lock_guard<std::mutex> lock(m_flightMutex);
    m_bDraining = false;
  }
  mg_init_library(0);
  // Remembered separately from the context, so that Stop also pairs mg_exit_library with this call
  // when mg_start fails.
  m_bLibrary = true;
  // The object passed here comes back as user_data in the request info, from which the callbacks
  // find it.
  m_pContext = mg_start(&callbacks, this, options);
  // Undoes the steps above. With no context there is nothing to drain, so Stop does not wait.
  if (!m_pContext) Stop();
  return m_pContext != nullptr;
}

void CApiHttpServer::Stop() {
  if (m_pContext) {
    {
      std::unique_lock<std::mutex> lock(m_flightMutex);
      m_bDraining = true;
      // Waits at most 30 seconds, then goes on even with requests still running. The flag is set
      // under the same mutex, so no further request is counted meanwhile.
      m_flightDone.wait_for(lock, std::chrono::seconds(30), [this] { return m_nInFlight == 0; });
    }
    mg_stop(m_pContext);  // returns once the master and worker threads have ended
    m_pContext = nullptr;
  }
  // Only after mg_stop, because the worker threads use the runner until they end.
  m_pRunner.reset();
  if (m_bLibrary) {
    mg_exit_library();
    m_bLibrary = false;
  }
  // Taken only now: held across mg_stop, it would block a worker in WriteAccess, and mg_stop would
  // wait for that worker without end.
  std::lock_guard<std::mutex> lock(m_logMutex);
  if (m_pAccessLog) {
    fclose(m_pAccessLog);
    m_pAccessLog = nullptr;
  }
}

int CApiHttpServer::OnBeginRequest(mg_connection* conn) {
  const mg_request_info* info = mg_get_request_info(conn);
  auto* self = info ? static_cast<CApiHttpServer*>(info->user_data) : nullptr;
  // To CivetWeb a result above 0 means that the request has been dealt with, so it does not try to
  // serve it itself.
  if (!self || !self->m_handler || !self->m_pRunner) return 200;
  {
    std::lock_guard<std::mutex> lock(self->m_flightMutex);
    // Testing the flag and raising the count under one lock keeps a request from slipping in after
    // Stop has seen a count of 0.
    if (self->m_bDraining) return 200;  // stopping: closed unanswered rather than cut
    ++self->m_nInFlight;
  }
  const std::function<void()> job = [self, conn, info] { self->m_handler(conn, info); };
  self->m_pRunner->Run(job);
  {
    std::lock_guard<std::mutex> lock(self->m_flightMutex);
    --self->m_nInFlight;
  }
  // Stop tests the count again when woken. It still has to wait in mg_stop for this thread, so the
  // object is alive here.
  self->m_flightDone.notify_all();
  return 200;  // claimed; the number is what the access log shows
}

int CApiHttpServer::OnHttpError(mg_connection* conn, int status, const char*) {
  // Claimed: the library's own error page never goes out. A request it
  // refuses (raw non-ASCII bytes in the request line, a head over the bound or
  // not whole within the time-out, an unknown HTTP version) is answered with
  // that status and the API's envelope: a tablet is never left without one.
  ApiSendRefusal(conn, status, API_ERR_INVALID_PARAM, API_MSG_BAD_REQUEST);
  return 0;
}

int CApiHttpServer::OnLogMessage(const mg_connection*, const char* message) {
  const std::wstring text = win::FromUtf8(ApiMaskSecrets(message ? message : ""));
  __LogOutputA('i', L"CWebserverManager", nullptr, "CWebserverManager::MgCallBack", __LINE__,
               L"MG_EVENT_LOG:\t%s", text.c_str());
  // Nonzero tells CivetWeb that the message was handled, so it does not write it to its own error
  // log as well.
  return 1;
}

int CApiHttpServer::OnLogAccess(const mg_connection* conn, const char* message) {
  const mg_request_info* info = conn ? mg_get_request_info(conn) : nullptr;
  auto* self = info ? static_cast<CApiHttpServer*>(info->user_data) : nullptr;
  if (self && message) self->WriteAccess(message);
  return 1;
}

void CApiHttpServer::WriteAccess(const char* message) {
  // Masked before the lock is taken, so that other threads wait only for the writing itself.
  const std::string line = ApiMaskSecrets(message);
  std::lock_guard<std::mutex> lock(m_logMutex);
  // Null when the file could not be opened or Stop has already closed it.
  if (!m_pAccessLog) return;
  std::fputs(line.c_str(), m_pAccessLog);
  std::fputc('\n', m_pAccessLog);
  // Flushed line by line, so that an entry does not sit in the buffer if the process ends
  // abruptly.
  std::fflush(m_pAccessLog);
}
