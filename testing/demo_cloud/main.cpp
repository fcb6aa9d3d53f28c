// pelk-demo-cloud: the demo shop "演示餐厅" served over plain HTTP as a local
// stand-in for the cloud, so the till can be set up and used without one.
// Listens on loopback unless told otherwise and runs until SIGINT or SIGTERM.
//
//   pelk-demo-cloud [--port N] [--bind 127.0.0.1]
#include <arpa/inet.h>
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "testing/fake_cloud/demo_shop.h"
#include "testing/fake_cloud/fake_cloud.h"

namespace {

constexpr int kDefaultPort = 8765;

struct Arguments {
  std::string bind = "127.0.0.1";
  int port = kDefaultPort;
};

void Usage(FILE* out) {
  std::fprintf(out,
               "usage: pelk-demo-cloud [--port N] [--bind ADDRESS]\n"
               "  --port N        port to listen on (default %d; 0: any free port)\n"
               "  --bind ADDRESS  IPv4 address to listen on (default 127.0.0.1)\n",
               kDefaultPort);
}

bool ParsePort(const char* text, int& port) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (errno != 0 || !end || *end != '\0' || end == text || value < 0 || value > 65535) return false;
  port = static_cast<int>(value);
  return true;
}

// 0: parsed; 1: bad arguments; 2: help asked.
int ParseArguments(int argc, char** argv, Arguments& args) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return 2;
    if ((arg == "--port" || arg == "--bind") && i + 1 < argc) {
      const char* value = argv[++i];
      if (arg == "--port" && !ParsePort(value, args.port)) {
        std::fprintf(stderr, "pelk-demo-cloud: invalid port: %s\n", value);
        return 1;
      }
      in_addr address{};
      if (arg == "--bind" && inet_pton(AF_INET, value, &address) != 1) {
        std::fprintf(stderr, "pelk-demo-cloud: not an IPv4 address: %s\n", value);
        return 1;
      }
      if (arg == "--bind") args.bind = value;
      continue;
    }
    std::fprintf(stderr, "pelk-demo-cloud: unknown argument: %s\n", arg.c_str());
    return 1;
  }
  return 0;
}

void PrintBanner(const pelk::testing::FakeCloud& cloud, const pelk::testing::DemoShop& shop,
                 const Arguments& args) {
  std::printf("pelk-demo-cloud: 本机云端替身，仅供演示（演示餐厅）。\n");
  std::printf("A local stand-in for the cloud with a demo shop; it is not the real cloud service.\n");
  if (args.bind.rfind("127.", 0) != 0)
    std::printf("warning: listening on %s, beyond this computer\n", args.bind.c_str());
  std::printf("listening on %s\n", cloud.HttpBase().c_str());
  const pelk::testing::DemoAccount owner = shop.BusinessAccount();
  std::printf("商家账号 business account: %s / %s (%s)\n", owner.username.c_str(), owner.password.c_str(),
              owner.name.c_str());
  for (const pelk::testing::DemoAccount& e : shop.Employees())
    std::printf("员工 employee: %s / %s (%s)\n", e.username.c_str(), e.password.c_str(), e.name.c_str());
  std::printf("Stop with Ctrl+C.\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (int parsed = ParseArguments(argc, argv, args); parsed != 0) {
    Usage(parsed == 2 ? stdout : stderr);
    return parsed == 2 ? 0 : 2;
  }

  // The server's threads inherit the mask: only sigwait below takes the signals.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  try {
    pelk::testing::DemoShop shop;
    pelk::testing::FakeCloudOptions options;
    options.bindAddress = args.bind;
    options.port = args.port;
    options.tls = false;
    pelk::testing::FakeCloud cloud(options);
    shop.Serve(cloud);
    PrintBanner(cloud, shop, args);

    int signal = 0;
    sigwait(&stop, &signal);
    std::printf("pelk-demo-cloud: stopping (%s)\n", signal == SIGINT ? "SIGINT" : "SIGTERM");
    std::fflush(stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pelk-demo-cloud: cannot listen on %s:%d: %s\n", args.bind.c_str(), args.port,
                 e.what());
    return 1;
  }
  return 0;
}
