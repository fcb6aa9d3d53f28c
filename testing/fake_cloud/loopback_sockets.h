// Ending civetweb's connections from outside: civetweb has no call to drop a
// connection, so its socket is found in this process and shut down; civetweb
// then sees the end of the stream and closes it itself.
#pragma once

namespace pelk::testing {

// Shuts down (both ways) every connected socket of this process whose local
// port is localPort and, unless remotePort is negative, whose peer port is
// remotePort. Listening sockets are left alone.
void ShutdownConnections(int localPort, int remotePort);

}  // namespace pelk::testing
