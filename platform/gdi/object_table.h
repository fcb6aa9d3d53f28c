// Internal: the process-wide GDI handle table.
//
// A handle number is tag << 24 | counter << 16 | index. The counter grows each
// time a slot is reused, so a stale handle finds a different number in its slot
// and fails instead of reaching the new object. Objects are shared_ptr-held:
// a call that found an object keeps it alive even if another thread deletes it.
#pragma once

#include <memory>

#include "platform/gdi/gdi_types.h"

namespace gdi {

class GdiObject {
 public:
  explicit GdiObject(int tag) : tag_(tag) {}
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  int tag() const { return tag_; }
  DWORD handle() const { return handle_; }
  bool stock() const { return stock_; }

 private:
  friend class ObjectTable;
  int tag_;
  DWORD handle_ = 0;
  bool stock_ = false;
  int selections_ = 0;          // guarded by the table lock
  bool deletePending_ = false;  // guarded by the table lock
  HDC owner_ = nullptr;         // the DC holding a selected bitmap
};

class ObjectTable {
 public:
  static ObjectTable& Get();

  // Registers obj and returns its handle number (0 when the table is full).
  DWORD Add(std::shared_ptr<GdiObject> obj, bool stock = false);
  // The live object with this handle and tag (0: any tag), or null after
  // SetLastError(ERROR_INVALID_HANDLE).
  std::shared_ptr<GdiObject> Find(const void* handle, int tag) const;
  // Frees the handle. Stock objects: TRUE, kept. Selected objects: a bitmap
  // FALSE, anything else TRUE with the removal deferred to its last release.
  BOOL Delete(const void* handle, int tag);

  // Selection bookkeeping for DC states. Select fails (false) for a bitmap
  // already selected into another DC.
  bool Select(GdiObject* obj, HDC dc);
  void AddSelection(GdiObject* obj);
  void Release(GdiObject* obj);

 private:
  ObjectTable() = default;
};

template <class T>
std::shared_ptr<T> Find(const void* handle, int tag) {
  return std::static_pointer_cast<T>(ObjectTable::Get().Find(handle, tag));
}

template <class H>
H ToHandle(DWORD number) {
  return reinterpret_cast<H>(static_cast<uintptr_t>(number));
}

inline DWORD HandleNumber(const void* handle) {
  return static_cast<DWORD>(reinterpret_cast<uintptr_t>(handle));
}

// A selection of an object into a DC state: copies (SaveDC) count as further
// selections, and the last one lets a deferred deletion happen.
class Selected {
 public:
  Selected() = default;
  // Takes over a selection already counted by ObjectTable::Select.
  explicit Selected(std::shared_ptr<GdiObject> obj) : obj_(std::move(obj)) {}
  Selected(const Selected& other);
  Selected& operator=(const Selected& other);
  ~Selected();

  GdiObject* get() const { return obj_.get(); }
  const std::shared_ptr<GdiObject>& ptr() const { return obj_; }
  DWORD handle() const { return obj_ ? obj_->handle() : 0; }
  explicit operator bool() const { return obj_ != nullptr; }

 private:
  std::shared_ptr<GdiObject> obj_;
};

}  // namespace gdi
