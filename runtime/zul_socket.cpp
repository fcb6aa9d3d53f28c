// Socket wrappers: one call of the BSD socket function each, same result.
#include <arpa/inet.h>
#include <unistd.h>

#include "runtime/zul_sys.h"

zul_socket_t zul_socket(int family, int type, int protocol) { return socket(family, type, protocol); }

int zul_bind(zul_socket_t s, const struct sockaddr* addr, socklen_t addr_len) {
  return bind(s, addr, addr_len);
}

int zul_connect(zul_socket_t s, const struct sockaddr* addr, socklen_t addr_len) {
  return connect(s, addr, addr_len);
}

int zul_closesocket(zul_socket_t s) { return close(s); }

int zul_recv(zul_socket_t s, void* buffer, int size, int flags) {
  if (size < 0) return -1;
  return static_cast<int>(recv(s, buffer, static_cast<size_t>(size), flags));
}

int zul_send(zul_socket_t s, const void* data, int length, int flags) {
  if (length < 0) return -1;
  // A peer that has gone must give an error, not end the process.
  return static_cast<int>(send(s, data, static_cast<size_t>(length), flags | MSG_NOSIGNAL));
}

int zul_select(int nfds, fd_set* read_set, fd_set* write_set, fd_set* error_set, struct timeval* timeout) {
  return select(nfds, read_set, write_set, error_set, timeout);
}

int zul_inet_pton(int family, const char* text, void* address_out) {
  return inet_pton(family, text, address_out);
}
