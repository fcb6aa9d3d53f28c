// Writing a scripted reply onto a civetweb connection, misbehaviour included.
#pragma once

#include "testing/fake_cloud/recorded_request.h"
#include "testing/fake_cloud/scripted_reply.h"
#include "testing/fake_cloud/stop_signal.h"

struct mg_connection;

namespace pelk::testing {

// Sends reply as the answer to request: waits its delay, applies a Range
// header, frames the body, trickles or cuts it, and closes the connection
// when the body length is not declared or the body is cut. Returns early
// (leaving the client with a short reply) once stop is raised or the client
// has gone.
void SendReply(mg_connection* conn, const RecordedRequest& request, const ScriptedReply& reply,
               const StopSignal& stop);

}  // namespace pelk::testing
