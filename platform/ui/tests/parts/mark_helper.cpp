// Holds a window mark for the window mark tests, as another process of the
// program would: mark_helper <folder> <class> <title> (UTF-8).
// Prints "ready" once the mark exists; each input line "title <text>" renames
// it and answers "ok" or "failed"; the end of input ends the process and the mark.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/ui/window_marks.h"
#include "platform/win/codepage.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  ui::SetWindowMarkFolder(argv[1]);
  DWORD error = 0;
  auto mark = ui::WindowMark::Create(win::FromUtf8(argv[2]), win::FromUtf8(argv[3]), &error);
  if (!mark) {
    std::printf("failed %u\n", static_cast<unsigned>(error));
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  char line[1024];
  while (std::fgets(line, sizeof(line), stdin) != nullptr) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (text.rfind("title ", 0) == 0) {
      std::printf(mark->SetTitle(win::FromUtf8(text.substr(6))) ? "ok\n" : "failed\n");
      std::fflush(stdout);
    }
  }
  return 0;
}
