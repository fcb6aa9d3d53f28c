/*
 * Turns a scripted reply into bytes on the connection. SendReply() first settles status and body
 * from the Range header, then the framing headers, and only then shortens the body, so the headers
 * still describe the full reply. The result tells the caller whether the connection has to end.
 */
#include "testing/fake_cloud/reply_sender.h"

#include <civetweb.h>

#include <algorithm>
#include <string_view>

#include "testing/fake_cloud/byte_range.h"

namespace pelk::testing {
namespace {

bool HasHeader(const HeaderList& headers, const std::string& name) {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& h) { return EqualNoCase(h.first, name); });
}

bool HeaderIs(const HeaderList& headers, const std::string& name, const std::string& value) {
  return std::any_of(headers.begin(), headers.end(), [&](const auto& h) {
    return EqualNoCase(h.first, name) && EqualNoCase(h.second, value);
  });
}

// Responses with a 1xx, 204 or 304 status carry no body.
bool BodyAllowed(int status) { return status >= 200 && status != 204 && status != 304; }

bool Write(mg_connection* conn, std::string_view bytes) {
  return bytes.empty() || mg_write(conn, bytes.data(), bytes.size()) == static_cast<int>(bytes.size());
}

}  // namespace

bool SendReply(mg_connection* conn, const RecordedRequest& request, const ScriptedReply& reply,
               const StopSignal& stop) {
  // A stop during the delay ends the connection with nothing sent.
  if (reply.delayMs > 0 && !stop.SleepFor(reply.delayMs)) return true;

  int status = reply.status;
  HeaderList headers = reply.headers;
  std::string_view body = reply.body;
  if (reply.honourRange && status == 200) {
    if (auto range = request.Header("Range")) {
      ByteRange r = ParseByteRange(*range, body.size());
      // For a 10-byte body and the slice 2 to 5, the header reads "bytes 2-5/10" and 4 bytes
      // remain, as last is inclusive.
      if (r.kind == ByteRange::Kind::kSlice) {
        status = 206;
        headers.emplace_back("Content-Range", "bytes " + std::to_string(r.first) + "-" +
                                                  std::to_string(r.last) + "/" + std::to_string(body.size()));
        body = body.substr(r.first, r.last - r.first + 1);
      } else if (r.kind == ByteRange::Kind::kUnsatisfiable) {
        status = 416;
        headers.emplace_back("Content-Range", "bytes */" + std::to_string(body.size()));
        body = {};
      }
    }
  }
  if (!BodyAllowed(status)) body = {};

  // A scripted Content-Length is kept as it is, even if it differs from the body size.
  bool lengthKnown = HasHeader(headers, "Content-Length");
  if (!lengthKnown && reply.autoContentLength && BodyAllowed(status)) {
    headers.emplace_back("Content-Length", std::to_string(body.size()));
    lengthKnown = true;
  }
  // A reply that says it closes the connection must do so: civetweb would keep it.
  bool endAfter = reply.cutAfterBytes.has_value() || HeaderIs(headers, "Connection", "close");
  if (!lengthKnown && BodyAllowed(status)) {
    // The body runs to the end of the connection, so it must end.
    endAfter = true;
    if (!HasHeader(headers, "Connection")) headers.emplace_back("Connection", "close");
  }
  // Cutting comes after Content-Length is set: a 100-byte body cut after 10 still announces 100,
  // so the client sees a broken transfer.
  if (reply.cutAfterBytes) body = body.substr(0, std::min(*reply.cutAfterBytes, body.size()));
  // Dropped this late so that a HEAD reply carries the same Content-Length as the GET.
  if (request.method == "HEAD") body = {};

  std::string head =
      "HTTP/1.1 " + std::to_string(status) + " " + mg_get_response_code_text(conn, status) + "\r\n";
  for (const auto& [name, value] : headers) head += name + ": " + value + "\r\n";
  head += "\r\n";

  if (reply.slowChunkBytes == 0) {
    // Head and body in one write: two small writes wait out the client's
    // delayed acknowledgement (some 40 ms) before the body goes.
    const bool sent = Write(conn, head + std::string(body));
    return endAfter || !sent;
  }
  bool sent = Write(conn, head);
  if (sent) {
    // Pauses fall between chunks only: 10 bytes in chunks of 4 go out as 4, 4 and 2 with two
    // pauses.
    for (size_t pos = 0; sent && pos < body.size(); pos += reply.slowChunkBytes) {
      if (pos > 0 && !stop.SleepFor(reply.slowPauseMs)) sent = false;
      if (sent) sent = Write(conn, body.substr(pos, reply.slowChunkBytes));
    }
  }
  return endAfter || !sent;
}

}  // namespace pelk::testing
