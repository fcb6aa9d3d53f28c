// Test support: reading PDF output back with poppler's command-line tools.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace gdi_test {

// Runs a program found on PATH with the arguments and answers its standard
// output; `status` gets the exit code (-1 when it could not run).
inline std::string RunTool(const std::vector<std::string>& argv, int* status = nullptr) {
  if (status) *status = -1;
  int out[2];
  if (argv.empty() || pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, size_t(n));
  close(out[0]);
  int wstatus = 0;
  if (spawned == 0 && waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus) && status) {
    *status = WEXITSTATUS(wstatus);
  }
  return text;
}

// One page rendered in grey levels.
struct GrayPage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  int At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Renders `page` (1 up) of a PDF at `dpi` without antialiasing; empty when it fails.
inline GrayPage RenderPage(const std::string& pdf, int page, int dpi) {
  const std::string base = pdf + ".page";
  int status = -1;
  RunTool({"pdftoppm", "-gray", "-aa", "no", "-aaVector", "no", "-r", std::to_string(dpi), "-f",
           std::to_string(page), "-l", std::to_string(page), "-singlefile", pdf, base},
          &status);
  GrayPage result;
  FILE* file = status == 0 ? fopen((base + ".pgm").c_str(), "rb") : nullptr;
  if (file == nullptr) return result;
  int maxValue = 0;
  if (fscanf(file, "P5 %d %d %d", &result.width, &result.height, &maxValue) == 3 && fgetc(file) != EOF &&
      maxValue == 255) {
    result.pixels.resize(size_t(result.width) * size_t(result.height));
    if (fread(result.pixels.data(), 1, result.pixels.size(), file) != result.pixels.size())
      result = GrayPage();
  } else {
    result = GrayPage();
  }
  fclose(file);
  return result;
}

}  // namespace gdi_test
