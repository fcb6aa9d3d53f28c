#include "api/request_body.h"

#include <algorithm>
#include <new>

namespace {

// Reads into body[from, body.size()) until it is full or the peer has no more; returns the bytes held.
size_t Fill(const std::function<int(char*, size_t)>& read, std::string& body, size_t from) {
  while (from < body.size()) {
    const int n = read(body.data() + from, body.size() - from);
    if (n <= 0) break;
    from += static_cast<size_t>(n);
  }
  return from;
}

}  // namespace

API_BODY_RESULT ApiReadBody(const std::function<int(char*, size_t)>& read, long long contentLength,
                            bool chunked, std::string& body) {
  body.clear();
  if (contentLength > API_MAX_BODY_BYTES) return API_BODY_TOO_LARGE;
  try {
    if (contentLength >= 0) {
      body.resize(static_cast<size_t>(contentLength));
      body.resize(Fill(read, body, 0));
      return API_BODY_OK;
    }
    if (!chunked) return API_BODY_OK;
    // No length known: grow in steps, one byte past the bound tells an oversized body.
    size_t held = 0;
    for (;;) {
      const size_t room = std::min<size_t>(held + API_BODY_STEP, API_MAX_BODY_BYTES + 1);
      body.resize(room);
      held = Fill(read, body, held);
      if (held > static_cast<size_t>(API_MAX_BODY_BYTES)) {
        body.clear();
        return API_BODY_TOO_LARGE;
      }
      if (held < room) break;
    }
    body.resize(held);
    return API_BODY_OK;
  } catch (const std::bad_alloc&) {
    body.clear();
    return API_BODY_NO_MEMORY;
  }
}
