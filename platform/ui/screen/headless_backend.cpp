// The headless screen: the layer composes into its own image and nothing is
// shown; input comes only from SendInput and the test helpers.
#include <condition_variable>
#include <mutex>

#include "platform/ui/screen/backend.h"

namespace ui::screen {
namespace {

// A composed back end with no window system behind it: presented pictures are dropped and polling
// delivers nothing. Its real work is letting the screen thread sleep. Wait blocks on a condition
// variable until Wake, called from any thread, sets a flag under the mutex, or until the time runs
// out. The flag persists, so a Wake made before Wait is not lost.
class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(SIZE size) : size_(size) {}

  Mode GetMode() const override { return Mode::Composed; }
  const char* Name() const override { return "headless"; }
  SIZE GetDisplaySize() const override { return size_; }
  RECT GetWorkArea() const override { return RECT{0, 0, size_.cx, size_.cy}; }
  bool PrefersVirtualClock() const override { return true; }
  void PresentComposed(cairo_surface_t*, const RECT*, size_t) override {}
  void PollEvents(EventSink&) override {}

  void Wait(int timeoutMs) override {
    std::unique_lock<std::mutex> lock(m_);
    if (!woken_) {
      if (timeoutMs < 0) {
        // The predicate keeps a spurious wake-up from ending the wait.
        cv_.wait(lock, [this] { return woken_; });
      } else {
        cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return woken_; });
      }
    }
    // Uses up the wake: two Wake calls before one Wait end that Wait alone.
    woken_ = false;
  }

  void Wake() override {
    std::lock_guard<std::mutex> lock(m_);
    woken_ = true;
    cv_.notify_all();
  }

  void SetCursor(SystemCursor) override {}
  void SetCursorImage(const CursorImage&) override {}
  void HideCursor() override {}
  void SetTextInput(bool, const RECT*) override {}
  POINT GetPointerPosition() const override { return POINT{0, 0}; }

 private:
  const SIZE size_;
  std::mutex m_;
  std::condition_variable cv_;
  bool woken_ = false;  // guarded by m_
};

}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend(SIZE size) { return std::make_unique<HeadlessBackend>(size); }

}  // namespace ui::screen
