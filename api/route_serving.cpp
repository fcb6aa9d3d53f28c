/*
 * Takes one request from route class to reply. The checks run in a fixed order: body size, form
 * syntax, access token, stored values, and the first that fails ends the request before Execute.
 */
#include "api/route_serving.h"

#include <memory>

#include "api/api_tokens.h"
#include "api/client_action.h"
#include "api/reply_codes.h"
#include "api/reply_writer.h"
#include "api/route_host.h"
#include "api/stored_inputs.h"

void ApiServeRoute(CRuntimeClass* routeClass, IApiRouteHost& host, mg_connection* conn,
                   const mg_request_info* info) {
  // The unique_ptr owns the object and route only points into it, so each early return destroys
  // the route. A null or unrelated object leaves route null.
  std::unique_ptr<CObject> object(routeClass->CreateObject());
  CClientAction* route = AfxDynamicDownCast<CClientAction>(object.get());
  if (!route) {
    ApiSendEnvelope(conn, API_ERR_SYSTEM, API_MSG_SYSTEM_ERROR);
    return;
  }
  route->SetManager(&host);
  route->SetConnection(conn);
  route->SetRequest(info);
  route->ParserContent();
  if (route->IsContentTooLarge()) {
    ApiSendEnvelope(conn, API_ERR_INVALID_PARAM, API_MSG_TOO_LARGE);
    return;
  }
  if (route->IsFormBroken()) {
    ApiSendEnvelope(conn, API_ERR_INVALID_PARAM, API_MSG_BAD_REQUEST);
    return;
  }
  if (route->RequiresToken()) {
    CString token;
    API_TOKEN_USER user;
    if (!route->GetAccessToken(token)) {
      ApiSendEnvelope(conn, API_ERR_INVALID_PARAM, API_MSG_NO_TOKEN);
      return;
    }
    if (!host.GetTokens().Check(token, &user)) {
      ApiSendEnvelope(conn, API_ERR_INVALID_PARAM, API_MSG_BAD_TOKEN);
      return;
    }
    // Set before Execute, so the route can tell whose token it serves.
    route->SetOperator(user);
  }
  if (!ApiCheckStoredInputs(*route)) return;
  // A route that failed without replying gets one 10003; one that replied is not answered twice.
  if (!route->Execute() && !ApiReplySent()) ApiSendEnvelope(conn, API_ERR_SYSTEM, API_MSG_SYSTEM_ERROR);
}
