// Message queue between threads over a fixed pool of equal blocks: producers
// take a free block, write a message into it and post it; one consumer waits,
// takes posted blocks in posting order, reads them and frees them.
#pragma once

#include <stdint.h>

#include <memory>

#include <string>

#include "runtime/zul_lock.h"
#include "runtime/zul_sys.h"

class CZulMsgQueue;

// One pooled block. Values are stored in host byte order without alignment; a
// string is a 32-bit length and that many bytes, without a terminator.
//
// Writes and reads are chained (each returns the block). A write that does not
// fit, or a read that needs more bytes than are there, takes no effect and
// marks the block failed; no later write or read takes effect either, so the
// caller tests Failed() once after the chain and abandons the message. A
// string whose bytes are missing fails with its length already read.
class CZulMsg {
 public:
  CZulMsg& WriteUInt8(uint8_t value);
  CZulMsg& WriteUInt16(uint16_t value);
  CZulMsg& WriteUInt32(uint32_t value);
  CZulMsg& WriteString(const char* text);
  CZulMsg& WriteString(const std::string& text);
  CZulMsg& WriteBytes(const void* data, uint32_t length);

  CZulMsg& ReadUInt8(uint8_t& value);
  CZulMsg& ReadUInt16(uint16_t& value);
  CZulMsg& ReadUInt32(uint32_t& value);
  CZulMsg& ReadString(std::string& text);
  CZulMsg& ReadBytes(void* buffer, uint32_t length);
  CZulMsg& PeekBytes(void* buffer, uint32_t length);

  bool Failed() const { return write_failed_ || read_failed_; }
  // Back to the first byte for another reading; clears a read failure.
  void Rewind() {
    read_ = start_;
    read_failed_ = false;
  }

  const uint8_t* GetData() const { return start_; }
  uint32_t GetLength() const { return static_cast<uint32_t>(write_ - start_); }
  uint32_t GetAvailable() const { return static_cast<uint32_t>(write_ - read_); }
  uint32_t GetSpace() const { return static_cast<uint32_t>(end_ - write_); }

 private:
  friend class CZulMsgQueue;
  enum class State : uint8_t { kFree, kInUse, kPosted };

  bool Put(const void* data, uint32_t length);
  bool Get(void* buffer, uint32_t length, bool advance);
  void Reset() {
    write_ = read_ = start_;
    write_failed_ = read_failed_ = false;
  }

  CZulMsg* prev_ = nullptr;  // free or in-use list
  CZulMsg* next_ = nullptr;
  CZulMsg* prev_posted_ = nullptr;
  CZulMsg* next_posted_ = nullptr;
  uint8_t* start_ = nullptr;
  uint8_t* write_ = nullptr;
  uint8_t* read_ = nullptr;
  uint8_t* end_ = nullptr;
  State state_ = State::kFree;
  bool write_failed_ = false;
  bool read_failed_ = false;
};

class CZulMsgQueue {
 public:
  CZulMsgQueue() = default;
  virtual ~CZulMsgQueue();
  CZulMsgQueue(const CZulMsgQueue&) = delete;
  CZulMsgQueue& operator=(const CZulMsgQueue&) = delete;

  // 1 when the pool of count blocks of size bytes is ready, 0 when it could not
  // be made (the queue stays empty).
  int Init(uint32_t count, uint32_t size);
  // A free block with both cursors at its start, or null when none is free.
  CZulMsg* AllocMsg();
  // Appends the block to the posted list and wakes the consumer; -1 for a block
  // that is not in use in this queue.
  int PostMsg(CZulMsg* msg);
  // 0 when the wait ended, by a post or because ms ran out (ms < 0 waits
  // forever); -1 when the wait failed. Posts made while the consumer was busy
  // collapse into one wake-up: drain with GetMsg until it gives null.
  int WaitMsg(int ms);
  // The oldest posted block, or null; remaining (may be null) gets the number
  // of blocks still posted.
  CZulMsg* GetMsg(int* remaining);
  // Gives a block back to the pool (a block still posted is withdrawn first).
  int FreeMsg(CZulMsg* msg);
  void Release();

  uint32_t GetFreeCount();
  uint32_t GetPostedCount();

 private:
  bool Owns(const CZulMsg* msg) const;
  void UnlinkPosted(CZulMsg* msg);

  uint32_t count_ = 0;
  uint32_t size_ = 0;
  std::unique_ptr<uint8_t[]> pool_;  // the blocks' bytes
  CZulLock lock_;
  zul_sem_t sem_ = nullptr;  // made by zul_sem_create, closed by Release
  std::unique_ptr<CZulMsg[]> headers_;
  CZulMsg* in_use_head_ = nullptr;
  CZulMsg* free_head_ = nullptr;
  CZulMsg* posted_head_ = nullptr;
  CZulMsg* posted_tail_ = nullptr;
  uint32_t in_use_count_ = 0;
  uint32_t free_count_ = 0;
  uint32_t posted_count_ = 0;
};
