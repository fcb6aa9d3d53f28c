/*
 * Tests a message queue built on a fixed pool of blocks, and the reading and writing of values in
 * a block. A block goes round in a circle: AllocMsg takes it from the pool, the writer fills it,
 * PostMsg queues it, WaitMsg and GetMsg bring it to the consumer, and FreeMsg gives it back. The
 * queue owns the blocks, so the tests hold bare pointers and do not delete them. Within a block, a
 * failed read or write stops those that follow.
 */
#include "runtime/zul_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Uses the steady clock, which clock changes do not move, and cuts to whole milliseconds; the
// lower bounds in the tests leave a little slack.
long long MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
      .count();
}

// Rewinds first so that the read starts at the beginning of the block, wherever the position was.
uint32_t FirstWord(CZulMsg* m) {
  uint32_t v = 0;
  m->Rewind();
  m->ReadUInt32(v);
  return v;
}

}  // namespace

TEST(ZulMsgQueue, PoolRunsOutAndRefills) {
  CZulMsgQueue q;
  EXPECT_EQ(q.AllocMsg(), nullptr);  // before Init
  // Two blocks of 16 bytes each; the pool does not grow, so a third AllocMsg gives null.
  ASSERT_EQ(q.Init(2, 16), 1);
  CZulMsg* a = q.AllocMsg();
  CZulMsg* b = q.AllocMsg();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(q.AllocMsg(), nullptr);
  EXPECT_EQ(q.FreeMsg(a), 0);
  EXPECT_EQ(q.FreeMsg(a), -1);  // already free
  CZulMsg* c = q.AllocMsg();
  EXPECT_EQ(c, a);
  EXPECT_EQ(q.FreeMsg(nullptr), -1);

  CZulMsgQueue other;
  ASSERT_EQ(other.Init(1, 8), 1);
  EXPECT_EQ(other.FreeMsg(b), -1);  // not one of its blocks
  EXPECT_EQ(other.PostMsg(b), -1);

  // A pool of no blocks is refused with 0, where success gives 1.
  EXPECT_EQ(q.Init(0, 16), 0);
  EXPECT_EQ(q.AllocMsg(), nullptr);
}

TEST(ZulMsgQueue, PostsCollapseIntoOneWakeUpAndKeepTheirOrder) {
  CZulMsgQueue q;
  ASSERT_EQ(q.Init(4, 16), 1);
  for (uint32_t i = 1; i <= 3; ++i) {
    CZulMsg* m = q.AllocMsg();
    ASSERT_NE(m, nullptr);
    m->WriteUInt32(i);
    EXPECT_EQ(q.PostMsg(m), 0);
  }
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(q.WaitMsg(1000), 0);
  EXPECT_LT(MsSince(start), 500);
  start = std::chrono::steady_clock::now();
  // The three blocks are still queued here, yet the wait runs its full time. A consumer must
  // therefore empty the queue after each wake-up, not take one block per wait.
  EXPECT_EQ(q.WaitMsg(60), 0);  // one signal for three posts: this one runs out
  EXPECT_GE(MsSince(start), 55);
  for (int i = 1; i <= 3; ++i) {
    int remaining = -1;
    CZulMsg* m = q.GetMsg(&remaining);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(FirstWord(m), static_cast<uint32_t>(i));
    // The count is what is left after this block was taken: 2, 1, then 0.
    EXPECT_EQ(remaining, 3 - i);
    q.FreeMsg(m);
  }
  int remaining = -1;
  EXPECT_EQ(q.GetMsg(&remaining), nullptr);
  // The count is set even when there is no block to return.
  EXPECT_EQ(remaining, 0);
  EXPECT_EQ(q.GetFreeCount(), 4u);
}

TEST(ZulMsgQueue, WaitOnEmptyQueueTimesOut) {
  CZulMsgQueue q;
  ASSERT_EQ(q.Init(1, 8), 1);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(q.WaitMsg(100), 0);  // a time-out is no error: the consumer just finds nothing
  EXPECT_GE(MsSince(start), 95);
  EXPECT_LT(MsSince(start), 2000);
  EXPECT_EQ(q.GetMsg(nullptr), nullptr);

  CZulMsgQueue never_made;
  // A queue without a pool gives -1 at once, which sets it apart from a time-out.
  EXPECT_EQ(never_made.WaitMsg(0), -1);
}

TEST(ZulMsgQueue, FreeingAPostedBlockWithdrawsIt) {
  CZulMsgQueue q;
  ASSERT_EQ(q.Init(2, 8), 1);
  CZulMsg* a = q.AllocMsg();
  CZulMsg* b = q.AllocMsg();
  a->WriteUInt32(1);
  b->WriteUInt32(2);
  q.PostMsg(a);
  q.PostMsg(b);
  EXPECT_EQ(q.PostMsg(a), -1);  // posted twice
  // Freeing takes the block out of the posted list as well, so the consumer cannot receive a block
  // that is back in the pool.
  EXPECT_EQ(q.FreeMsg(a), 0);
  EXPECT_EQ(q.GetPostedCount(), 1u);
  CZulMsg* m = q.GetMsg(nullptr);
  ASSERT_EQ(m, b);
  EXPECT_EQ(q.GetMsg(nullptr), nullptr);
}

// Eight blocks serve 2000 messages, so the producers depend on the consumer returning blocks.
// Order is checked within each producer, since messages of different producers may interleave
// freely.
TEST(ZulMsgQueue, ProducersAndOneConsumer) {
  constexpr int kProducers = 4;
  constexpr uint32_t kEach = 500;
  CZulMsgQueue q;
  ASSERT_EQ(q.Init(8, 8), 1);
  std::vector<std::thread> producers;
  for (uint32_t p = 0; p < kProducers; ++p) {
    producers.emplace_back([&q, p] {
      for (uint32_t i = 0; i < kEach;) {
        CZulMsg* m = q.AllocMsg();
        // The pool is empty for the moment; i stays as it is, so the same number is tried again.
        if (m == nullptr) {
          std::this_thread::yield();
          continue;
        }
        m->WriteUInt32(p).WriteUInt32(i);
        q.PostMsg(m);
        ++i;
      }
    });
  }
  std::vector<uint32_t> next(kProducers, 0);
  uint32_t received = 0;
  bool in_order = true;
  while (received < kProducers * kEach) {
    ASSERT_NE(q.WaitMsg(5000), -1);
    // Takes blocks until none is left, because one signal can stand for several posts.
    while (CZulMsg* m = q.GetMsg(nullptr)) {
      uint32_t p = 0, i = 0;
      m->ReadUInt32(p).ReadUInt32(i);
      ASSERT_FALSE(m->Failed());
      ASSERT_LT(p, static_cast<uint32_t>(kProducers));
      // Once false it stays false, so a single message out of order fails the check at the end.
      in_order = in_order && i == next[p];
      next[p] = i + 1;
      ++received;
      q.FreeMsg(m);
    }
  }
  for (auto& t : producers) t.join();
  EXPECT_TRUE(in_order);
  EXPECT_EQ(q.GetFreeCount(), 8u);
}

// The pool has a single block of 16 bytes, so a test that wants a fresh one must free m_ before it
// allocates again.
class ZulMsgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(q_.Init(1, 16), 1);
    m_ = q_.AllocMsg();
    ASSERT_NE(m_, nullptr);
  }
  CZulMsgQueue q_;
  CZulMsg* m_ = nullptr;
};

TEST_F(ZulMsgTest, ValuesAndStringsRoundTrip) {
  m_->WriteUInt8(0xAB).WriteUInt16(0x1234).WriteString("abc");
  EXPECT_EQ(m_->GetLength(), 1u + 2u + 7u);  // abc: length 3 in 4 bytes, then the bytes
  // Skips the 1 and 2 bytes of the first two values. The length is stored low byte first, and the
  // literal is split to keep "abc" out of the hex escape.
  EXPECT_EQ(memcmp(m_->GetData() + 3,
                   "\x03\x00\x00\x00"
                   "abc",
                   7),
            0);
  uint8_t u8 = 0;
  uint16_t u16 = 0;
  std::string s;
  m_->ReadUInt8(u8).ReadUInt16(u16).ReadString(s);
  EXPECT_FALSE(m_->Failed());
  EXPECT_EQ(u8, 0xAB);
  EXPECT_EQ(u16, 0x1234);
  EXPECT_EQ(s, "abc");
  EXPECT_EQ(m_->GetAvailable(), 0u);
}

TEST_F(ZulMsgTest, EmptyAndNullStringsReadBackEmpty) {
  m_->WriteString("").WriteString(static_cast<const char*>(nullptr)).WriteString(std::string("x\0y", 3));
  // The old text shows that reading an empty string overwrites the target.
  std::string a = "old", b = "old", c;
  m_->ReadString(a).ReadString(b).ReadString(c);
  EXPECT_FALSE(m_->Failed());
  EXPECT_EQ(a, "");
  EXPECT_EQ(a.size(), 0u);
  EXPECT_EQ(b, "");
  EXPECT_EQ(c, "x");  // a standard string is written as its C text
}

TEST_F(ZulMsgTest, ShortReadFailsWithoutMovingAndStopsTheChain) {
  m_->WriteBytes("\x01\x02\x03", 3);
  uint32_t v = 0xFFFFFFFF;
  uint8_t b = 0;
  // Three bytes cannot fill a 32-bit value, so the first read fails; one byte would have been
  // enough for the second, but the failure blocks it.
  m_->ReadUInt32(v).ReadUInt8(b);
  EXPECT_TRUE(m_->Failed());
  EXPECT_EQ(v, 0xFFFFFFFFu);
  EXPECT_EQ(b, 0);  // no read after a failed one takes effect
  EXPECT_EQ(m_->GetAvailable(), 3u);

  // Rewind clears the failure along with the read position.
  m_->Rewind();
  EXPECT_FALSE(m_->Failed());
  char peeked[3], read[3];
  // Peeking does not advance, so the read gets the same three bytes.
  m_->PeekBytes(peeked, 3).ReadBytes(read, 3);
  EXPECT_FALSE(m_->Failed());
  EXPECT_EQ(memcmp(peeked, read, 3), 0);
  EXPECT_EQ(memcmp(read, "\x01\x02\x03", 3), 0);
}

// Lengths come from the network: one larger than the block must fail, not
// overrun. The length itself is consumed.
TEST_F(ZulMsgTest, StringLengthBeyondTheDataFails) {
  // 4 is one more than the bytes present. The other two would slip through a check that adds to
  // the length in 32 bits or treats it as signed.
  for (uint32_t len : {4u, 0xFFFFFFFFu, 0x80000000u}) {
    SCOPED_TRACE(len);
    q_.FreeMsg(m_);
    m_ = q_.AllocMsg();
    CZulMsg* m = m_;
    m->WriteUInt32(len).WriteBytes("abc", 3);
    std::string s = "keep";
    m->ReadString(s);
    EXPECT_TRUE(m->Failed());
    EXPECT_EQ(s, "keep");
    EXPECT_EQ(m->GetAvailable(), 3u);
  }
}

TEST_F(ZulMsgTest, WritePastTheBlockFailsAndWritesNothing) {
  m_->WriteUInt32(1).WriteUInt32(2).WriteUInt32(3);  // 12 of 16 bytes
  m_->WriteString("abc");                            // needs 7
  EXPECT_TRUE(m_->Failed());
  // The 4-byte length alone would have fitted, but a string is written whole or not at all: 12 + 7
  // is more than 16.
  EXPECT_EQ(m_->GetLength(), 12u);
  m_->WriteUInt8(9);  // nothing after a failed write
  EXPECT_EQ(m_->GetLength(), 12u);

  q_.FreeMsg(m_);
  m_ = q_.AllocMsg();  // a block taken again starts empty and sound
  EXPECT_FALSE(m_->Failed());
  EXPECT_EQ(m_->GetLength(), 0u);
  EXPECT_EQ(m_->GetSpace(), 16u);
  // One byte more than the block holds.
  char big[17] = {};
  m_->WriteBytes(big, 17);
  EXPECT_TRUE(m_->Failed());
  EXPECT_EQ(m_->GetLength(), 0u);
}
