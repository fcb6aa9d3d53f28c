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
  if (contentLength < 0 && !chunked) return API_BODY_OK;
  // A chunked body may go one byte past the bound: that tells an oversized body.
  const size_t limit = contentLength >= 0 ? static_cast<size_t>(contentLength) : API_MAX_BODY_BYTES + 1;
  try {
    size_t held = 0;
    for (;;) {
      const size_t room = std::min(std::max(held * 2, held + API_BODY_STEP), limit);
      body.resize(room);
      held = Fill(read, body, held);
      if (held < room || room == limit) break;
    }
    if (held > static_cast<size_t>(API_MAX_BODY_BYTES)) {
      body.clear();
      return API_BODY_TOO_LARGE;
    }
    body.resize(held);
    return API_BODY_OK;
  } catch (const std::bad_alloc&) {
    body.clear();
    return API_BODY_NO_MEMORY;
  }
}
