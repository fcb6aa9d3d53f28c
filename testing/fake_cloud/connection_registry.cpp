#include "testing/fake_cloud/connection_registry.h"

#include <sys/socket.h>

#include "testing/fake_cloud/loopback_sockets.h"

namespace pelk::testing {

int ConnectionRegistry::SocketOf(const void* connection, int localPort, int remotePort) {
  {
    std::lock_guard lock(mutex_);
    auto it = sockets_.find(connection);
    if (it != sockets_.end()) return it->second;
  }
  // The socket belongs to the calling thread, so it stays open during the lookup.
  int fd = FindConnectionSocket(localPort, remotePort);
  if (fd < 0) return -1;
  std::lock_guard lock(mutex_);
  sockets_[connection] = fd;
  return fd;
}

void ConnectionRegistry::Forget(const void* connection) {
  std::lock_guard lock(mutex_);
  sockets_.erase(connection);
}

void ConnectionRegistry::ShutdownAll() {
  // Under the lock: a connection is forgotten (under the same lock) before its
  // socket is closed, so every descriptor here is still that connection's.
  std::lock_guard lock(mutex_);
  for (const auto& [connection, fd] : sockets_) shutdown(fd, SHUT_RDWR);
}

}  // namespace pelk::testing
