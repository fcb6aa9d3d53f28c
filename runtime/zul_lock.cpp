// The traced entries of the lock.
#include "runtime/zul_lock.h"

#include "runtime/zul_log.h"

namespace {

constexpr size_t kMaxPosition = 1024;

}  // namespace

void CZulLock::Trace(const char* function, const char* position) {
  std::string prev;
  {
    std::lock_guard<std::mutex> guard(position_mutex_);
    prev = prev_position_;
  }
  // Written before the lock is taken: a waiter that hangs still shows who took it last.
  CZulMethodLog trace('i', "zullog", "zul_lock", this, function, __LINE__, "pos=%s,prev=%s",
                      position != nullptr ? position : "", prev.c_str());
}

void CZulLock::Remember(const char* position) {
  std::lock_guard<std::mutex> guard(position_mutex_);
  prev_position_.assign(position != nullptr ? position : "");
  if (prev_position_.size() > kMaxPosition) prev_position_.resize(kMaxPosition);
}

void CZulLock::LockRead2(const char* position) {
  Trace("CZulLock::LockRead2", position);
  LockRead();
  Remember(position);
}

void CZulLock::LockWrite2(const char* position) {
  Trace("CZulLock::LockWrite2", position);
  Lock();
  Remember(position);
}
