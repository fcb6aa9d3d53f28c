// Message-map look-up through a per-thread cache keyed by (class map,
// message, code, id), so a busy window does not walk its class chain for
// every message. Maps are static, so an answer never goes stale; only
// registered messages, whose ids live in variables, are always searched.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/afx/win/cmd_target.h"
#include "platform/ui/window_messages.h"

namespace {

bool IsRouted(UINT message) { return message == WM_COMMAND || message == WM_NOTIFY; }
bool IsReflectedRoute(UINT message) {
  return message == WM_REFLECT_BASE + WM_COMMAND || message == WM_REFLECT_BASE + WM_NOTIFY;
}
bool IsRegistered(UINT message) { return message >= 0xC000 && message <= 0xFFFF; }

bool Matches(const AFX_MSGMAP_ENTRY& entry, UINT message, UINT code, UINT id) {
  if (entry.pnRegistered != nullptr) return *entry.pnRegistered == message && message != 0;
  if (entry.nMessage != message) return false;
  if (IsRouted(message)) return entry.nCode == code && id >= entry.nID && id <= entry.nLastID;
  if (IsReflectedRoute(message)) return entry.nCode == code;
  return true;
}

const AFX_MSGMAP_ENTRY* Search(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
  for (; map != nullptr; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn != nullptr; ++entry) {
      if (Matches(*entry, message, code, id)) return entry;
    }
  }
  return nullptr;
}

// Direct-mapped: a collision only costs a search.
struct CacheSlot {
  const AFX_MSGMAP* map = nullptr;
  UINT message = 0;
  UINT code = 0;
  UINT id = 0;
  const AFX_MSGMAP_ENTRY* entry = nullptr;  // null: the class has none
};
constexpr size_t kCacheSlots = 1024;

CacheSlot& SlotFor(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
  // On the heap of the threads that dispatch: every thread the process starts (hundreds of server
  // workers among them) would otherwise zero its own 32 KB copy as it begins.
  thread_local std::unique_ptr<std::array<CacheSlot, kCacheSlots>> owned;
  if (!owned) owned = std::make_unique<std::array<CacheSlot, kCacheSlots>>();
  std::array<CacheSlot, kCacheSlots>& cache = *owned;
  auto key = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(map) >> 4);
  key ^= message * 2654435761u;
  key ^= (code * 40503u) ^ (id * 2246822519u);
  return cache[(key ^ (key >> 15)) & (kCacheSlots - 1)];
}

}  // namespace

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
  if (map == nullptr) return nullptr;
  if (IsRegistered(message)) return Search(map, message, code, id);
  // Only routed entries depend on code and id.
  if (!IsRouted(message) && !IsReflectedRoute(message)) code = id = 0;
  CacheSlot& slot = SlotFor(map, message, code, id);
  if (slot.map == map && slot.message == message && slot.code == code && slot.id == id) return slot.entry;
  const AFX_MSGMAP_ENTRY* entry = Search(map, message, code, id);
  slot = CacheSlot{map, message, code, id, entry};
  return entry;
}
