// Message-map look-up. Window messages are found through a per-thread cache
// keyed by (class map, message), so a busy window does not walk its class
// chain for every message; command entries match on code and id and are not
// cached (their ids vary with every control).
#include <array>
#include <cstdint>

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
  const AFX_MSGMAP_ENTRY* entry = nullptr;  // null: the class has none
};
constexpr size_t kCacheSlots = 1024;

CacheSlot& SlotFor(const AFX_MSGMAP* map, UINT message) {
  thread_local std::array<CacheSlot, kCacheSlots> cache;
  const auto key = reinterpret_cast<std::uintptr_t>(map) >> 4;
  return cache[(key ^ (message * 2654435761u)) & (kCacheSlots - 1)];
}

}  // namespace

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
  if (map == nullptr) return nullptr;
  // Routed entries depend on code and id; registered ids may change.
  if (IsRouted(message) || IsReflectedRoute(message) || IsRegistered(message))
    return Search(map, message, code, id);
  CacheSlot& slot = SlotFor(map, message);
  if (slot.map == map && slot.message == message) return slot.entry;
  const AFX_MSGMAP_ENTRY* entry = Search(map, message, code, id);
  slot = CacheSlot{map, message, entry};
  return entry;
}
