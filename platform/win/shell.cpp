#include "platform/win/shell.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwctype>

#include "platform/win/files.h"
#include "platform/win/module.h"
#include "platform/win/process.h"

extern char** environ;

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Parses one argument starting at s[i] (not a blank) by the rules of
// SplitArguments; i moves past it.
std::wstring ParseArgument(std::wstring_view s, size_t* pos) {
  std::wstring arg;
  bool quoted = false;
  size_t i = *pos;
  while (i < s.size()) {
    const wchar_t c = s[i];
    if (IsBlank(c) && !quoted) break;
    if (c == L'\\') {
      size_t n = 0;
      while (i < s.size() && s[i] == L'\\') ++n, ++i;
      if (i < s.size() && s[i] == L'"') {
        arg.append(n / 2, L'\\');
        if (n % 2) {
          arg += L'"';
          ++i;
        }
      } else {
        arg.append(n, L'\\');
      }
    } else if (c == L'"') {
      if (quoted && i + 1 < s.size() && s[i + 1] == L'"') {
        arg += L'"';
        i += 2;
      } else {
        quoted = !quoted;
        ++i;
      }
    } else {
      arg += c;
      ++i;
    }
  }
  *pos = i;
  return arg;
}

HINSTANCE Result(intptr_t code) { return reinterpret_cast<HINSTANCE>(code); }

bool EqualNoCase(const wchar_t* a, const wchar_t* b) {
  for (; *a && *b; ++a, ++b)
    if (std::towlower(*a) != std::towlower(*b)) return false;
  return *a == *b;
}

// "scheme:" with a scheme of two or more characters (one letter and a colon
// is a drive name): a URL the desktop opens, not a file of ours.
bool IsUrl(std::wstring_view file) {
  const size_t colon = file.find(L':');
  if (colon == std::wstring_view::npos || colon < 2 || !std::iswalpha(file[0])) return false;
  for (size_t i = 1; i < colon; ++i) {
    const wchar_t c = file[i];
    if (!std::iswalnum(c) && c != L'+' && c != L'-' && c != L'.') return false;
  }
  return true;
}

// The desktop's opener, "xdg-open" in a folder of PATH; empty when there is none.
std::wstring FindOpener() {
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "";
  while (!folders.empty()) {
    const size_t end = folders.find(':');
    const std::string_view folder = folders.substr(0, end);
    folders = end == std::string_view::npos ? std::string_view() : folders.substr(end + 1);
    if (folder.empty()) continue;
    const std::string candidate = std::string(folder) + "/xdg-open";
    struct stat st {};
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
      return win::WidePath(candidate);
  }
  return L"";
}

}  // namespace

namespace win {

std::vector<std::wstring> SplitArguments(std::wstring_view params) {
  std::vector<std::wstring> args;
  size_t i = 0;
  for (;;) {
    while (i < params.size() && IsBlank(params[i])) ++i;
    if (i >= params.size()) break;
    args.push_back(ParseArgument(params, &i));
  }
  return args;
}

// Starts the program; the caller takes charge of the child.
bool SpawnChild(const std::wstring& program, const std::vector<std::wstring>& args, const std::wstring& dir,
                pid_t* pid) {
  std::vector<std::string> strings;
  strings.reserve(args.size() + 1);
  strings.push_back(NativePath(program));
  for (const std::wstring& a : args) strings.push_back(FsEncode(a));
  std::vector<char*> argv;
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string folder = NativePath(dir);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // As a program started by the shell on Windows inherits no handles, the child
  // gets only the standard streams: no socket, log file or lock of ours.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  // The child starts with no blocked signals and SIGPIPE at its default,
  // whatever this process has set for its own threads.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, pipe;
  sigemptyset(&none);
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &pipe);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t child = 0;
  const int rc = posix_spawn(&child, strings[0].c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    SetLastErrorFromErrno(rc);
    if (rc == ENOEXEC) SetLastError(SE_ERR_BAD_FORMAT);
    return false;
  }
  *pid = child;
  return true;
}

BOOL SpawnProcess(const std::wstring& program, const std::vector<std::wstring>& args, DWORD* pid,
                  const std::wstring& dir, HANDLE* process) {
  pid_t child = 0;
  if (!SpawnChild(program, args, dir, &child)) return FALSE;
  HANDLE h = AdoptChild(child, process != nullptr);
  if (process != nullptr) *process = h;
  if (pid) *pid = static_cast<DWORD>(child);
  return TRUE;
}

}  // namespace win

namespace {

// A URL or a document goes to the desktop's opener as its one argument:
// SE_ERR_FNF without an opener, SE_ERR_NOASSOC when it cannot be started.
HINSTANCE OpenWithDesktop(const std::wstring& target, const std::wstring& dir, HANDLE* process) {
  const std::wstring opener = FindOpener();
  if (opener.empty()) return Result(SE_ERR_FNF);
  pid_t child = 0;
  if (!win::SpawnChild(opener, {target}, dir, &child)) return Result(SE_ERR_NOASSOC);
  HANDLE h = win::AdoptChild(child, process != nullptr);
  if (process != nullptr) *process = h;
  return Result(42);
}

}  // namespace

namespace win {

HINSTANCE ShellOpen(LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters, LPCWSTR lpDirectory,
                    HANDLE* process) {
  if (lpOperation && *lpOperation && !EqualNoCase(lpOperation, L"open")) return Result(SE_ERR_NOASSOC);
  if (!lpFile || !*lpFile) return Result(SE_ERR_FNF);
  const std::wstring dir = lpDirectory && *lpDirectory ? win::WidePath(win::NativePath(lpDirectory)) : L"";
  if (IsUrl(lpFile)) return OpenWithDesktop(lpFile, dir, process);
  std::wstring program = win::WidePath(win::NativePath(lpFile));
  if (program[0] != L'/') program = (dir.empty() ? win::GetProgramFolder() : dir) + L"/" + program;
  const std::string native = win::NativePath(program);
  struct stat st {};
  if (stat(native.c_str(), &st) != 0) return Result(errno == ENOENT ? SE_ERR_FNF : SE_ERR_PNF);
  if (!dir.empty()) {
    struct stat ds {};
    if (stat(win::NativePath(dir).c_str(), &ds) != 0 || !S_ISDIR(ds.st_mode)) return Result(SE_ERR_PNF);
  }
  // A file that is no program is a document: the desktop opens it.
  if (!S_ISREG(st.st_mode)) return Result(SE_ERR_NOASSOC);
  if (access(native.c_str(), X_OK) != 0) return OpenWithDesktop(program, dir, process);
  pid_t child = 0;
  if (!SpawnChild(program, win::SplitArguments(lpParameters ? lpParameters : L""), dir, &child)) {
    switch (GetLastError()) {
      case ERROR_FILE_NOT_FOUND: return Result(SE_ERR_FNF);
      case ERROR_PATH_NOT_FOUND: return Result(SE_ERR_PNF);
      case ERROR_NOT_ENOUGH_MEMORY: return Result(SE_ERR_OOM);
      case SE_ERR_BAD_FORMAT: return Result(SE_ERR_BAD_FORMAT);
      default: return Result(SE_ERR_ACCESSDENIED);
    }
  }
  HANDLE h = AdoptChild(child, process != nullptr);
  if (process != nullptr) *process = h;
  return Result(42);
}

}  // namespace win

HINSTANCE ShellExecuteW(HWND, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters, LPCWSTR lpDirectory,
                        INT) {
  return win::ShellOpen(lpOperation, lpFile, lpParameters, lpDirectory, nullptr);
}

LPWSTR* CommandLineToArgvW(LPCWSTR lpCmdLine, int* pNumArgs) {
  if (!pNumArgs) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<std::wstring> args;
  std::wstring_view s = lpCmdLine ? lpCmdLine : L"";
  if (s.empty()) {
    args.push_back(win::GetProgramFile());
  } else {
    // The program name has its own rule: quotes group, backslashes are literal.
    size_t i = 0;
    std::wstring first;
    if (s[0] == L'"') {
      const size_t close = s.find(L'"', 1);
      first = s.substr(1, close == std::wstring_view::npos ? std::wstring_view::npos : close - 1);
      i = close == std::wstring_view::npos ? s.size() : close + 1;
    } else {
      while (i < s.size() && !IsBlank(s[i])) ++i;
      first = s.substr(0, i);
    }
    args.push_back(first);
    for (std::wstring& a : win::SplitArguments(s.substr(i))) args.push_back(std::move(a));
  }
  size_t chars = 0;
  for (const std::wstring& a : args) chars += a.size() + 1;
  const size_t table = (args.size() + 1) * sizeof(LPWSTR);
  char* block = static_cast<char*>(std::malloc(table + chars * sizeof(wchar_t)));
  if (!block) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto** argv = reinterpret_cast<LPWSTR*>(block);
  auto* text = reinterpret_cast<wchar_t*>(block + table);
  for (size_t k = 0; k < args.size(); ++k) {
    argv[k] = text;
    wmemcpy(text, args[k].c_str(), args[k].size() + 1);
    text += args[k].size() + 1;
  }
  argv[args.size()] = nullptr;
  *pNumArgs = static_cast<int>(args.size());
  return argv;
}

HLOCAL LocalFree(HLOCAL hMem) {
  std::free(hMem);
  return nullptr;
}
