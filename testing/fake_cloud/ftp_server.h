// A real FTP server (pyftpdlib) on loopback serving a private temp folder,
// for the FTP transfer tests.
#pragma once

#include <memory>
#include <string>

namespace pelk::testing {

class FtpServer {
 public:
  // Starts the system's python3 with pyftpdlib on an ephemeral port, one
  // user with a random password and write access to Root(). Throws
  // std::runtime_error (with the server's output) when it does not start.
  FtpServer();
  // Stops the server (SIGTERM, SIGKILL after about 2 s) and removes Root().
  ~FtpServer();
  FtpServer(const FtpServer&) = delete;
  FtpServer& operator=(const FtpServer&) = delete;

  // "ftp://127.0.0.1:<port>/<relativePath>"
  std::string Url(const std::string& relativePath = "") const;
  const std::string& User() const;
  const std::string& Password() const;
  // The served folder (native path), for seeding and checking files.
  const std::string& Root() const;
  int Port() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pelk::testing
