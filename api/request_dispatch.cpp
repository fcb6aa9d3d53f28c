/*
 * Maps a request URI to the runtime class of the action that serves it. ApiFindRoute walks a table
 * row by row, compares whole URIs through SameIgnoringCase and returns the first match as a
 * pointer into that table. The table is passed in, so the search works on any array that ends with
 * a null URI.
 */
#include "api/request_dispatch.h"

#include "api/auth_route.h"
#include "api/catalogue_routes.h"
#include "api/order_routes.h"
#include "api/record_routes.h"
#include "api/room_list_route.h"
#include "api/room_routes.h"

// The closing null row is what stops the search, so new routes go above it.
const API_ROUTE g_apiRoutes[] = {
    {L"/auth", RUNTIME_CLASS(CClientAuthAction)},
    {L"/product/list", RUNTIME_CLASS(CClientListProductAction)},
    {L"/category/list", RUNTIME_CLASS(CClientListCategoryAction)},
    {L"/room/list", RUNTIME_CLASS(CClientListRoomAction)},
    {L"/business/queryinfo", RUNTIME_CLASS(CClientQueryBusinessAction)},
    {L"/station/get", RUNTIME_CLASS(CClientGetStationAction)},
    {L"/cashier/get", RUNTIME_CLASS(CClientGetCashierAction)},
    {L"/customer/get", RUNTIME_CLASS(CClientGetCustomerAction)},
    {L"/user/get", RUNTIME_CLASS(CClientGetUserAction)},
    {L"/room/get", RUNTIME_CLASS(CClientGetRoomAction)},
    {L"/order/get", RUNTIME_CLASS(CClientGetOrderAction)},
    {L"/order/add", RUNTIME_CLASS(CClientAddOrderAction)},
    {L"/order/addop", RUNTIME_CLASS(CClientAddOrderProductAction)},
    {L"/order/delop", RUNTIME_CLASS(CClientDeleteOrderProductAction)},
    {L"/order/print", RUNTIME_CLASS(CClientPrintOrderAction)},
    {L"/room/open", RUNTIME_CLASS(CClientOpenRoomAction)},
    {L"/room/order", RUNTIME_CLASS(CClientRoomOrderAction)},
    {L"/room/pay", RUNTIME_CLASS(CClientPayRoomAction)},
    {L"/room/change", RUNTIME_CLASS(CClientChangeRoomAction)},
    {nullptr, nullptr},
};

namespace {

// ASCII case only: the route URIs are ASCII, and no locale decides a match.
bool SameIgnoringCase(LPCWSTR a, LPCWSTR b) {
  for (; *a && *b; ++a, ++b) {
    WCHAR x = *a, y = *b;
    // Adds 32 to capital letters only, so R (82) becomes r (114) while digits, slashes and
    // non-ASCII characters are compared as they are.
    if (x >= L'A' && x <= L'Z') x += L'a' - L'A';
    if (y >= L'A' && y <= L'Z') y += L'a' - L'A';
    if (x != y) return false;
  }
  // Equal only if both strings ended together: /room/get and /room/get/ differ here, because one
  // has a slash left.
  return *a == *b;
}

}  // namespace

const API_ROUTE* ApiFindRoute(const API_ROUTE* routes, LPCWSTR uri) {
  if (!routes || !uri) return nullptr;
  for (const API_ROUTE* row = routes; row->uri; ++row)
    if (SameIgnoringCase(row->uri, uri)) return row;
  return nullptr;
}
