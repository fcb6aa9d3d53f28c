// A stand-in main program: appends its arguments to the file named by
// PELK_STANDIN_MAIN_RECORD (when set), then runs for the seconds given as its
// first argument, or until it is ended.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (const char* record = std::getenv("PELK_STANDIN_MAIN_RECORD"); record && *record) {
    if (FILE* f = std::fopen(record, "a")) {
      for (int i = 1; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
      std::fprintf(f, "--\n");
      std::fclose(f);
    }
  }
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 0;
  if (seconds > 0) {
    sleep(static_cast<unsigned>(seconds));
    return 0;
  }
  for (;;) pause();
}
