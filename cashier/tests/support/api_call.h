// A tablet's call on the till's local API, on loopback with libcurl: a GET,
// or a POST of a JSON body or of a form, and the reply parsed.
#pragma once

#include <json/value.h>

#include <string>

namespace cashier::tilltest {

// The parsed reply; null, with the test failed, when none came or it is no JSON. A form goes as it is
// (the API takes parameters undecoded, so a table's UTF-8 name travels in a form body).
Json::Value ApiCall(int port, const std::string& pathAndQuery, const Json::Value* body = nullptr,
                    const std::string* form = nullptr);

}  // namespace cashier::tilltest
