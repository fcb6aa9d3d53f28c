#include "testing/fake_cloud/tls_front.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <list>
#include <stdexcept>
#include <string>
#include <thread>

namespace pelk::testing {
namespace {

// Bytes held for one direction before the relay stops reading that side.
constexpr size_t kBufferLimit = 256 * 1024;

std::string OpenSslReason() {
  char reason[256] = "";
  ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
  ERR_clear_error();
  return reason;
}

sockaddr_in Loopback(int port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return addr;
}

void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// One relayed connection; the thread owns both sockets and the SSL object.
struct Connection {
  std::thread thread;
  std::atomic<bool> done{false};
};

}  // namespace

struct TlsFront::Impl {
  SSL_CTX* ctx = nullptr;
  int listenFd = -1;
  int wakeFd = -1;   // readable once the front stops
  int endedFd = -1;  // readable once a relay has ended: the acceptor joins it at once, as a
                     // front that lives until the program ends would otherwise leave it unjoined
  int port = 0;
  int upstreamPort = 0;
  std::thread acceptor;
  std::list<Connection> connections;  // touched by the acceptor only, then by the destructor

  ~Impl() {
    if (listenFd >= 0) close(listenFd);
    if (wakeFd >= 0) close(wakeFd);
    if (endedFd >= 0) close(endedFd);
    SSL_CTX_free(ctx);
  }

  // Waits for fds; false once the front stops or poll fails.
  bool Wait(pollfd* fds, nfds_t count) {
    fds[count] = {wakeFd, POLLIN, 0};
    for (;;) {
      int n = poll(fds, count + 1, -1);
      if (n < 0 && errno == EINTR) continue;
      return n > 0 && !(fds[count].revents & POLLIN);
    }
  }

  void Accept() {
    for (;;) {
      pollfd fds[3] = {{listenFd, POLLIN, 0}, {endedFd, POLLIN, 0}, {}};
      if (!Wait(fds, 2)) return;
      if (fds[1].revents & POLLIN) Reap();
      if (!(fds[0].revents & POLLIN)) continue;
      int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd < 0) continue;
      Connection& c = connections.emplace_back();
      c.thread = std::thread([this, fd, &c] {
        Serve(fd);
        c.done = true;
        uint64_t one = 1;
        if (write(endedFd, &one, sizeof one) != sizeof one) {
          // An eventfd write only fails on overflow, which no count of relays reaches.
        }
      });
    }
  }

  // Joins the relays that have ended.
  void Reap() {
    uint64_t ended = 0;
    if (read(endedFd, &ended, sizeof ended) != sizeof ended) return;
    for (auto it = connections.begin(); it != connections.end();) {
      if (it->done) {
        it->thread.join();
        it = connections.erase(it);
      } else {
        ++it;
      }
    }
  }

  void Serve(int clientFd) {
    // A peer that has gone makes writes fail with EPIPE instead of a signal.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    SSL* ssl = SSL_new(ctx);
    int upstreamFd = -1;
    if (ssl && SSL_set_fd(ssl, clientFd) == 1 && Handshake(ssl, clientFd)) {
      upstreamFd = ConnectUpstream();
      if (upstreamFd >= 0) Relay(ssl, clientFd, upstreamFd);
    }
    SSL_free(ssl);
    if (upstreamFd >= 0) close(upstreamFd);
    close(clientFd);
    ERR_clear_error();
  }

  bool Handshake(SSL* ssl, int fd) {
    for (;;) {
      int r = SSL_accept(ssl);
      if (r == 1) return true;
      int err = SSL_get_error(ssl, r);
      pollfd fds[2] = {{fd, 0, 0}, {}};
      if (err == SSL_ERROR_WANT_READ) {
        fds[0].events = POLLIN;
      } else if (err == SSL_ERROR_WANT_WRITE) {
        fds[0].events = POLLOUT;
      } else {
        return false;  // the client gave up or distrusts the certificate
      }
      if (!Wait(fds, 1)) return false;
    }
  }

  int ConnectUpstream() {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in addr = Loopback(upstreamPort);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      close(fd);
      return -1;
    }
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    SetNonBlocking(fd);
    return fd;
  }

  // Moves bytes both ways until either side closes; what the plain side sent
  // before closing still reaches the client, then a TLS close follows.
  void Relay(SSL* ssl, int clientFd, int upstreamFd) {
    std::string toUpstream, toClient;
    bool clientClosed = false, upstreamClosed = false;
    bool writeWantsRead = false, writeWantsWrite = false;
    char buf[16384];
    for (;;) {
      while (!clientClosed && toUpstream.size() < kBufferLimit) {
        int n = SSL_read(ssl, buf, sizeof buf);
        if (n > 0) {
          toUpstream.append(buf, static_cast<size_t>(n));
          continue;
        }
        int err = SSL_get_error(ssl, n);
        if (err != SSL_ERROR_WANT_READ && err != SSL_ERROR_WANT_WRITE) clientClosed = true;
        break;
      }
      while (!toUpstream.empty()) {
        ssize_t n = send(upstreamFd, toUpstream.data(), toUpstream.size(), MSG_NOSIGNAL);
        if (n > 0) {
          toUpstream.erase(0, static_cast<size_t>(n));
          continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) break;
        return;  // the plain side is gone
      }
      if (clientClosed && toUpstream.empty()) return;

      if (!upstreamClosed && toClient.empty()) {
        ssize_t n = recv(upstreamFd, buf, sizeof buf, 0);
        if (n > 0) {
          toClient.assign(buf, static_cast<size_t>(n));
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
          upstreamClosed = true;
        }
      }
      writeWantsRead = writeWantsWrite = false;
      while (!toClient.empty()) {
        int n = SSL_write(ssl, toClient.data(), static_cast<int>(toClient.size()));
        if (n > 0) {
          toClient.erase(0, static_cast<size_t>(n));
          continue;
        }
        int err = SSL_get_error(ssl, n);
        if (err == SSL_ERROR_WANT_READ) {
          writeWantsRead = true;
        } else if (err == SSL_ERROR_WANT_WRITE) {
          writeWantsWrite = true;
        } else {
          return;  // the client is gone
        }
        break;
      }
      if (upstreamClosed && toClient.empty()) {
        SSL_shutdown(ssl);  // one try: the client may already be gone
        return;
      }

      pollfd fds[3] = {{clientFd, 0, 0}, {upstreamFd, 0, 0}, {}};
      if ((!clientClosed && toUpstream.size() < kBufferLimit) || writeWantsRead) fds[0].events |= POLLIN;
      if (writeWantsWrite) fds[0].events |= POLLOUT;
      if (!upstreamClosed && toClient.empty()) fds[1].events |= POLLIN;
      if (!toUpstream.empty()) fds[1].events |= POLLOUT;
      // A side we are not waiting for would still wake poll with a hang-up.
      for (pollfd& p : fds)
        if (!p.events) p.fd = -1;
      if (!Wait(fds, 2)) return;
    }
  }
};

TlsFront::TlsFront(const TestCa& ca, int upstreamPort) : impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  d.upstreamPort = upstreamPort;
  d.ctx = SSL_CTX_new(TLS_server_method());
  if (!d.ctx) throw std::runtime_error("TLS front: " + OpenSslReason());
  SSL_CTX_set_min_proto_version(d.ctx, TLS1_2_VERSION);
  SSL_CTX_set_mode(d.ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);

  BIO* certBio = BIO_new_mem_buf(ca.ServerCertPem().data(), static_cast<int>(ca.ServerCertPem().size()));
  X509* cert = certBio ? PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr) : nullptr;
  BIO_free(certBio);
  BIO* keyBio = BIO_new_mem_buf(ca.ServerKeyPem().data(), static_cast<int>(ca.ServerKeyPem().size()));
  EVP_PKEY* key = keyBio ? PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr) : nullptr;
  BIO_free(keyBio);
  bool loaded = cert && key && SSL_CTX_use_certificate(d.ctx, cert) == 1 &&
                SSL_CTX_use_PrivateKey(d.ctx, key) == 1 && SSL_CTX_check_private_key(d.ctx) == 1;
  X509_free(cert);
  EVP_PKEY_free(key);
  if (!loaded) throw std::runtime_error("TLS front: server certificate: " + OpenSslReason());

  d.wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  d.endedFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  d.listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr = Loopback(0);
  socklen_t len = sizeof addr;
  if (d.wakeFd < 0 || d.endedFd < 0 || d.listenFd < 0 ||
      bind(d.listenFd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(d.listenFd, 128) != 0 ||
      getsockname(d.listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    throw std::runtime_error(std::string("TLS front: cannot listen: ") + std::strerror(errno));
  d.port = ntohs(addr.sin_port);
  d.acceptor = std::thread([&d] { d.Accept(); });
}

TlsFront::~TlsFront() {
  Impl& d = *impl_;
  uint64_t one = 1;
  if (write(d.wakeFd, &one, sizeof one) != sizeof one) {
    // An eventfd write only fails on overflow, which one write cannot reach.
  }
  d.acceptor.join();
  for (Connection& c : d.connections) c.thread.join();
}

int TlsFront::Port() const { return impl_->port; }

}  // namespace pelk::testing
