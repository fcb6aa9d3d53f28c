// What the fake cloud answers to one request: status, headers, body, and the
// ways a reply can misbehave (late, slow, cut short) so clients' error paths
// can be driven from tests.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pelk::testing {

// Header name/value pairs, in the order they are sent or received.
using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct ScriptedReply {
  int status = 200;
  // Sent as given. Content-Length is added by the server unless listed here
  // or autoContentLength is off (then the body ends when the connection
  // closes). "Connection: close" here closes the connection after the reply.
  HeaderList headers;
  std::string body;
  bool autoContentLength = true;
  // Wait this long before sending anything.
  int delayMs = 0;
  // Send the body in chunks of slowChunkBytes with slowPauseMs between them,
  // so a client can be stopped in the middle. 0: in one write.
  std::size_t slowChunkBytes = 0;
  int slowPauseMs = 0;
  // Declare the full Content-Length, send only the first cutAfterBytes bytes
  // of the body, then close the connection.
  std::optional<std::size_t> cutAfterBytes;
  // A "Range: bytes=a-b" or "bytes=a-" request header gets 206 with the
  // slice and Content-Range; when false the whole body goes out with status.
  bool honourRange = true;
  // Reset the connection (TCP RST) once the request is read and send nothing,
  // so the client loses the reply of a request the server did receive.
  bool resetConnection = false;

  static ScriptedReply Status(int status, std::string body = {}) {
    ScriptedReply r;
    r.status = status;
    r.body = std::move(body);
    return r;
  }
  static ScriptedReply Reset() {
    ScriptedReply r;
    r.resetConnection = true;
    return r;
  }
  static ScriptedReply Ok(std::string body, std::string contentType = {}) {
    ScriptedReply r;
    r.body = std::move(body);
    if (!contentType.empty()) r.headers.emplace_back("Content-Type", std::move(contentType));
    return r;
  }
};

}  // namespace pelk::testing
