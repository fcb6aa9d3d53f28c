// Starting programs: ShellExecute and the Windows command-line splitting.
// (The shell's file information, SHGetFileInfoW, needs icons and lives in the
// window layer: platform/ui/shell_file_info.h.)
//
// Programs are started with an argument vector (posix_spawn), never through a
// shell, and reaped by a small waiter thread so no zombie is left behind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"

typedef HANDLE HLOCAL;

// Window show states; a started program has no window to show here.
#ifndef SW_HIDE
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWDEFAULT 10
#endif

// ShellExecute results of 32 or less are these failures.
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_BAD_FORMAT 11
#define SE_ERR_NOASSOC 31

// Only the "open" verb (or null) is known; it starts lpFile (relative to
// lpDirectory, or to the program folder without one) with the arguments split
// from lpParameters, in lpDirectory when given. A URL ("scheme:...") or a
// file that is no program is handed, as the one argument, to the desktop's
// opener ("xdg-open" found on PATH): SE_ERR_FNF when there is none,
// SE_ERR_NOASSOC when it cannot be started. Returns a value above 32 on
// success (the program runs on; nothing waits for it).
HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters,
                        LPCWSTR lpDirectory, INT nShowCmd);
inline HINSTANCE ShellExecute(HWND h, LPCWSTR op, LPCWSTR file, LPCWSTR params, LPCWSTR dir, INT show) {
  return ShellExecuteW(h, op, file, params, dir, show);
}

// Splits a whole command line (program name first) as Windows does. The
// result is one block, freed with LocalFree.
LPWSTR* CommandLineToArgvW(LPCWSTR lpCmdLine, int* pNumArgs);
// Frees a block from CommandLineToArgvW; returns null on success.
HLOCAL LocalFree(HLOCAL hMem);

namespace win {

// Splits program arguments by the Windows rules: blanks separate, quotes
// group, 2n backslashes before a quote give n and the quote groups, 2n+1
// give n and a literal quote, other backslashes are literal, and "" inside
// quotes is a literal quote.
std::vector<std::wstring> SplitArguments(std::wstring_view params);

// Starts program with args (argv[0] is the program; args follow), in folder
// dir when not empty. The child inherits the standard streams only. On success stores the process id (may be
// null) and, when process is given, a handle to the process for the caller to wait on and close (process.h);
// returns TRUE. Otherwise FALSE with the last error set.
BOOL SpawnProcess(const std::wstring& program, const std::vector<std::wstring>& args, DWORD* pid,
                  const std::wstring& dir = std::wstring(), HANDLE* process = nullptr);

// ShellExecuteW's work; with process set, a handle to the started process is
// left there (see process.h) when the result is above 32.
HINSTANCE ShellOpen(LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters, LPCWSTR lpDirectory,
                    HANDLE* process);

}  // namespace win
