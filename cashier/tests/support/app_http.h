// A plain HTTP GET on loopback with libcurl, for the till's local API.
#pragma once

#include <string>

namespace cashier::apptest {

struct HttpReply {
  int curlCode = -1;  // 0 when a reply came
  long status = 0;
  std::string body;
};

HttpReply HttpGet(int port, const std::string& pathAndQuery);

}  // namespace cashier::apptest
