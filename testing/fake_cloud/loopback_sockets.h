// Finding the descriptor of one of this process's TCP connections by its
// ports. civetweb has no call to drop a connection, so the fake cloud shuts
// the socket down itself; civetweb then sees the end of the stream and closes
// it as usual.
#pragma once

namespace pelk::testing {

// The descriptor of this process's IPv4 TCP socket with local port localPort
// and peer port remotePort, or -1. The socket is found through its inode
// (/proc/self/net/tcp and the /proc/self/fd links), so no other descriptor of
// the process is touched while other threads may be closing theirs.
int FindConnectionSocket(int localPort, int remotePort);

}  // namespace pelk::testing
