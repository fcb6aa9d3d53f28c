// The process-wide instance of one of the till's own managers: the manager
// enters itself when made and leaves when deleted (only when it is still the
// one entered), so GetInstance answers it exactly while it lives.
#pragma once

#include <atomic>

template <class T>
class CInstanceSlot {
 public:
  void Enter(T* pManager) { m_pInstance.store(pManager); }
  void Leave(T* pManager) { m_pInstance.compare_exchange_strong(pManager, nullptr); }
  T* Get() const { return m_pInstance.load(); }

 private:
  std::atomic<T*> m_pInstance{nullptr};
};
