// Serving one request with a route object: the route made from its class,
// given the host, the connection and the request, its body read, its access
// token checked against the host's tokens, and then run. Every refusal on the way is answered here, and
// a route that fails without replying gets one 10003.
#pragma once

#include "platform/afx/object.h"

struct mg_connection;
struct mg_request_info;
class IApiRouteHost;

void ApiServeRoute(CRuntimeClass* routeClass, IApiRouteHost& host, mg_connection* conn,
                   const mg_request_info* info);
