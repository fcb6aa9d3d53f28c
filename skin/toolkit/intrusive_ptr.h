// A holder of one reference on an object that counts its own (AddRef and
// Release): copying adds a reference, reset and destruction release it.
#pragma once

#include <cstddef>
#include <utility>

template <class T>
class QvsIntrusivePtr {
 public:
  QvsIntrusivePtr() = default;
  // Takes over a reference the caller already holds (a fresh object's first one).
  static QvsIntrusivePtr Adopt(T* object) {
    QvsIntrusivePtr held;
    held.m_p = object;
    return held;
  }
  // Adds a reference of its own.
  static QvsIntrusivePtr Share(T* object) {
    if (object != nullptr) object->AddRef();
    return Adopt(object);
  }
  QvsIntrusivePtr(const QvsIntrusivePtr& other) : m_p(other.m_p) {
    if (m_p != nullptr) m_p->AddRef();
  }
  QvsIntrusivePtr(QvsIntrusivePtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
  QvsIntrusivePtr& operator=(QvsIntrusivePtr other) noexcept {
    std::swap(m_p, other.m_p);
    return *this;
  }
  ~QvsIntrusivePtr() { reset(); }

  // The reference is released after the holder forgot the object, so a
  // release that reaches back into the holder finds it empty.
  void reset() {
    if (T* old = std::exchange(m_p, nullptr)) old->Release();
  }
  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  friend bool operator==(const QvsIntrusivePtr& held, std::nullptr_t) { return held.m_p == nullptr; }

 private:
  T* m_p = nullptr;
};
