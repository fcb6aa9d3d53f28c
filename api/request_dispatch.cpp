#include "api/request_dispatch.h"

#include "api/auth_route.h"
#include "api/catalogue_routes.h"
#include "api/order_routes.h"
#include "api/record_routes.h"
#include "api/room_list_route.h"
#include "api/room_routes.h"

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
    if (x >= L'A' && x <= L'Z') x += L'a' - L'A';
    if (y >= L'A' && y <= L'Z') y += L'a' - L'A';
    if (x != y) return false;
  }
  return *a == *b;
}

}  // namespace

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string ApiDecodeUriPath(const char* raw, bool& hasNul) {
  hasNul = false;
  std::string out;
  for (const char* p = raw; p && *p; ++p) {
    const int hi = p[0] == '%' ? HexValue(p[1]) : -1;
    const int lo = hi >= 0 ? HexValue(p[2]) : -1;
    if (lo < 0) {
      out += *p;
      continue;
    }
    const char c = static_cast<char>(hi * 16 + lo);
    if (c == '\0') hasNul = true;
    out += c;
    p += 2;
  }
  return out;
}

const API_ROUTE* ApiFindRoute(const API_ROUTE* routes, LPCWSTR uri) {
  if (!routes || !uri) return nullptr;
  for (const API_ROUTE* row = routes; row->uri; ++row)
    if (SameIgnoringCase(row->uri, uri)) return row;
  return nullptr;
}
