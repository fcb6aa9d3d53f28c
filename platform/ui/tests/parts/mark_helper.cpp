// Holds a window mark for the window mark tests, as another process of the
// program would: mark_helper <folder> <class> <title> [window] (UTF-8). With
// "window" a real top-level window of that class (never shown) makes the mark.
// Prints "ready" once the mark exists; each input line "title <text>" renames
// it and answers "ok" or "failed"; the end of input ends the process and the mark.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/ui/window_marks.h"
#include "platform/ui/windows_ui.h"
#include "platform/win/codepage.h"

namespace {

// The title-changing part of the two kinds of holders.
class Holder {
 public:
  virtual ~Holder() = default;
  virtual bool SetTitle(const std::wstring& title) = 0;
};

class MarkOnly : public Holder {
 public:
  explicit MarkOnly(std::unique_ptr<ui::WindowMark> mark) : mark_(std::move(mark)) {}
  bool SetTitle(const std::wstring& title) override { return mark_->SetTitle(title); }

 private:
  std::unique_ptr<ui::WindowMark> mark_;
};

class RealWindow : public Holder {
 public:
  explicit RealWindow(HWND hwnd) : hwnd_(hwnd) {}
  ~RealWindow() override { DestroyWindow(hwnd_); }
  bool SetTitle(const std::wstring& title) override { return SetWindowTextW(hwnd_, title.c_str()) != FALSE; }

 private:
  HWND hwnd_;
};

std::unique_ptr<Holder> MakeHolder(const std::wstring& cls, const std::wstring& title, bool window) {
  DWORD error = 0;
  if (!window) {
    auto mark = ui::WindowMark::Create(cls, title, &error);
    if (!mark) {
      std::printf("failed %u\n", static_cast<unsigned>(error));
      return nullptr;
    }
    return std::make_unique<MarkOnly>(std::move(mark));
  }
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = cls.c_str();
  if (RegisterClassExW(&wc) == 0) return nullptr;
  HWND hwnd = CreateWindowExW(0, cls.c_str(), title.c_str(), WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                              nullptr, nullptr);
  if (hwnd == nullptr) {
    std::printf("failed %u\n", static_cast<unsigned>(GetLastError()));
    return nullptr;
  }
  return std::make_unique<RealWindow>(hwnd);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) return 2;
  ui::SetWindowMarkFolder(argv[1]);
  const bool window = argc == 5 && std::strcmp(argv[4], "window") == 0;
  auto holder = MakeHolder(win::FromUtf8(argv[2]), win::FromUtf8(argv[3]), window);
  if (!holder) return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  char line[1024];
  while (std::fgets(line, sizeof(line), stdin) != nullptr) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (text.rfind("title ", 0) == 0) {
      std::printf(holder->SetTitle(win::FromUtf8(text.substr(6))) ? "ok\n" : "failed\n");
      std::fflush(stdout);
    }
  }
  return 0;
}
