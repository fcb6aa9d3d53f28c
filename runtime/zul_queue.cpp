// The pool, its lists and the consumer's wake-up semaphore.
#include "runtime/zul_queue.h"

#include <new>
#include <utility>

CZulMsgQueue::~CZulMsgQueue() { Release(); }

// Builds the pool in locals and hands it to the members only once everything has succeeded, so a
// failure leaves the queue as Release left it. Release comes before the guard because it takes
// lock_ itself.
int CZulMsgQueue::Init(uint32_t count, uint32_t size) {
  Release();
  // The product is formed in 64 bits, so it cannot wrap before it is compared with SIZE_MAX.
  if (count == 0 || size == 0 || static_cast<uint64_t>(count) * size > SIZE_MAX) return 0;
  CZulSmartLock guard(lock_);
  std::unique_ptr<uint8_t[]> pool(new (std::nothrow) uint8_t[static_cast<size_t>(count) * size]);
  std::unique_ptr<CZulMsg[]> headers(new (std::nothrow) CZulMsg[count]);
  zul_sem_t sem = nullptr;
  // The semaphore starts taken, so a first WaitMsg blocks until something is posted. It is created
  // last, so no failure path here has one to close.
  if (pool == nullptr || headers == nullptr || zul_sem_create(&sem, 1) != 0) return 0;
  count_ = count;
  size_ = size;
  pool_ = std::move(pool);
  headers_ = std::move(headers);
  sem_ = sem;
  for (uint32_t i = 0; i < count; ++i) {
    CZulMsg& m = headers_[i];
    // With size 16, block 2 covers bytes 32 to 47 and its end_ is offset 48.
    m.start_ = m.write_ = m.read_ = pool_.get() + static_cast<size_t>(i) * size;
    m.end_ = m.start_ + size;
    m.prev_ = i > 0 ? &headers_[i - 1] : nullptr;
    m.next_ = i + 1 < count ? &headers_[i + 1] : nullptr;
  }
  free_head_ = &headers_[0];
  free_count_ = count;
  in_use_head_ = posted_head_ = posted_tail_ = nullptr;
  in_use_count_ = posted_count_ = 0;
  return 1;
}

// Moves the head of the free list to the head of the in-use list; free_count_ and in_use_count_
// together stay equal to count_.
CZulMsg* CZulMsgQueue::AllocMsg() {
  CZulSmartLock guard(lock_);
  CZulMsg* m = free_head_;
  if (m == nullptr) return nullptr;
  free_head_ = m->next_;
  if (free_head_ != nullptr) free_head_->prev_ = nullptr;
  --free_count_;
  m->prev_ = nullptr;
  m->next_ = in_use_head_;
  if (in_use_head_ != nullptr) in_use_head_->prev_ = m;
  in_use_head_ = m;
  ++in_use_count_;
  m->state_ = CZulMsg::State::kInUse;
  m->Reset();
  return m;
}

// A posted block stays on the in-use list as well; the posted list has its own pair of links. The
// state check keeps a block from being linked there twice.
int CZulMsgQueue::PostMsg(CZulMsg* msg) {
  {
    CZulSmartLock guard(lock_);
    if (!Owns(msg) || msg->state_ != CZulMsg::State::kInUse) return -1;
    msg->state_ = CZulMsg::State::kPosted;
    msg->next_posted_ = nullptr;
    msg->prev_posted_ = posted_tail_;
    if (posted_tail_ != nullptr) {
      posted_tail_->next_posted_ = msg;
    } else {
      posted_head_ = msg;
    }
    posted_tail_ = msg;
    ++posted_count_;
  }
  // Fails harmlessly when the consumer has not yet taken the previous signal.
  zul_sem_post(sem_);
  return 0;
}

int CZulMsgQueue::WaitMsg(int ms) {
  if (sem_ == nullptr) return -1;
  // The consumer drains with GetMsg either way: only a failed wait is an error.
  return zul_sem_wait(sem_, ms) < 0 ? -1 : 0;
}

// The block returned is in use again and still counts as such until FreeMsg; it could also be
// posted once more.
CZulMsg* CZulMsgQueue::GetMsg(int* remaining) {
  CZulSmartLock guard(lock_);
  CZulMsg* m = posted_head_;
  if (m != nullptr) {
    UnlinkPosted(m);
    m->state_ = CZulMsg::State::kInUse;
  }
  if (remaining != nullptr) *remaining = static_cast<int>(posted_count_);
  return m;
}

int CZulMsgQueue::FreeMsg(CZulMsg* msg) {
  CZulSmartLock guard(lock_);
  if (!Owns(msg) || msg->state_ == CZulMsg::State::kFree) return -1;
  // Must come before the block is reused, or the posted list would still lead to a free block.
  if (msg->state_ == CZulMsg::State::kPosted) UnlinkPosted(msg);
  if (msg->prev_ != nullptr) {
    msg->prev_->next_ = msg->next_;
  } else {
    in_use_head_ = msg->next_;
  }
  if (msg->next_ != nullptr) msg->next_->prev_ = msg->prev_;
  --in_use_count_;
  msg->prev_ = nullptr;
  msg->next_ = free_head_;
  if (free_head_ != nullptr) free_head_->prev_ = msg;
  free_head_ = msg;
  ++free_count_;
  msg->state_ = CZulMsg::State::kFree;
  return 0;
}

// Pointers from AllocMsg or GetMsg dangle after this. A null pool_ means nothing was built, so a
// repeated call does nothing.
void CZulMsgQueue::Release() {
  CZulSmartLock guard(lock_);
  if (pool_ == nullptr) return;
  pool_.reset();
  headers_.reset();
  zul_sem_close(sem_);
  sem_ = nullptr;
  in_use_head_ = free_head_ = posted_head_ = posted_tail_ = nullptr;
  in_use_count_ = free_count_ = posted_count_ = 0;
  count_ = size_ = 0;
}

uint32_t CZulMsgQueue::GetFreeCount() {
  CZulSmartLock guard(lock_);
  return free_count_;
}

uint32_t CZulMsgQueue::GetPostedCount() {
  CZulSmartLock guard(lock_);
  return posted_count_;
}

// Compares addresses only, so a foreign pointer is rejected before its state_ is read. The caller
// holds lock_, since headers_ and count_ change under it.
bool CZulMsgQueue::Owns(const CZulMsg* msg) const {
  return msg != nullptr && headers_ != nullptr && msg >= headers_.get() && msg < headers_.get() + count_;
}

// Needs lock_ held and a block that is on the posted list; the caller sets the new state_.
void CZulMsgQueue::UnlinkPosted(CZulMsg* msg) {
  if (msg->prev_posted_ != nullptr) {
    msg->prev_posted_->next_posted_ = msg->next_posted_;
  } else {
    posted_head_ = msg->next_posted_;
  }
  if (msg->next_posted_ != nullptr) {
    msg->next_posted_->prev_posted_ = msg->prev_posted_;
  } else {
    posted_tail_ = msg->prev_posted_;
  }
  msg->prev_posted_ = msg->next_posted_ = nullptr;
  --posted_count_;
}
