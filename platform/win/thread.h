// Threads, thread ids and the tick clocks.
//
// Stopping a thread is cooperative: ask it to end (a message, an event) and
// wait on its handle. There is no forced exit or termination.
#pragma once

#include "platform/win/handle.h"

#define CREATE_SUSPENDED 0x00000004u
#define STACK_SIZE_PARAM_IS_A_RESERVATION 0x00010000u
#define STILL_ACTIVE 259u

typedef DWORD(WINAPI* PTHREAD_START_ROUTINE)(LPVOID lpThreadParameter);
typedef PTHREAD_START_ROUTINE LPTHREAD_START_ROUTINE;

// Creates a thread; the handle is signalled when the thread has ended: after
// lpStartAddress returns and the thread's thread-local objects are destroyed.
// Returns null (with the last error) when the thread cannot be made.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize,
                    LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter, DWORD dwCreationFlags,
                    LPDWORD lpThreadId);
// Returns the previous suspend count, or (DWORD)-1 on failure.
DWORD ResumeThread(HANDLE hThread);
BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode);

DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();
// A pseudo handle that stands for the calling thread; closing it does nothing.
HANDLE GetCurrentThread();
// Returns the thread id behind a thread handle, 0 on failure.
DWORD GetThreadId(HANDLE hThread);

void Sleep(DWORD dwMilliseconds);
DWORD GetTickCount();
ULONGLONG GetTickCount64();

// The C run-time's thread starters. _beginthreadex returns a handle the caller
// closes (0 on failure). _beginthread returns a handle that closes itself when
// the thread ends ((uintptr_t)-1 on failure): do not wait on it.
uintptr_t _beginthreadex(void* security, unsigned stack_size, unsigned(__stdcall* start_address)(void*),
                         void* arglist, unsigned initflag, unsigned* thrdaddr);
uintptr_t _beginthread(void(__cdecl* start_address)(void*), unsigned stack_size, void* arglist);

namespace win {

// Clears the calling thread's per-thread state (message queue, owned mutexes).
// Threads of CreateThread run it before their handle is signalled; other
// threads run it from their thread-local clean-up.
void EndThreadState();

}  // namespace win
