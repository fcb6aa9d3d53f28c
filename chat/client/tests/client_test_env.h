// Shared support of the chat client tests: one started library per test
// program, an event recorder behind the C callback, and a log line recorder.
#pragma once

#include <stdint.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "chat/client/chat_client_exports.h"

namespace chat_test {

// Timers of clients opened in the tests run this many times faster. Under
// ThreadSanitizer the client and the fake server run several times slower, and
// a log-in answered in 600 ms on a loaded machine would time out rightly.
#if defined(__SANITIZE_THREAD__)
constexpr uint32_t kTimerDivisor = 10;
#else
constexpr uint32_t kTimerDivisor = 50;
#endif

struct RecordedEvent {
  uint32_t id = 0;
  uint32_t code = 0;
  std::string text;
  std::vector<uint8_t> record;  // the record's size bytes
  std::chrono::steady_clock::time_point at;

  template <class T>
  const T& As() const& {
    return *reinterpret_cast<const T*>(record.data());
  }
  // A record of a temporary event would dangle.
  template <class T>
  const T& As() const&& = delete;
};

// Receives a client's events through the C callback (the client's user data
// points at the recorder).
class EventRecorder {
 public:
  void Attach(IEClient* client);
  std::vector<RecordedEvent> Events() const;
  std::vector<uint32_t> Ids() const;
  // Waits until count events of that id arrived.
  bool WaitFor(uint32_t id, size_t count, int ms) const;
  RecordedEvent Last(uint32_t id) const;
  void Clear();

  // Called on the control thread for every event.
  static uint32_t Callback(tagECEVENT* event);
  // Run inside the callback, on the control thread, before recording.
  void (*onEvent)(EventRecorder& recorder, tagECEVENT* event) = nullptr;
  uint32_t closeResult = 0;  // what onEvent saw

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<RecordedEvent> events_;
};

// Every log line's text while it lives (a line filter on the library's logger).
class LogRecorder {
 public:
  LogRecorder();
  ~LogRecorder();
  std::vector<std::string> Lines() const;
  size_t Count(const std::string& part) const;

 private:
  static int Filter(char level, const char* module, const char* cls, const void* object, const char* function,
                    int line, const char* text);
};

}  // namespace chat_test
