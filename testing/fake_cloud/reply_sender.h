// Writing a scripted reply onto a civetweb connection, misbehaviour included.
#pragma once

#include "testing/fake_cloud/recorded_request.h"
#include "testing/fake_cloud/scripted_reply.h"
#include "testing/fake_cloud/stop_signal.h"

struct mg_connection;

namespace pelk::testing {

// Sends reply as the answer to request: waits its delay, applies a Range
// header, frames the body and trickles or cuts it. Returns early (leaving the
// client with a short reply) once stop is raised or the client has gone.
// True when the connection must end now: the body was cut, has no declared
// length, or did not go out whole.
bool SendReply(mg_connection* conn, const RecordedRequest& request, const ScriptedReply& reply,
               const StopSignal& stop);

}  // namespace pelk::testing
