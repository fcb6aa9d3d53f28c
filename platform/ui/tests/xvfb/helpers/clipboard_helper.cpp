// Another program on the same X screen, for the clipboard tests:
//   clipboard_helper paste        prints the clipboard's text (UTF-8) once
//                                 there is any, or "none" after five seconds;
//   clipboard_helper copy <text>  puts text on the clipboard, prints "ready"
//                                 and serves it until its input closes.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/ui/windows_ui.h"
#include "platform/win/codepage.h"

namespace {

void PumpOnce() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

bool InputClosed() {
  pollfd p{0, POLLIN, 0};
  if (poll(&p, 1, 10) != 1) return false;
  char c;
  return read(0, &c, 1) <= 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::string error;
  if (!ui::OpenScreen("sdl", &error)) {
    std::printf("no screen: %s\n", error.c_str());
    return 1;
  }
  if (std::strcmp(argv[1], "paste") == 0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      PumpOnce();
      std::wstring text;
      if (ui::GetClipboardText(nullptr, &text) && !text.empty()) {
        std::printf("%s\n", win::ToUtf8(text).c_str());
        return 0;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::printf("none\n");
    return 0;
  }
  if (std::strcmp(argv[1], "copy") == 0 && argc == 3) {
    if (!ui::SetClipboardText(nullptr, win::FromUtf8(argv[2]))) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    while (!InputClosed()) PumpOnce();
    return 0;
  }
  return 2;
}
