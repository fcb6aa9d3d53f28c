// A stand-in installer: appends its arguments, one a line and "--" after
// them, to the file named by PELK_STANDIN_RECORD, then exits with the code
// in PELK_STANDIN_EXIT (0 when unset).
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (const char* record = std::getenv("PELK_STANDIN_RECORD"); record && *record) {
    if (FILE* f = std::fopen(record, "a")) {
      for (int i = 1; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
      std::fprintf(f, "--\n");
      std::fclose(f);
    }
  }
  const char* code = std::getenv("PELK_STANDIN_EXIT");
  return code ? std::atoi(code) : 0;
}
