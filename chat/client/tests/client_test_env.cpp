/*
 * Runs the chat library for a test program and records what it emits. A global environment starts
 * the library before the first test and stops it after the last. Events arrive in a static
 * callback that finds its recorder through the client's user data, stores a copy under a mutex and
 * wakes waiting tests. Log lines pass through a filter into a global list that exists only while a
 * LogRecorder lives.
 */
#include "chat/client/tests/client_test_env.h"

#include <gtest/gtest.h>

#include <memory>

#include "chat/client/client_test_hooks.h"
#include "testing/temp_program_folder.h"

namespace chat_test {

namespace {

// The library starts once per program, its log file in a temporary program folder.
class LibraryEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::make_unique<pelk::testing::TempProgramFolder>();
    ECTestSetTimerDivisor(kTimerDivisor);
    ASSERT_EQ(ECInit(), 0u);
  }
  void TearDown() override {
    // The library stops before its folder goes, since its log file lies there.
    ECCleanup();
    folder_.reset();
  }

 private:
  std::unique_ptr<pelk::testing::TempProgramFolder> folder_;
};

// Registered during static initialization, before main runs; googletest owns and deletes the
// object.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new LibraryEnvironment);

std::mutex g_logMutex;
std::vector<std::string>* g_logLines = nullptr;

}  // namespace

void EventRecorder::Attach(IEClient* client) {
  // Set before the callback, which casts this pointer on every event.
  client->SetUserData(this);
  client->SetEventCallback(&EventRecorder::Callback);
}

uint32_t EventRecorder::Callback(tagECEVENT* event) {
  auto* self = static_cast<EventRecorder*>(event->client->GetUserData());
  // Runs before the mutex is taken, so the hook can call the recorder's own locking methods.
  if (self->onEvent != nullptr) self->onEvent(*self, event);
  RecordedEvent e;
  e.id = event->event;
  e.code = event->code;
  e.text = event->text;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(event);
  // The event is the head of a longer record; size covers all of it, as As needs.
  e.record.assign(bytes, bytes + event->size);
  e.at = std::chrono::steady_clock::now();
  std::lock_guard<std::mutex> lock(self->mutex_);
  self->events_.push_back(std::move(e));
  self->changed_.notify_all();
  return 0;
}

std::vector<RecordedEvent> EventRecorder::Events() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return events_;
}

std::vector<uint32_t> EventRecorder::Ids() const {
  std::vector<uint32_t> ids;
  for (const RecordedEvent& e : Events()) ids.push_back(e.id);
  return ids;
}

bool EventRecorder::WaitFor(uint32_t id, size_t count, int ms) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] {
    size_t n = 0;
    for (const RecordedEvent& e : events_) n += e.id == id ? 1 : 0;
    return n >= count;
  });
}

RecordedEvent EventRecorder::Last(uint32_t id) const {
  RecordedEvent last;
  for (const RecordedEvent& e : Events()) {
    if (e.id == id) last = e;
  }
  // Without a match this is a default event: id 0, empty record.
  return last;
}

void EventRecorder::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  events_.clear();
}

LogRecorder::LogRecorder() {
  {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_logLines = new std::vector<std::string>;
  }
  ECSetLogFilter(&LogRecorder::Filter);
}

LogRecorder::~LogRecorder() {
  // Unhooked before the list is deleted; Filter drops a line that finds the list null.
  ECRemoveLogFilter(&LogRecorder::Filter);
  std::lock_guard<std::mutex> lock(g_logMutex);
  delete g_logLines;
  g_logLines = nullptr;
}

int LogRecorder::Filter(char /*level*/, const char* /*module*/, const char* /*cls*/, const void* /*object*/,
                        const char* /*function*/, int /*line*/, const char* text) {
  std::lock_guard<std::mutex> lock(g_logMutex);
  if (g_logLines != nullptr && text != nullptr) g_logLines->push_back(text);
  return 1;
}

std::vector<std::string> LogRecorder::Lines() const {
  std::lock_guard<std::mutex> lock(g_logMutex);
  return g_logLines != nullptr ? *g_logLines : std::vector<std::string>();
}

size_t LogRecorder::Count(const std::string& part) const {
  size_t n = 0;
  for (const std::string& line : Lines()) n += line.find(part) != std::string::npos ? 1 : 0;
  return n;
}

}  // namespace chat_test
