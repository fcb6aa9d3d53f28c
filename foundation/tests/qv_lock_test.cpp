// The reader/writer lock: readers share, a waiting writer goes first, timed
// attempts give up cleanly and wake the readers they held back.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "foundation/log/qv_lock.h"
#include "testing/wait.h"

namespace {

using pelk::testing::WaitUntil;
using namespace std::chrono_literals;

// True when a reader would have to wait now (a writer holds or waits for the lock).
bool ReadersBlocked(CQVLock& lock) {
  if (lock.TryLockRead(0) == 0) return true;
  lock.Unlock();
  return false;
}

TEST(QVLock, WriterWaitsForAllReaders) {
  CQVLock lock;
  lock.LockRead();
  lock.LockRead();
  std::atomic<bool> wrote{false};
  std::thread writer([&] {
    lock.LockWrite();
    wrote = true;
    lock.Unlock();
  });
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(wrote);
  lock.Unlock();
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(wrote);
  lock.Unlock();
  writer.join();
  EXPECT_TRUE(wrote);
}

TEST(QVLock, WaitingWriterGoesBeforeNewReaders) {
  CQVLock lock;
  lock.LockRead();
  std::atomic<int> order{0}, writerAt{0}, readerAt{0};
  std::thread writer([&] {
    lock.LockWrite();
    writerAt = ++order;
    std::this_thread::sleep_for(10ms);
    lock.Unlock();
  });
  ASSERT_TRUE(WaitUntil([&] { return ReadersBlocked(lock); }, 1000));  // the writer now waits
  std::thread reader([&] {
    lock.LockRead();
    readerAt = ++order;
    lock.Unlock();
  });
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(readerAt, 0);
  lock.Unlock();
  writer.join();
  reader.join();
  EXPECT_EQ(writerAt, 1);
  EXPECT_EQ(readerAt, 2);
}

TEST(QVLock, TimedAttemptsGiveUpCleanly) {
  CQVLock lock;
  lock.LockRead();
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(lock.TryLockWrite(0), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 20ms);
  EXPECT_EQ(lock.TryLockRead(0), 1);  // no waiting writer was left behind
  lock.Unlock();
  lock.Unlock();

  lock.LockWrite();
  std::thread holder([&] {
    std::this_thread::sleep_for(200ms);
    lock.Unlock();
  });
  start = std::chrono::steady_clock::now();
  EXPECT_EQ(lock.TryLockRead(50), 0);
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, 45ms);
  EXPECT_LT(waited, 190ms);
  holder.join();

  lock.Unlock();  // free lock: changes nothing
  EXPECT_EQ(lock.TryLockWrite(0), 1);
  lock.Unlock();
}

TEST(QVLock, ReadersHeldBackByAGivenUpWriterAreWoken) {
  CQVLock lock;
  lock.LockRead();
  std::thread writer([&] { EXPECT_EQ(lock.TryLockWrite(100), 0); });
  ASSERT_TRUE(WaitUntil([&] { return ReadersBlocked(lock); }, 1000));
  std::atomic<bool> read{false};
  std::thread reader([&] {
    lock.LockRead();
    read = true;
    lock.Unlock();
  });
  // The first reader still holds the lock: only the writer's give-up can let the second in.
  EXPECT_TRUE(WaitUntil([&] { return read.load(); }, 2000));
  writer.join();
  reader.join();
  lock.Unlock();
}

}  // namespace
