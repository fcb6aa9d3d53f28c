// Thin wrappers over the system calls the runtime and its host libraries use:
// sockets, binary semaphores, threads, files, 8-bit text and GUID text.
#pragma once

#include <stdint.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/time.h>

#include "platform/win/types.h"

// Sockets are BSD descriptors; -1 is the invalid socket.
typedef int zul_socket_t;
#define ZUL_INVALID_SOCKET (-1)

// A binary semaphore (count 0 or 1). Opaque.
struct ZulSemaphore;
typedef ZulSemaphore* zul_sem_t;

// Result of zul_sem_wait when the time ran out before the semaphore was taken.
#define ZUL_WAIT_TIMEOUT 1

// Threads are started detached: the handle identifies the thread but is not joined.
typedef uintptr_t zul_thread_t;
typedef void (*zul_thread_proc)(void* arg);

// Size of a buffer that holds a GUID's 32 hexadecimal digits and the terminator.
#define ZUL_GUID_BUFFER_SIZE 33

// Files.
int zul_access(const char* path, int mode);
int32_t zul_file_size(const char* path);

// Sockets. Start-up and clean-up of the socket library are not needed here.
zul_socket_t zul_socket(int family, int type, int protocol);
int zul_bind(zul_socket_t s, const struct sockaddr* addr, socklen_t addr_len);
int zul_connect(zul_socket_t s, const struct sockaddr* addr, socklen_t addr_len);
int zul_closesocket(zul_socket_t s);
int zul_recv(zul_socket_t s, void* buffer, int size, int flags);
int zul_send(zul_socket_t s, const void* data, int length, int flags);
int zul_select(int nfds, fd_set* read_set, fd_set* write_set, fd_set* error_set, struct timeval* timeout);
int zul_inet_pton(int family, const char* text, void* address_out);

// Binary semaphores. Each returns 0 on success and -1 on failure;
// zul_sem_wait returns ZUL_WAIT_TIMEOUT when the time ran out (ms < 0 waits forever).
// zul_sem_create hands the caller a semaphore it owns and gives back with zul_sem_close.
int zul_sem_create(zul_sem_t* sem, int taken);
int zul_sem_close(zul_sem_t sem);
int zul_sem_post(zul_sem_t sem);
int zul_sem_wait(zul_sem_t sem, int ms);

// Threads. 0 when the thread runs (its handle stored), -1 when it could not start.
int zul_thread_create(zul_thread_t* thread, zul_thread_proc proc, void* arg, int unused1, int unused2,
                      unsigned stack_size);
int zul_sleep(int ms);

// 8-bit text.
int zul_stricmp(const char* a, const char* b);
int zul_is_empty_str(const char* text);

// Writes a new GUID as 32 hexadecimal digits and a NUL. -1 when the buffer is
// smaller than ZUL_GUID_BUFFER_SIZE or no GUID could be made; the first byte is
// then '0'.
int zul_create_guid(char* buffer, int buffer_size);

// Files and folders by 8-bit path.
// 0 when the file was deleted, -1 otherwise.
int zul_delete_file(const char* path);
// 1 when the path exists (file or folder), else 0.
int zul_file_exists(const char* path);
// 1 when the path exists and is a folder, else 0.
int zul_is_folder(const char* path);
// The running program's folder, without the final '/', into the buffer; returns the buffer.
char* zul_module_folder(char* buffer, int size);

// The text between the two double quotes that follow key and then separator in
// text, at most size - 1 (and 1023) characters; empty when any part is missing.
// Returns the buffer.
char* zul_get_quoted_value(const char* text, const char* key, char separator, char* buffer, int size);
// Removes the characters of set from both ends of text, in place; returns text.
// The end is walked by multibyte characters, so a trailing byte of a
// double-byte character is never taken for a set character.
char* zul_trim(char* text, const char* set);
