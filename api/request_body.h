// Reading a request body with a bound: the buffer grows with the bytes that
// arrive (doubling, from one step), up to the announced length or, for a
// chunked body, the bound; a body with neither is empty. A peer that announces
// a large body and sends little costs only what it sent.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// The largest body a request may carry (the server's max_request_size).
constexpr long long API_MAX_BODY_BYTES = 1638400;
// The first step in which a body grows.
constexpr size_t API_BODY_STEP = 10240;

enum API_BODY_RESULT { API_BODY_OK = 0, API_BODY_TOO_LARGE, API_BODY_NO_MEMORY };

// read(buffer, n) copies up to n further body bytes and returns how many (0 at
// the end, below 0 on a failure). contentLength is below 0 when the request
// gave none. On API_BODY_OK body holds what arrived (short when the peer ended
// early); read is not called when the announced length is over the bound.
API_BODY_RESULT ApiReadBody(const std::function<int(char*, size_t)>& read, long long contentLength,
                            bool chunked, std::string& body);
