// Resident memory of the local API under hostile load: 300 idle connections
// held open, 10,000 connections that send random bytes, 200 that announce the
// largest body and send a few bytes of it, and one pipelined burst of 1,000
// requests; then every connection closed. Prints the memory at the start, at
// the peak and after the load, and what was kept against the aim of 50 MB.
// Build it with PELK_SANITIZE=address to see what a sanitizer build keeps.
// That build's allocator holds freed blocks back in its quarantine, a global
// one and one of up to 1 MB in each thread that frees (the server has
// hundreds): ASAN_OPTIONS=quarantine_size_mb=0:thread_local_quarantine_size_kb=0
// leaves what the program itself keeps.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "api/webserver_manager.h"
#include "data/data_manager.h"
#include "foundation/framework/config_manager.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"

namespace {

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int Connect(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

void Send(int fd, const std::string& bytes) {
  for (size_t at = 0; at < bytes.size();) {
    const ssize_t n = send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
    if (n <= 0) return;
    at += static_cast<size_t>(n);
  }
}

// Waits (bounded) for the server to answer or close, then closes.
void Drain(int fd) {
  timeval wait{2, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  char buf[4096];
  while (recv(fd, buf, sizeof buf, 0) > 0) {
  }
  close(fd);
}

// count connections from threads threads, each made by send(fd, i).
template <class Each>
void Wave(int port, int count, int threads, Each each) {
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([=] {
      for (int i = t; i < count; i += threads) {
        const int fd = Connect(port);
        if (fd < 0) continue;
        each(fd, i);
        Drain(fd);
      }
    });
  for (std::thread& w : workers) w.join();
}

}  // namespace

int main() {
  pelk::testing::TempProgramFolder folder;
  const int port = 25000 + static_cast<int>(getpid() % 2000);
  pelk::testing::WriteFile(
      folder.NativePath("pelkdesk.ini"),
      "[database]\nmodule=sqlite\n[pelkapi]\nip=127.0.0.1\nport=" + std::to_string(port) + "\n");
  CConfigManager config;
  CDataManager data;
  CWebserverManager manager;
  config.Initialize();
  data.Initialize();
  data.CheckDatabase();
  manager.Initialize();
  manager.Startup();

  // One ordinary request first, so the start counts the server warmed up.
  Wave(port, 20, 4, [](int fd, int) { Send(fd, "GET /station/get HTTP/1.1\r\nHost: x\r\n\r\n"); });
  const double start = ResidentMb();
  double peak = start;

  std::vector<int> idle;
  for (int i = 0; i < 300; ++i)
    if (const int fd = Connect(port); fd >= 0) idle.push_back(fd);

  Wave(port, 10000, 16, [&](int fd, int i) {
    std::mt19937 random(static_cast<unsigned>(i));
    std::string bytes(64 + random() % 8192, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    Send(fd, bytes);
  });
  peak = std::max(peak, ResidentMb());
  Wave(port, 200, 16, [](int fd, int) {
    Send(fd, "POST /station/get HTTP/1.1\r\nHost: x\r\nContent-Length: 1638400\r\n\r\nabc");
    shutdown(fd, SHUT_WR);
  });
  peak = std::max(peak, ResidentMb());
  Wave(port, 1, 1, [](int fd, int) {
    std::string burst;
    for (int i = 0; i < 1000; ++i) burst += "GET /station/get?access_token=x HTTP/1.1\r\nHost: x\r\n\r\n";
    Send(fd, burst);
  });
  peak = std::max(peak, ResidentMb());
  for (int fd : idle) close(fd);

  // The server ends what it held within its request time-out.
  double end = ResidentMb();
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
       std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    end = ResidentMb();
  }
  manager.Cleanup();
  data.Cleanup();
  std::printf("resident: %.1f MB at the start, %.1f MB at the peak, %.1f MB after the load\n", start, peak,
              end);
  std::printf("kept: %.1f MB (aim: within 50 MB)\n", end - start);
  std::printf("ratio: %.2f x (aim: within 1 x)\n", (end - start) / 50.0);
  return 0;
}
