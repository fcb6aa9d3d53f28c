/*
 * Checks the C-style system calls by their return codes: semaphores, threads, GUID text, sockets,
 * files and text helpers. Each test stands alone and makes the handles or files it needs; the
 * thread test also uses a semaphore to learn that its procedure has run. Failing input is tried
 * beside good input, because callers tell a timeout, a bad argument and a missing file apart by
 * the number alone. The socket test plays both ends of a connection on one thread, so the order of
 * its calls matters.
 */
#include "runtime/zul_sys.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/tests/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

// The cast drops the fraction, so 59.9 ms reads as 59; lower bounds on the result need some slack.
long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

}  // namespace

TEST(ZulSemaphore, WaitTellsTimeOutFromSuccess) {
  zul_sem_t sem = nullptr;
  // The 1 makes the semaphore start taken, so the waits below find nothing until the first post.
  ASSERT_EQ(zul_sem_create(&sem, 1), 0);

  auto start = Clock::now();
  EXPECT_EQ(zul_sem_wait(sem, 0), ZUL_WAIT_TIMEOUT);  // taken: at once, and not success
  EXPECT_LT(MsSince(start), 50);
  start = Clock::now();
  EXPECT_EQ(zul_sem_wait(sem, 60), ZUL_WAIT_TIMEOUT);
  // The bound is 5 ms under the 60 asked for, to absorb rounding; there is no upper bound, as a
  // busy machine may wake late.
  EXPECT_GE(MsSince(start), 55);

  EXPECT_EQ(zul_sem_post(sem), 0);
  EXPECT_EQ(zul_sem_post(sem), -1);  // already free: the count stays 1
  // One wait succeeds and the next times out, which shows the refused post added nothing; a count
  // of 2 would let both through.
  EXPECT_EQ(zul_sem_wait(sem, 0), 0);
  EXPECT_EQ(zul_sem_wait(sem, 0), ZUL_WAIT_TIMEOUT);
  EXPECT_EQ(zul_sem_close(sem), 0);

  EXPECT_EQ(zul_sem_wait(nullptr, 0), -1);
  EXPECT_EQ(zul_sem_post(nullptr), -1);
  EXPECT_EQ(zul_sem_create(nullptr, 0), -1);
}

TEST(ZulThread, RunsProcedureAndReportsFailure) {
  struct Shared {
    zul_sem_t done;
    int value;
  } shared{nullptr, 0};
  ASSERT_EQ(zul_sem_create(&shared.done, 1), 0);
  zul_thread_t thread = 0;
  auto proc = [](void* arg) {
    // The value is written before the post and read after the wait, so the semaphore orders the
    // two accesses.
    auto* s = static_cast<Shared*>(arg);
    s->value = 7;
    zul_sem_post(s->done);
  };
  ASSERT_EQ(zul_thread_create(&thread, proc, &shared, 0, 0, 64 * 1024), 0);
  EXPECT_NE(thread, static_cast<zul_thread_t>(-1));
  EXPECT_EQ(zul_sem_wait(shared.done, -1), 0);
  EXPECT_EQ(shared.value, 7);
  zul_sem_close(shared.done);

  // The variable still holds the handle from the first call, so reading -1 afterwards shows that a
  // failed create overwrites it.
  EXPECT_EQ(zul_thread_create(&thread, nullptr, nullptr, 0, 0, 0), -1);
  EXPECT_EQ(thread, static_cast<zul_thread_t>(-1));
}

TEST(ZulGuid, BufferSizeAndTextForm) {
  struct Case {
    int size;
    int result;
  };
  // 32 digits and the terminator need 33 bytes, so 32 is the largest size that fails and 33 the
  // smallest that works.
  for (const Case& c : {Case{0, -1}, Case{32, -1}, Case{33, 0}, Case{34, 0}}) {
    SCOPED_TRACE(c.size);
    char buffer[40];
    memset(buffer, 'x', sizeof(buffer));
    EXPECT_EQ(zul_create_guid(buffer, c.size), c.result);
    if (c.size == 0) {
      EXPECT_EQ(buffer[0], 'x');
      continue;
    }
    if (c.result != 0) {
      EXPECT_EQ(buffer[0], '0');
      // At size 32 only the first byte is written, without a terminator, so the other 39 are
      // compared by length and not as a C string.
      EXPECT_EQ(std::string(buffer + 1, sizeof(buffer) - 1), std::string(sizeof(buffer) - 1, 'x'));
      continue;
    }
    ASSERT_EQ(strlen(buffer), 32u);
    for (int i = 0; i < 32; ++i) {
      char ch = buffer[i];
      // The first two groups take 8 + 4 digits, so the third covers indexes 12 to 15.
      bool lower_group = i >= 12 && i < 16;  // the third group is lower case
      bool ok =
          (ch >= '0' && ch <= '9') || (lower_group ? (ch >= 'a' && ch <= 'f') : (ch >= 'A' && ch <= 'F'));
      EXPECT_TRUE(ok) << "digit " << i << " of " << buffer;
    }
  }
  char a[33], b[33];
  ASSERT_EQ(zul_create_guid(a, sizeof(a)), 0);
  ASSERT_EQ(zul_create_guid(b, sizeof(b)), 0);
  EXPECT_STRNE(a, b);
}

TEST(ZulSocket, LoopbackRoundTrip) {
  zul_socket_t server = zul_socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_NE(server, ZUL_INVALID_SOCKET);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  // Port 0 lets the system pick a free port; getsockname then writes it into addr, which the
  // client connects to.
  addr.sin_port = 0;
  ASSERT_EQ(zul_inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr), 1);
  ASSERT_EQ(zul_bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  ASSERT_EQ(listen(server, 1), 0);
  socklen_t len = sizeof(addr);
  ASSERT_EQ(getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len), 0);

  zul_socket_t client = zul_socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_NE(client, ZUL_INVALID_SOCKET);
  // The listening socket queues the connection, so connect returns before accept is called on this
  // same thread.
  ASSERT_EQ(zul_connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  int peer = accept(server, nullptr, nullptr);
  ASSERT_GE(peer, 0);

  EXPECT_EQ(zul_send(client, "ping", 4, 0), 4);
  char buf[8] = {};
  EXPECT_EQ(zul_recv(peer, buf, sizeof(buf), 0), 4);
  EXPECT_STREQ(buf, "ping");
  EXPECT_EQ(zul_send(peer, "pong", 4, 0), 4);

  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(client, &readable);
  timeval timeout{2, 0};
  ASSERT_EQ(zul_select(client + 1, &readable, nullptr, nullptr, &timeout), 1);
  memset(buf, 0, sizeof(buf));
  EXPECT_EQ(zul_recv(client, buf, sizeof(buf), 0), 4);
  EXPECT_STREQ(buf, "pong");

  // Sending to a peer that has gone is an error, not a signal that ends the process.
  EXPECT_EQ(zul_closesocket(peer), 0);
  // The first sends can still succeed until the peer's reset arrives, so this retries for up to
  // about 100 ms, until one fails.
  for (int i = 0; i < 10 && zul_send(client, "x", 1, 0) == 1; ++i) usleep(10000);
  EXPECT_EQ(zul_send(client, "x", 1, 0), -1);
  EXPECT_EQ(zul_closesocket(client), 0);
  EXPECT_EQ(zul_closesocket(server), 0);
  EXPECT_EQ(zul_inet_pton(AF_INET, "not an address", &addr.sin_addr), 0);
}

TEST(ZulFile, SizeAndAccess) {
  zul_test::TempProgramFolder folder;
  std::string path = folder.File("five.bin");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before its size is read.
  std::ofstream(path, std::ios::binary) << "12345";
  EXPECT_EQ(zul_file_size(path.c_str()), 5);
  EXPECT_EQ(zul_access(path.c_str(), 0), 0);
  EXPECT_EQ(zul_access(path.c_str(), 6), 0);
  std::string missing = folder.File("missing");
  EXPECT_EQ(zul_file_size(missing.c_str()), -1);
  EXPECT_EQ(zul_access(missing.c_str(), 0), -1);
  EXPECT_EQ(zul_file_size(nullptr), -1);
}

TEST(ZulText, CompareAndEmpty) {
  EXPECT_EQ(zul_stricmp("Chat", "cHAT"), 0);
  // Bytewise 'a' (97) comes after 'B' (66); only folding the case gives this order.
  EXPECT_LT(zul_stricmp("a", "B"), 0);
  EXPECT_GT(zul_stricmp("b", nullptr), 0);
  EXPECT_EQ(zul_stricmp(nullptr, nullptr), 0);
  EXPECT_EQ(zul_is_empty_str(nullptr), 1);
  EXPECT_EQ(zul_is_empty_str(""), 1);
  EXPECT_EQ(zul_is_empty_str("x"), 0);
}
