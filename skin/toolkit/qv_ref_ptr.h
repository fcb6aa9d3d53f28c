// QvRefPtr: holds one reference of an object counted by AddRef/Release (the
// streams and storages of packages and images), released when the holder goes.
#pragma once

#include <cstddef>
#include <utility>

template <class T>
class QvRefPtr {
 public:
  QvRefPtr() = default;
  // Takes a reference of its own.
  explicit QvRefPtr(T* object) : m_p(object) {
    if (m_p != nullptr) m_p->AddRef();
  }
  QvRefPtr(const QvRefPtr& other) : QvRefPtr(other.m_p) {}
  QvRefPtr(QvRefPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
  QvRefPtr& operator=(QvRefPtr other) noexcept {
    std::swap(m_p, other.m_p);
    return *this;
  }
  ~QvRefPtr() { Reset(); }

  // Takes over the reference the caller holds (a creating call's out pointer).
  static QvRefPtr Adopt(T* object) {
    QvRefPtr held;
    held.m_p = object;
    return held;
  }

  T* Get() const { return m_p; }
  T* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }

  void Reset() {
    if (T* old = std::exchange(m_p, nullptr)) old->Release();
  }
  // Drops the reference held and hands out the slot for a call that writes a
  // new one (StgOpenStorage, OpenStream, CreateStreamOnHGlobal).
  T** Put() {
    Reset();
    return &m_p;
  }

 private:
  T* m_p = nullptr;
};

template <class T>
bool operator==(const QvRefPtr<T>& held, std::nullptr_t) {
  return !held;
}
template <class T>
bool operator!=(const QvRefPtr<T>& held, std::nullptr_t) {
  return static_cast<bool>(held);
}
