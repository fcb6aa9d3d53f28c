// The reference count and interface answer of the COM-style objects the layer
// makes on the heap: one reference at birth, the object deleted with the last.
#pragma once

#include <atomic>
#include <initializer_list>

#include "platform/win/unknown.h"

namespace win {

template <class Interface>
class ComObject : public Interface {
 public:
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ComObject() = default;
  virtual ~ComObject() = default;

  // Hands out this object for IUnknown and for each of ids; E_NOINTERFACE
  // (and a null pointer) for any other, E_POINTER without an out pointer.
  HRESULT Answer(REFIID riid, void** out, std::initializer_list<const IID*> ids = {}) {
    if (!out) return E_POINTER;
    bool known = IsEqualGUID(riid, IID_IUnknown);
    for (const IID* id : ids) known = known || IsEqualGUID(riid, *id);
    *out = known ? static_cast<Interface*>(this) : nullptr;
    if (!known) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

 private:
  std::atomic<ULONG> refs_{1};
};

}  // namespace win
