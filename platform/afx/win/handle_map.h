// Internal: the handle-to-wrapper maps behind FromHandle.
//
// A permanent wrapper is one that made or attached its handle; it is found
// from every thread while it holds the handle. Any other handle asked for
// gets a temporary wrapper, kept per thread until the thread frees its
// temporaries (at idle) or ends; freeing one never touches its handle.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace afx {

// Release(o) clears o's handle fields so that deleting o leaves the handle alive.
template <class Object, void (*Release)(Object*)>
class HandleMap {
 public:
  void SetPermanent(void* handle, Object* object) {
    std::lock_guard<std::mutex> lock(mutex_);
    permanent_[handle] = object;
    generation_.fetch_add(1, std::memory_order_release);
  }
  // Only the wrapper that is mapped: a handle attached twice stays with the later one.
  void RemovePermanent(void* handle, Object* object) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = permanent_.find(handle);
    if (it != permanent_.end() && it->second == object) permanent_.erase(it);
    generation_.fetch_add(1, std::memory_order_release);
  }
  // Every window message asks this: the thread's last answer is reused while
  // no handle has been mapped or unmapped since (any change bumps the generation).
  Object* LookupPermanent(void* handle) {
    thread_local LastLookup last;
    const std::uint64_t generation = generation_.load(std::memory_order_acquire);
    if (last.map == this && last.generation == generation && last.handle == handle) return last.object;
    Object* object;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = permanent_.find(handle);
      object = it == permanent_.end() ? nullptr : it->second;
    }
    last = LastLookup{this, generation, handle, object};
    return object;
  }

  Object* LookupTemporary(void* handle) {
    auto& temps = Temporaries();
    auto it = temps.find(handle);
    return it == temps.end() ? nullptr : it->second.get();
  }
  Object* AddTemporary(void* handle, Object* object) {
    Temporaries()[handle].reset(object);
    return object;
  }
  void DeleteTemporaries() { Temporaries().clear(); }

 private:
  struct Releaser {
    void operator()(Object* object) const {
      Release(object);
      delete object;
    }
  };
  using Temps = std::unordered_map<void*, std::unique_ptr<Object, Releaser>>;
  static Temps& Temporaries() {
    static thread_local Temps temps;
    return temps;
  }

  struct LastLookup {
    const HandleMap* map = nullptr;
    std::uint64_t generation = 0;
    void* handle = nullptr;
    Object* object = nullptr;
  };

  std::mutex mutex_;
  std::unordered_map<void*, Object*> permanent_;
  std::atomic<std::uint64_t> generation_{1};
};

}  // namespace afx
