// Draw elements come from slabs of one size each: a skin holds thousands of
// elements of a few sizes, and taking each from the heap's bins (sorting the
// chunks an earlier unload freed on the way) cost a load more than reading
// the elements' attributes. A slab goes back to the heap when its last
// element is freed, so an unloaded skin keeps no memory.
#include "skin/elements/element_pool.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {

constexpr size_t kSlabBytes = 32 * 1024;
constexpr size_t kGranule = 16;
// Larger objects come from the heap; under the address sanitizer every one
// does, so that it still sees each element's lifetime.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kLargest = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr size_t kLargest = 0;
#else
constexpr size_t kLargest = 2048;
#endif
#else
constexpr size_t kLargest = 2048;
#endif
constexpr size_t kClasses = kLargest / kGranule + 1;

struct FreeSlot {
  FreeSlot* next;
};

struct Slab {
  Slab* prev;  // in its class's list of slabs with room
  Slab* next;
  FreeSlot* free;  // slots freed since
  char* fresh;     // the first slot never handed out
  char* end;
  uint32_t live;
  uint32_t sizeClass;
  bool listed;
};

constexpr size_t kHeader = (sizeof(Slab) + kGranule - 1) / kGranule * kGranule;

struct Pool {
  std::mutex lock;
  Slab* withRoom[kClasses] = {};

  void List(Slab* slab) {
    slab->prev = nullptr;
    slab->next = withRoom[slab->sizeClass];
    if (slab->next != nullptr) slab->next->prev = slab;
    withRoom[slab->sizeClass] = slab;
    slab->listed = true;
  }
  void Unlist(Slab* slab) {
    if (slab->prev != nullptr)
      slab->prev->next = slab->next;
    else
      withRoom[slab->sizeClass] = slab->next;
    if (slab->next != nullptr) slab->next->prev = slab->prev;
    slab->listed = false;
  }
};

Pool& ThePool() {
  static Pool* pool = new Pool;  // never destroyed: elements may outlive static destruction
  return *pool;
}

size_t ClassOf(size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* QvsElementAlloc(size_t size) noexcept {
  if (size == 0 || size > kLargest) return ::operator new(size, std::nothrow);
  const size_t sizeClass = ClassOf(size);
  const size_t bytes = sizeClass * kGranule;
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> guard(pool.lock);
  Slab* slab = pool.withRoom[sizeClass];
  if (slab == nullptr) {
    void* memory = std::aligned_alloc(kSlabBytes, kSlabBytes);
    if (memory == nullptr) return nullptr;
    slab = new (memory) Slab{nullptr,
                             nullptr,
                             nullptr,
                             static_cast<char*>(memory) + kHeader,
                             static_cast<char*>(memory) + kSlabBytes,
                             0,
                             static_cast<uint32_t>(sizeClass),
                             false};
    pool.List(slab);
  }
  void* slot;
  if (slab->free != nullptr) {
    slot = slab->free;
    slab->free = slab->free->next;
  } else {
    slot = slab->fresh;
    slab->fresh += bytes;
  }
  ++slab->live;
  if (slab->free == nullptr && slab->fresh + bytes > slab->end) pool.Unlist(slab);
  return slot;
}

void QvsElementFree(void* pointer, size_t size) noexcept {
  if (pointer == nullptr) return;
  if (size == 0 || size > kLargest) {
    ::operator delete(pointer);
    return;
  }
  auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(pointer) & ~(uintptr_t{kSlabBytes} - 1));
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> guard(pool.lock);
  auto* slot = static_cast<FreeSlot*>(pointer);
  slot->next = slab->free;
  slab->free = slot;
  if (--slab->live == 0) {
    if (slab->listed) pool.Unlist(slab);
    std::free(slab);
    return;
  }
  if (!slab->listed) pool.List(slab);
}
