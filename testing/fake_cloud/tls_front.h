// HTTPS in front of a plain HTTP port: accepts TLS connections on its own
// loopback port and relays the bytes both ways to the plain port.
#pragma once

#include <memory>

#include "testing/fake_cloud/test_ca.h"

namespace pelk::testing {

class TlsFront {
 public:
  // Listens on 127.0.0.1 (an ephemeral port) with ca's server certificate;
  // every connection is relayed to 127.0.0.1:upstreamPort once its handshake
  // succeeds. Throws std::runtime_error when it cannot listen.
  TlsFront(const TestCa& ca, int upstreamPort);
  // Stops listening, ends every relay and joins every thread.
  ~TlsFront();
  TlsFront(const TlsFront&) = delete;
  TlsFront& operator=(const TlsFront&) = delete;

  int Port() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pelk::testing
