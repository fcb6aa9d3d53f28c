// A throw-away certificate authority and a server certificate it signed, so
// HTTPS clients in tests verify the fake servers for real.
#pragma once

#include <string>

namespace pelk::testing {

class TestCa {
 public:
  // Makes an EC P-256 CA and a server certificate for IP 127.0.0.1 and DNS
  // localhost (valid from a day ago for 30 days) and writes the CA
  // certificate to <folder>/ca.pem. Throws std::runtime_error with the
  // OpenSSL reason on failure.
  explicit TestCa(const std::string& folder);

  // The PEM file clients trust (CURLOPT_CAINFO).
  const std::string& CaFile() const { return caFile_; }
  const std::string& CaCertPem() const { return caCertPem_; }
  // The server's certificate and private key, PEM.
  const std::string& ServerCertPem() const { return serverCertPem_; }
  const std::string& ServerKeyPem() const { return serverKeyPem_; }

 private:
  std::string caFile_;
  std::string caCertPem_;
  std::string serverCertPem_;
  std::string serverKeyPem_;
};

}  // namespace pelk::testing
