/*
 * Keeps one shared outcome per guid in a process-wide map of weak references. Open finds or
 * creates the state, Signal stores an outcome and sets a flag, and Wait hands the outcome out and
 * clears the flag. A signal that comes before the wait is not lost, because the flag stays set.
 */
#include "transfer/end_state.h"

#include <chrono>
#include <map>
#include <string>

namespace {

std::mutex g_registryMutex;
std::map<std::wstring, std::weak_ptr<CTransferEndState>>& Registry() {
  static auto* registry = new std::map<std::wstring, std::weak_ptr<CTransferEndState>>;
  return *registry;
}

}  // namespace

std::shared_ptr<CTransferEndState> CTransferEndState::Open(LPCWSTR guid) {
  std::wstring key(guid ? guid : L"");
  std::lock_guard<std::mutex> guard(g_registryMutex);
  auto& registry = Registry();
  auto it = registry.find(key);
  if (it != registry.end()) {
    // Fails when the last holder has let go but its deleter still waits for the mutex; a new state
    // then replaces the entry.
    if (auto held = it->second.lock()) return held;
  }
  // The last holder takes the entry out again, unless the guid was opened anew meanwhile.
  std::shared_ptr<CTransferEndState> state(new CTransferEndState, [key](CTransferEndState* p) {
    {
      std::lock_guard<std::mutex> guard(g_registryMutex);
      auto found = Registry().find(key);
      if (found != Registry().end() && found->second.expired()) Registry().erase(found);
    }
    delete p;
  });
  registry[key] = state;
  return state;
}

void CTransferEndState::Signal(DWORD result, LPCWSTR error) {
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    // A second Signal before any Wait overwrites the first outcome.
    m_dwResult = result;
    m_strError = error;
    m_bSignalled = true;
  }
  m_signal.notify_one();
}

bool CTransferEndState::Wait(DWORD ms, DWORD& result, CString& error) {
  std::unique_lock<std::mutex> lock(m_mutex);
  if (!m_signal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_bSignalled; })) return false;
  m_bSignalled = false;
  result = m_dwResult;
  error = m_strError;
  return true;
}
