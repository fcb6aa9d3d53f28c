// Helpers of the updater's steps: finding a process to end, placing a job's
// relative paths and checking that a job's files are the user's own.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// The first running process of this user (other than the updater) whose
// executable base name equals that of file, ignoring case, opened with the
// access rights; null when there is none.
HANDLE FindProcess(LPCWSTR file, DWORD access, DWORD* pid);

// An empty or absolute path is kept; a relative one lies in the updater's
// folder. '\' becomes '/'.
CString ResolvePath(LPCWSTR path);

// False (with the reason in why) unless the file exists, belongs to the
// updater's user and cannot be written by group or others.
bool IsOwnFile(LPCWSTR path, CString* why);
