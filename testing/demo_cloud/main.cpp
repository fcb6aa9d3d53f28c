// pelk-demo-cloud: the demo shop "演示餐厅" served over plain HTTP as a local
// stand-in for the cloud, so the till can be set up and used without one.
// Listens on loopback unless told otherwise and runs until SIGINT or SIGTERM.
// With --chat it also runs the shop's message server, and a POST of
// "/demo/online-order" places a customer's online order with the demo's
// dishes and announces it to the tills logged into it (tools/demo-online-order).
//
//   pelk-demo-cloud [--port N] [--bind 127.0.0.1] [--printer QUEUE] [--state FILE] [--chat]
#include <arpa/inet.h>
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <iterator>
#include <memory>
#include <string>

#include "chat/packet_types.h"
#include "testing/fake_chat/fake_chat_server.h"
#include "testing/fake_cloud/demo_shop.h"
#include "testing/fake_cloud/fake_cloud.h"

namespace {

constexpr int kDefaultPort = 8765;

struct Arguments {
  std::string bind = "127.0.0.1";
  int port = kDefaultPort;
  std::string printer;
  std::string state;
  bool chat = false;
};

void Usage(FILE* out) {
  std::fprintf(out,
               "usage: pelk-demo-cloud [--port N] [--bind ADDRESS]\n"
               "  --port N        port to listen on (default %d; 0: any free port)\n"
               "  --bind ADDRESS  IPv4 address to listen on (default 127.0.0.1)\n"
               "  --printer QUEUE the print queue of the shop's bills and kitchen tickets\n"
               "  --state FILE    keep the shop's state in FILE, read again on the next start\n"
               "  --chat          run the shop's message server for its online orders too\n",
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
    if (arg == "--chat") {
      args.chat = true;
      continue;
    }
    if ((arg == "--printer" || arg == "--state") && i + 1 < argc && argv[i + 1][0] != '\0') {
      (arg == "--printer" ? args.printer : args.state) = argv[++i];
      continue;
    }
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

// The shop's message server: it lets every till log in with its cashier's chat number.
std::unique_ptr<pelk::testing::FakeChatServer> StartChat() {
  auto chat = std::make_unique<pelk::testing::FakeChatServer>();
  chat->On(ECP_TYPE_KEEP_ALIVE_REQ, pelk::testing::AnswerKeepAlive());
  chat->On(ECP_TYPE_LOGIN_REQ, pelk::testing::AnswerLogin(0, "ok"));
  chat->On(ECP_TYPE_LOGOUT_REQ, pelk::testing::AnswerLogout(0, "success"));
  chat->On(ECP_TYPE_CHANGE_STATUS_REQ, pelk::testing::AnswerChangeStatus());
  return chat;
}

// A customer orders two dishes of the menu online and pays by WeChat; the
// order is announced on every chat connection. The reply tells the order's
// number and how many tills were told.
pelk::testing::ScriptedReply PlaceOnlineOrder(pelk::testing::DemoShop& shop,
                                              pelk::testing::FakeChatServer& chat) {
  static const pelk::testing::DemoOnlineLine kLines[] = {{"水煮鱼", 1}, {"米饭", 2}};
  pelk::testing::DemoOnlineOrder order;
  order.customerNumber = "c-online";
  order.customerName = "张女士";
  order.mobile = "13700000001";
  order.lines.assign(std::begin(kLines), std::end(kLines));
  pelk::testing::DemoOrder placed;
  const long now = static_cast<long>(std::time(nullptr));
  for (int attempt = 0; attempt < 100 && placed.id == 0; ++attempt) {
    order.number = "W" + std::to_string(now) + (attempt ? "-" + std::to_string(attempt) : "");
    placed = shop.PlaceOnlineOrder(order);
  }
  if (placed.id == 0)
    return pelk::testing::ScriptedReply::Ok("{\"errCode\":10015,\"errMsg\":\"order not placed\"}",
                                            "application/json");
  pelk::testing::NewOrderNotice notice;
  notice.orderNumber = placed.number;
  notice.customerNumber = order.customerNumber;
  notice.customerName = order.customerName;
  notice.mobile = order.mobile;
  notice.station = "演示餐厅";
  notice.subject = "水煮鱼,米饭";
  notice.price = static_cast<uint32_t>(placed.price);
  notice.commit = static_cast<uint32_t>(now);
  int told = 0;
  // Every till logged in now: a connection a till closed (its log-out, a new log-in) is passed over.
  for (int c = 0; c < chat.ConnectionCount(); ++c)
    if (!chat.WaitForPeerClosed(c, 0) && pelk::testing::SendNewOrder(chat, c, "system", notice)) ++told;
  std::printf("online order %s (%ld fen) told to %d till(s)\n", placed.number.c_str(), placed.price, told);
  std::fflush(stdout);
  return pelk::testing::ScriptedReply::Ok("{\"errCode\":0,\"number\":\"" + placed.number +
                                              "\",\"price\":" + std::to_string(placed.price) +
                                              ",\"tills\":" + std::to_string(told) + "}",
                                          "application/json");
}

void PrintBanner(const pelk::testing::FakeCloud& cloud, const pelk::testing::DemoShop& shop,
                 const Arguments& args, const pelk::testing::FakeChatServer* chat) {
  std::printf("pelk-demo-cloud: 本机云端替身，仅供演示（演示餐厅）。\n");
  std::printf("A local stand-in for the cloud with a demo shop; it is not the real cloud service.\n");
  if (args.bind.rfind("127.", 0) != 0)
    std::printf("warning: listening on %s, beyond this computer\n", args.bind.c_str());
  std::printf("listening on %s\n", cloud.HttpBase().c_str());
  if (chat) std::printf("chat server on 127.0.0.1:%u\n", static_cast<unsigned>(chat->Port()));
  if (!args.printer.empty()) std::printf("bills print on %s\n", args.printer.c_str());
  if (!args.state.empty()) std::printf("the shop is kept in %s\n", args.state.c_str());
  const pelk::testing::DemoAccount owner = shop.BusinessAccount();
  std::printf("商家账号 business account: %s / %s (%s)\n", owner.username.c_str(), owner.password.c_str(),
              owner.name.c_str());
  for (const pelk::testing::DemoAccount& e : shop.Employees())
    std::printf("员工 employee: %s / %s (%s)\n", e.username.c_str(), e.password.c_str(), e.name.c_str());
  for (const pelk::testing::DemoMember& m : shop.ShopMembers())
    std::printf("会员卡 member card: %s (%s, %s), no pay password\n", m.number.c_str(), m.display.c_str(),
                m.mobile.c_str());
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

  pelk::testing::DemoShopOptions shopOptions;
  shopOptions.printer = args.printer;
  shopOptions.stateFile = args.state;
  shopOptions.messageServer = args.chat;
  shopOptions.printOnline = args.chat && !args.printer.empty();
  std::unique_ptr<pelk::testing::DemoShop> kept;
  try {
    kept = std::make_unique<pelk::testing::DemoShop>(shopOptions);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pelk-demo-cloud: %s (a new shop starts when the file is removed)\n", e.what());
    return 1;
  }
  pelk::testing::DemoShop& shop = *kept;
  try {
    std::unique_ptr<pelk::testing::FakeChatServer> chat;
    if (args.chat) chat = StartChat();
    pelk::testing::FakeCloudOptions options;
    options.bindAddress = args.bind;
    options.port = args.port;
    options.tls = false;
    pelk::testing::FakeCloud cloud(options);
    shop.Serve(cloud);
    if (chat) {
      cloud.SetHandler("POST", "/demo/online-order", [&shop, &chat](const pelk::testing::RecordedRequest&) {
        return PlaceOnlineOrder(shop, *chat);
      });
    }
    // A call the demo does not know is said as it comes, so what the till asked for shows in the log;
    // from the first call on, so before the banner tells where to call.
    cloud.OnUnrouted([](const std::string& call) {
      std::printf("pelk-demo-cloud: no answer for %s (404)\n", call.c_str());
      std::fflush(stdout);
    });
    PrintBanner(cloud, shop, args, chat.get());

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
