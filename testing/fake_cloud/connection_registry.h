// The sockets of the fake cloud's open connections, so the server can cut one
// reply short and can end idle keep-alive connections when it stops.
#pragma once

#include <mutex>
#include <unordered_map>

namespace pelk::testing {

class ConnectionRegistry {
 public:
  // The socket of connection (an opaque key) between localPort and the peer's
  // remotePort, looked up on its first request; -1 when it cannot be found.
  // Called by the thread that serves the connection.
  int SocketOf(const void* connection, int localPort, int remotePort);
  // The connection is closing: its socket must not be touched from now on.
  void Forget(const void* connection);
  // Shuts every known connection down both ways; its server thread then sees
  // the end of the stream and closes it.
  void ShutdownAll();

 private:
  std::mutex mutex_;
  std::unordered_map<const void*, int> sockets_;
};

}  // namespace pelk::testing
