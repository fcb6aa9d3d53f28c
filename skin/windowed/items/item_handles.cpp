// The item handle table: slots in a vector. A freed slot waits in a queue and
// is reused only once enough others wait behind it, oldest first, so a slot's
// counter turns over only after about a million deletions.
#include "skin/windowed/items/item_handles.h"

#include <deque>
#include <mutex>
#include <vector>

namespace {

// A handle: bits 0-17 the slot (from 1), bits 18-19 the kind, bits 20-29 the
// slot's reuse counter. Bits 30 and 31 stay clear, so a handle is a positive
// 32-bit integer for scripts and never meets the root and position values.
constexpr UINT kSlotBits = 18;
constexpr UINT kSlotMask = (1u << kSlotBits) - 1;
constexpr UINT kKindShift = kSlotBits;
constexpr UINT kKindMask = 3;
constexpr UINT kCounterShift = 20;
constexpr UINT kCounterMask = 0x3FF;
// Freed slots that wait before the oldest of them is reused.
constexpr size_t kMinFree = 1024;

struct Slot {
  const void* owner = nullptr;
  QVTREENODE* node = nullptr;
  UINT kind = 0;
  UINT counter = 0;
};

struct Table {
  std::mutex lock;           // scripts' worker threads may ask too
  std::vector<Slot> slots{1};  // slot 0 is never used: no handle is 0
  std::deque<UINT> free;
};

Table& TheTable() {
  static Table table;
  return table;
}

UINT MakeHandle(UINT slot, const Slot& entry) {
  return slot | (entry.kind << kKindShift) | (entry.counter << kCounterShift);
}

// The slot a handle names when its kind and counter still match; 0 otherwise.
UINT SlotOf(const Table& table, UINT handle) {
  const UINT slot = handle & kSlotMask;
  if (slot == 0 || slot >= table.slots.size() || (handle >> 30) != 0) return 0;
  const Slot& entry = table.slots[slot];
  if (entry.node == nullptr || handle != MakeHandle(slot, entry)) return 0;
  return slot;
}

}  // namespace

UINT QvsItemHandleAdd(const void* owner, QVTREENODE* node, UINT kind) {
  if (node == nullptr || kind == 0 || kind > kKindMask) return 0;
  Table& table = TheTable();
  std::lock_guard<std::mutex> guard(table.lock);
  UINT slot = 0;
  if (table.free.size() >= kMinFree || (!table.free.empty() && table.slots.size() > kSlotMask)) {
    slot = table.free.front();
    table.free.pop_front();
  } else {
    if (table.slots.size() > kSlotMask) return 0;
    slot = static_cast<UINT>(table.slots.size());
    table.slots.emplace_back();
  }
  Slot& entry = table.slots[slot];
  entry.owner = owner;
  entry.node = node;
  entry.kind = kind;
  return MakeHandle(slot, entry);
}

void QvsItemHandleRemove(UINT handle) {
  Table& table = TheTable();
  std::lock_guard<std::mutex> guard(table.lock);
  const UINT slot = SlotOf(table, handle);
  if (slot == 0) return;
  Slot& entry = table.slots[slot];
  entry = Slot{nullptr, nullptr, 0, (entry.counter + 1) & kCounterMask};
  table.free.push_back(slot);
}

QVTREENODE* QvsItemHandleFind(UINT handle, const void* owner, UINT kind) {
  Table& table = TheTable();
  std::lock_guard<std::mutex> guard(table.lock);
  const UINT slot = SlotOf(table, handle);
  if (slot == 0) return nullptr;
  const Slot& entry = table.slots[slot];
  return entry.owner == owner && entry.kind == kind ? entry.node : nullptr;
}
