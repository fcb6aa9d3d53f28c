/*
 * Reads the listen address, starts the embedded HTTP server at once or later on a thread of its
 * own, and answers requests through the route table. Initialize sets address and folder before
 * StartServer uses them; the server then calls DoHttpRequest, which decodes the path, finds the
 * row and lets the route reply. m_startMutex guards the handover of the server and the start flags
 * between StartServer, WaitServing and Cleanup.
 */
#include "api/webserver_manager.h"

#include <civetweb.h>

#include <chrono>
#include <cstring>
#include <exception>

#include "api/api_log.h"
#include "api/http_server.h"
#include "api/reply_codes.h"
#include "api/reply_writer.h"
#include "api/route_serving.h"
#include "api/uri_text.h"
#include "foundation/framework/config_manager.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"

namespace {

std::atomic<CWebserverManager*> g_instance{nullptr};

constexpr wchar_t kClass[] = L"CWebserverManager";

}  // namespace

IMPLEMENT_DYNCREATE(CWebserverManager, CManager)

CWebserverManager::CWebserverManager() {
  InitializeCriticalSection(&m_csSingleton);
  g_instance.store(this);
}

CWebserverManager::~CWebserverManager() {
  // Destroying a joinable std::thread ends the process, and the start thread uses the members, so
  // it ends first even if Cleanup never ran.
  if (m_starter.joinable()) m_starter.join();
  // Released by hand because m_pServer is declared before the members its request callback uses
  // and would otherwise be destroyed after them.
  m_pServer.reset();
  m_licensers.Clear();  // the listeners stay their registrants'
  DeleteCriticalSection(&m_csSingleton);
  CWebserverManager* self = this;
  // Clears the pointer only while it still names this object: if A and then B were built,
  // destroying A leaves B in place.
  g_instance.compare_exchange_strong(self, nullptr);
}

CWebserverManager* CWebserverManager::GetInstance() { return g_instance.load(); }

DWORD CWebserverManager::Initialize() {
  CManager::Initialize();
  CString ip = L"127.0.0.1";
  int port = 15566;
  if (CConfigManager* config = CConfigManager::GetInstance()) {
    ip = config->GetStr(INI_PELKAPI_IP);
    port = config->GetInt(INI_PELKAPI_PORT);
  }
  if (ip.IsEmpty()) ip = L"127.0.0.1";
  CString where;
  where.Format(L"%s:%d", ip.GetString(), port);
  m_listen = win::ToUtf8(where.GetString());
  m_folder = win::ToUtf8(win::GetProgramFolder());
  if (!m_bDeferred) StartServer();
  return 0;  // a server that could not start does not stop the cashier
}

void CWebserverManager::StartServer() {
  // Started in a local and without the lock, so WaitServing can time out while Start runs.
  // Requests may arrive before m_bServing is set.
  auto server = std::make_unique<CApiHttpServer>(m_limits);
  const bool started =
      server->Start(m_listen, m_folder,
                    [this](mg_connection* conn, const mg_request_info* info) { DoHttpRequest(conn, info); });
  if (!started)
    PELK_API_LOG('e', kClass, "CWebserverManager::Initialize", L"mg_start fail at %s",
                 win::FromUtf8(m_listen).c_str());
  std::lock_guard<std::mutex> lock(m_startMutex);
  if (started) m_pServer = std::move(server);
  m_bServing = started;
  // Set after a failed start too, so waiters wake at once; set under the mutex so that no wake-up
  // is missed.
  m_bStartEnded = true;
  m_started.notify_all();
}

void CWebserverManager::ServeInBackground() {
  // joinable stays true after the thread has finished, until Cleanup joins it, so a second call
  // starts nothing. An empty address means no Initialize since construction or the last Cleanup.
  if (!m_bDeferred || m_listen.empty() || m_starter.joinable()) return;
  m_starter = std::thread([this] { StartServer(); });
}

BOOL CWebserverManager::WaitServing(DWORD ms) {
  std::unique_lock<std::mutex> lock(m_startMutex);
  // The predicate covers a start that ended before the wait. With no start begun, this waits the
  // full ms and the answer is FALSE.
  m_started.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_bStartEnded; });
  return m_bServing.load();
}

DWORD CWebserverManager::Startup() {
  m_licensers.DestroyAll();
  return CManager::Startup();
}

void CWebserverManager::Cleanup() {
  // Joined before m_startMutex is taken, since StartServer needs that mutex to finish; the other
  // order could deadlock.
  if (m_starter.joinable()) m_starter.join();
  m_listen.clear();  // no start after this one until Initialize again
  std::unique_ptr<CApiHttpServer> server;
  {
    std::lock_guard<std::mutex> lock(m_startMutex);
    server = std::move(m_pServer);
    m_bServing = false;
    m_bStartEnded = false;
  }
  if (server) {
    // Runs outside the lock, so a long stop does not block WaitServing.
    server->Stop();
    server.reset();
    PELK_API_LOG('i', kClass, "CWebserverManager::Cleanup", L"mg_stop done");
  }
  CManager::Cleanup();
}

void CWebserverManager::EnterSingletonAction() { EnterCriticalSection(&m_csSingleton); }
void CWebserverManager::LeaveSingletonAction() { LeaveCriticalSection(&m_csSingleton); }

unsigned long CWebserverManager::RegisterEventLicenser(CApiEventLicenser* listener) {
  return m_licensers.Register(listener);
}
void CWebserverManager::UnregisterEventLicenser(unsigned long id) { m_licensers.Unregister(id); }
void CWebserverManager::FireOnOrderChanged(UINT oid) { m_licensers.FireOrderChanged(oid); }
void CWebserverManager::FireOnRoomChanged(UINT rid) { m_licensers.FireRoomChanged(rid); }

const char* CWebserverManager::MakeJsonResponse(int code, LPCWSTR msg, std::string& out) {
  // The pointer returned is into out and lasts only while out is alive and unchanged; a failed
  // envelope gives an empty string, not null.
  out = ApiMakeEnvelope(code, msg);
  if (out.empty())
    PELK_API_LOG_STATIC('e', kClass, "CWebserverManager::MakeJsonResponse", L"fail write resposne,msg=%s",
                        msg ? msg : L"");
  return out.c_str();
}

BOOL CWebserverManager::SendResponseA(mg_connection* conn, const char* body) {
  ApiWriteReply(conn, body, body ? std::strlen(body) : 0);
  return TRUE;
}

BOOL CWebserverManager::SendResponse(mg_connection* conn, LPCWSTR body) {
  return SendResponseA(conn, win::ToUtf8(body ? body : L"").c_str());
}

BOOL CWebserverManager::SendJsonResponse(mg_connection* conn, int code, LPCWSTR msg) {
  std::string out;
  return SendResponseA(conn, MakeJsonResponse(code, msg, out));
}

BOOL CWebserverManager::SendResponseInvalidParameter(mg_connection* conn, LPCWSTR msg) {
  return SendJsonResponse(conn, API_ERR_INVALID_PARAM, msg);
}

BOOL CWebserverManager::SendResponseSystemError(mg_connection* conn) {
  return SendJsonResponse(conn, API_ERR_SYSTEM, API_MSG_SYSTEM_ERROR);
}

BOOL CWebserverManager::SendResponseNotSupport(mg_connection* conn) {
  return SendJsonResponse(conn, API_ERR_NOT_SUPPORT, API_MSG_NOT_SUPPORT);
}

void* CWebserverManager::DoHttpRequest(mg_connection* conn, const mg_request_info* info) {
  // Forgets an earlier request's reply, so the catch blocks below judge this request alone.
  ApiResetReplySent();
  // The server leaves the path encoded (decode_url no): decoded here, so an
  // encoded NUL cannot cut "/auth%00.png" down to "/auth". "." and ".." stay
  // as sent, so "/x/../auth" names no route either.
  const char* raw = info ? info->local_uri_raw : nullptr;
  if (!raw) {
    PELK_API_LOG('e', kClass, "CWebserverManager::DoHttpRequest", L"uri is NULL");
    return this;
  }
  bool hasNul = false;
  const std::wstring uri = win::FromAnsi(ApiDecodeUriPath(raw, hasNul));
  PELK_API_LOG('i', kClass, "CWebserverManager::DoHttpRequest", L"request uri=%s", uri.c_str());
  try {
    // A path with an encoded NUL skips the lookup, as c_str() would end at the NUL, and gets the
    // not-supported reply.
    const API_ROUTE* row = hasNul ? nullptr : ApiFindRoute(m_pRoutes.load(), uri.c_str());
    if (!row || !row->cls)
      SendResponseNotSupport(conn);
    else
      ApiServeRoute(row->cls, *this, conn, info);
  } catch (const std::exception& e) {
    PELK_API_LOG('e', kClass, "CWebserverManager::DoHttpRequest", L"route failed:uri=%s,what=%S", uri.c_str(),
                 e.what());
    // A route may throw after it has replied; a second reply must not follow the first.
    if (!ApiReplySent()) SendResponseSystemError(conn);
  } catch (...) {
    PELK_API_LOG('e', kClass, "CWebserverManager::DoHttpRequest", L"route failed:uri=%s", uri.c_str());
    if (!ApiReplySent()) SendResponseSystemError(conn);
  }
  return this;
}
