/*
 * Keeps GDI objects in numbered slots and decides when each one leaves the table. Add fills a
 * slot, Find turns a handle back into an object, and Delete empties the slot or, for a selected
 * object, may leave that to the last Release. Selected drives the selection count through its
 * copies and destructor. One mutex guards the slots, the free list and the selection fields; it
 * isn't recursive, so no object may be destroyed under it if its destructor releases a Selected.
 */
#include "platform/gdi/object_table.h"

#include <mutex>
#include <vector>

namespace gdi {
namespace {

// The highest index that fits the handle's 16 index bits.
constexpr DWORD kMaxSlots = 0xFFFF;

struct Slot {
  std::shared_ptr<GdiObject> obj;
  BYTE counter = 0;
};

std::mutex& TableLock() {
  static std::mutex lock;
  return lock;
}

std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);  // index 0 is never handed out
  return slots;
}

std::vector<DWORD>& FreeSlots() {
  static std::vector<DWORD> free;
  return free;
}

// With the table lock held.
void RemoveLocked(GdiObject* obj) {
  DWORD index = obj->handle() & 0xFFFF;
  Slot& slot = Slots()[index];
  slot.obj.reset();  // obj may die here; callers no longer touch it
  // Bumped on removal, so the slot's next object gets another number; the byte wraps from 255 to
  // 0.
  slot.counter++;
  FreeSlots().push_back(index);
}

}  // namespace

ObjectTable& ObjectTable::Get() {
  static ObjectTable table;
  return table;
}

DWORD ObjectTable::Add(std::shared_ptr<GdiObject> obj, bool stock) {
  std::lock_guard<std::mutex> lock(TableLock());
  auto& slots = Slots();
  auto& free = FreeSlots();
  DWORD index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else if (slots.size() <= kMaxSlots) {
    index = static_cast<DWORD>(slots.size());
    slots.emplace_back();
  } else {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  Slot& slot = slots[index];
  // A brush (tag 2) in slot 5 after one removal gets 0x02010005.
  obj->handle_ = (static_cast<DWORD>(obj->tag()) << 24) | (static_cast<DWORD>(slot.counter) << 16) | index;
  obj->stock_ = stock;
  slot.obj = std::move(obj);
  return slot.obj->handle_;
}

std::shared_ptr<GdiObject> ObjectTable::Find(const void* handle, int tag) const {
  DWORD number = HandleNumber(handle);
  DWORD index = number & 0xFFFF;
  {
    std::lock_guard<std::mutex> lock(TableLock());
    auto& slots = Slots();
    // A pointer with bits above the low 32 would be cut down to a number that might match, so it
    // is refused first.
    if (reinterpret_cast<uintptr_t>(handle) <= 0xFFFFFFFFu && index < slots.size()) {
      const Slot& slot = slots[index];
      if (slot.obj && slot.obj->handle_ == number && !slot.obj->deletePending_ &&
          (tag == 0 || slot.obj->tag() == tag)) {
        return slot.obj;
      }
    }
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

BOOL ObjectTable::Delete(const void* handle, int tag) {
  // Find takes the lock itself and so must run before it is taken here.
  std::shared_ptr<GdiObject> keep = Find(handle, tag);  // freed after the lock is let go
  if (!keep) return FALSE;
  std::lock_guard<std::mutex> lock(TableLock());
  if (keep->stock_) return TRUE;
  if (keep->selections_ > 0) {
    if (keep->tag() == OBJ_BITMAP || keep->tag() == OBJ_DC) return FALSE;
    // From now on Find refuses the handle, while DCs that selected the object go on using it.
    keep->deletePending_ = true;
    return TRUE;
  }
  if (Slots()[keep->handle_ & 0xFFFF].obj != keep) return FALSE;  // another thread was first
  RemoveLocked(keep.get());
  return TRUE;
}

bool ObjectTable::Select(GdiObject* obj, HDC dc) {
  std::lock_guard<std::mutex> lock(TableLock());
  if (obj->tag() == OBJ_BITMAP && !obj->stock_) {
    // The same DC may select its bitmap again; another DC must wait until the count is back to 0.
    if (obj->selections_ > 0 && obj->owner_ != dc) return false;
    obj->owner_ = dc;
  }
  obj->selections_++;
  return true;
}

void ObjectTable::Release(GdiObject* obj) {
  std::shared_ptr<GdiObject> keep;  // a removed object dies after the lock is let go
  std::lock_guard<std::mutex> lock(TableLock());
  if (--obj->selections_ > 0) return;
  obj->owner_ = nullptr;
  if (obj->deletePending_) {
    keep = Slots()[obj->handle_ & 0xFFFF].obj;
    RemoveLocked(obj);
  }
}

void ObjectTable::AddSelection(GdiObject* obj) {
  std::lock_guard<std::mutex> lock(TableLock());
  obj->selections_++;
}

Selected::Selected(const Selected& other) : obj_(other.obj_) {
  if (obj_) ObjectTable::Get().AddSelection(obj_.get());
}

Selected& Selected::operator=(const Selected& other) {
  if (this == &other) return *this;
  // The new selection is counted before the old one is released, which happens when copy goes out
  // of scope.
  Selected copy(other);
  std::swap(obj_, copy.obj_);
  return *this;
}

Selected::~Selected() {
  if (obj_) ObjectTable::Get().Release(obj_.get());
}

}  // namespace gdi
