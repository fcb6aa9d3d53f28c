// Processes as waitable kernel objects, the start that keeps a handle
// (ShellExecuteEx) and the process snapshot over /proc.
//
// A process handle is signalled once the process has ended. The exit code is
// known for the processes this one started (the layer reaps them) and for a
// process ended through TerminateProcess on a handle of this process; the
// exit code of any other process that has ended cannot be read here.
#pragma once

#include <sys/types.h>

#include "platform/win/handle.h"
#include "platform/win/shell.h"
#include "platform/win/thread.h"

#define PROCESS_TERMINATE 0x0001u
#define PROCESS_QUERY_INFORMATION 0x0400u
#define PROCESS_QUERY_LIMITED_INFORMATION 0x1000u
#define SYNCHRONIZE 0x00100000u
#define PROCESS_ALL_ACCESS 0x001FFFFFu

// Fails with ERROR_INVALID_PARAMETER when no such process runs (an ended,
// unreaped process counts as gone) and with ERROR_ACCESS_DENIED when
// PROCESS_TERMINATE is asked for a process this one may not signal.
HANDLE OpenProcess(DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwProcessId);
// Ends the process at once (SIGKILL); its exit code becomes uExitCode. Fails
// with ERROR_ACCESS_DENIED when it has already ended.
BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode);
// STILL_ACTIVE while it runs. FALSE (ERROR_NOT_SUPPORTED) when it has ended
// and its code is unknown (see above). A process killed by a signal that was
// not sent through TerminateProcess has the code 128 + the signal number.
BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode);
DWORD GetProcessId(HANDLE hProcess);

// ShellExecuteEx: as ShellExecuteW, and with SEE_MASK_NOCLOSEPROCESS the
// started process's handle is left in hProcess for the caller to close.
#define SEE_MASK_DEFAULT 0x00000000u
#define SEE_MASK_NOCLOSEPROCESS 0x00000040u

typedef struct _SHELLEXECUTEINFOW {
  DWORD cbSize;
  ULONG fMask;
  HWND hwnd;
  LPCWSTR lpVerb;
  LPCWSTR lpFile;
  LPCWSTR lpParameters;
  LPCWSTR lpDirectory;
  int nShow;
  HINSTANCE hInstApp;  // the ShellExecuteW result
  HANDLE hProcess;
} SHELLEXECUTEINFOW, *LPSHELLEXECUTEINFOW;
typedef SHELLEXECUTEINFOW SHELLEXECUTEINFO;
typedef LPSHELLEXECUTEINFOW LPSHELLEXECUTEINFO;

// TRUE when the program started; otherwise FALSE with hInstApp holding the
// failure (32 or less) and the last error set.
BOOL ShellExecuteExW(SHELLEXECUTEINFOW* pExecInfo);
inline BOOL ShellExecuteEx(SHELLEXECUTEINFOW* pExecInfo) { return ShellExecuteExW(pExecInfo); }

// The process snapshot: every running process (ended, unreaped ones are
// left out), with the base name of its executable.
#define TH32CS_SNAPPROCESS 0x00000002u

typedef struct tagPROCESSENTRY32W {
  DWORD dwSize;
  DWORD th32ProcessID;
  DWORD cntThreads;
  DWORD th32ParentProcessID;
  WCHAR szExeFile[MAX_PATH];
} PROCESSENTRY32W, *LPPROCESSENTRY32W;
typedef PROCESSENTRY32W PROCESSENTRY32;
typedef LPPROCESSENTRY32W LPPROCESSENTRY32;

// Only TH32CS_SNAPPROCESS is known; th32ProcessID is ignored. Closed with CloseHandle.
HANDLE CreateToolhelp32Snapshot(DWORD dwFlags, DWORD th32ProcessID);
// FALSE with ERROR_NO_MORE_FILES after the last entry; ERROR_BAD_LENGTH when
// dwSize is not the entry's size.
BOOL Process32FirstW(HANDLE hSnapshot, LPPROCESSENTRY32W lppe);
BOOL Process32NextW(HANDLE hSnapshot, LPPROCESSENTRY32W lppe);
inline BOOL Process32First(HANDLE h, LPPROCESSENTRY32W e) { return Process32FirstW(h, e); }
inline BOOL Process32Next(HANDLE h, LPPROCESSENTRY32W e) { return Process32NextW(h, e); }

#ifndef ERROR_NO_MORE_FILES
#define ERROR_NO_MORE_FILES 18L
#endif
#ifndef ERROR_BAD_LENGTH
#define ERROR_BAD_LENGTH 24L
#endif
#ifndef ERROR_NOT_SUPPORTED
#define ERROR_NOT_SUPPORTED 50L
#endif

namespace win {

// Takes charge of a child just started: reaps it when it ends and keeps its
// exit code for the handles opened on it. Returns a handle when wanted
// (null otherwise).
HANDLE AdoptChild(pid_t pid, bool wantHandle);
// The user id that owns the process; false when it cannot be read.
bool GetProcessUser(DWORD pid, uid_t* uid);

}  // namespace win
