// The API server's manager ("websvr"): from Initialize until Cleanup it serves
// HTTP on the configured address (pelkapi.ip, pelkapi.port) and hands every
// request to a route object of the dispatch table. It also owns the busy-mark
// section, the change listeners and the API's access tokens.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "api/api_tokens.h"
#include "api/event_licensers.h"
#include "api/http_server.h"
#include "api/request_dispatch.h"
#include "api/route_host.h"
#include "foundation/framework/manager.h"
#include "platform/win/sync.h"

struct mg_connection;
struct mg_request_info;

class CWebserverManager : public CManager, public IApiRouteHost {
  DECLARE_DYNCREATE(CWebserverManager)

 public:
  CWebserverManager();
  ~CWebserverManager() override;

  // The process's manager; null before construction and after destruction.
  static CWebserverManager* GetInstance();

  DWORD Initialize() override;  // starts the server (unless deferred); 0 even when it could not start
  DWORD Startup() override;     // destroys listeners handed over before it
  void Cleanup() override;      // stops the server (a start in progress ends first)

  // The till shows its first window before the server's many threads start:
  // called before Initialize, Initialize then only reads the address, and
  // ServeInBackground (after Initialize; once) starts the server on a thread
  // of its own. WaitServing waits up to ms for that start to end: TRUE when
  // the server serves.
  void DeferServing() { m_bDeferred = true; }
  void ServeInBackground();
  BOOL WaitServing(DWORD ms);

  // The route host (route_host.h).
  void EnterSingletonAction() override;
  void LeaveSingletonAction() override;

  // Listeners (event_licensers.h).
  unsigned long RegisterEventLicenser(CApiEventLicenser* listener);
  void UnregisterEventLicenser(unsigned long id);
  void FireOnOrderChanged(UINT oid) override;
  void FireOnRoomChanged(UINT rid) override;

  // Replies; each writes one whole reply with status 200.
  static const char* MakeJsonResponse(int code, LPCWSTR msg, std::string& out);
  static BOOL SendResponseA(mg_connection* conn, const char* body);
  static BOOL SendResponse(mg_connection* conn, LPCWSTR body);
  static BOOL SendJsonResponse(mg_connection* conn, int code, LPCWSTR msg);
  static BOOL SendResponseInvalidParameter(mg_connection* conn, LPCWSTR msg);
  static BOOL SendResponseSystemError(mg_connection* conn);
  static BOOL SendResponseNotSupport(mg_connection* conn);

  // Serves one request on the calling worker thread; returns the manager.
  void* DoHttpRequest(mg_connection* conn, const mg_request_info* info);

  // The routes served (the library's table unless a test sets its own before Initialize).
  void SetRouteTable(const API_ROUTE* routes) { m_pRoutes.store(routes ? routes : g_apiRoutes); }
  // The server's connection and time-out limits (the defaults unless a test sets its own before Initialize).
  void SetServerLimits(const ApiServerLimits& limits) { m_limits = limits; }
  CApiTokens& GetTokens() override { return m_tokens; }
  BOOL IsServing() const { return m_bServing.load(); }

 protected:
  CMatrix* GetMatrix() override { return m_pMatrix; }

 private:
  CMatrix* m_pMatrix = nullptr;  // the manager handles no manager events
  void StartServer();

  std::unique_ptr<CApiHttpServer> m_pServer;
  ApiServerLimits m_limits;
  std::string m_listen;  // "ip:port", set by Initialize
  std::string m_folder;
  bool m_bDeferred = false;
  std::thread m_starter;
  std::mutex m_startMutex;
  std::condition_variable m_started;
  bool m_bStartEnded = false;
  std::atomic<bool> m_bServing{false};
  CRITICAL_SECTION m_csSingleton;
  CApiLicenserTable m_licensers;
  CApiTokens m_tokens;
  std::atomic<const API_ROUTE*> m_pRoutes{g_apiRoutes};
};
