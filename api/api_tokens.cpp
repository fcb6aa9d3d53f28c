/*
 * Hands out and checks log-in tokens kept in memory, and counts failed log-ins per address. The
 * token table, the failure table and the clock share one mutex. The public methods take it
 * themselves, so Now and PruneLocked run with it already held and must not lock again. Lapsed
 * entries go in a periodic sweep and also when they are looked up.
 */
#include "api/api_tokens.h"

#include <sys/random.h>

#include <cerrno>
#include <cwchar>

CApiTokens::CApiTokens() = default;

void CApiTokens::SetClock(Clock clock) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_clock = std::move(clock);
}

CApiTokens::TimePoint CApiTokens::Now() const {
  return m_clock ? m_clock() : std::chrono::steady_clock::now();
}

void CApiTokens::PruneLocked(TimePoint now) {
  // One full sweep per window at most: after a sweep at 0 s, a call at 59 s returns here and one
  // at 60 s walks both tables.
  if (now - m_lastPrune < kFailureWindow) return;
  m_lastPrune = now;
  for (auto it = m_tokens.begin(); it != m_tokens.end();)
    it = now - it->second.lastUse >= kIdleLimit ? m_tokens.erase(it) : std::next(it);
  for (auto it = m_failures.begin(); it != m_failures.end();)
    it = now - it->second.windowStart >= kFailureWindow ? m_failures.erase(it) : std::next(it);
}

CString CApiTokens::Issue(const API_TOKEN_USER& user) {
  unsigned char bits[16];
  size_t got = 0;
  // getrandom may deliver fewer bytes than asked for or be interrupted by a signal, so the loop
  // goes on until all 16 are there.
  while (got < sizeof(bits)) {
    const ssize_t n = getrandom(bits + got, sizeof(bits) - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return CString();
    }
    got += static_cast<size_t>(n);
  }
  static const wchar_t kHex[] = L"0123456789abcdef";
  std::wstring token;
  for (unsigned char b : bits) {
    token += kHex[b >> 4];
    token += kHex[b & 0xF];
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  const TimePoint now = Now();
  PruneLocked(now);
  m_tokens[token] = Token{user, now};
  return CString(token.c_str());
}

BOOL CApiTokens::Check(LPCWSTR token, API_TOKEN_USER* user) {
  if (!token || std::wcslen(token) != 32) return FALSE;
  std::lock_guard<std::mutex> lock(m_mutex);
  const TimePoint now = Now();
  auto it = m_tokens.find(token);
  if (it == m_tokens.end()) return FALSE;
  // Looking up does not sweep, so a lapsed token may still be in the map and has to be refused
  // here.
  if (now - it->second.lastUse >= kIdleLimit) {
    m_tokens.erase(it);
    return FALSE;
  }
  it->second.lastUse = now;
  if (user) *user = it->second.user;
  return TRUE;
}

void CApiTokens::Clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_tokens.clear();
  m_failures.clear();
}

BOOL CApiTokens::IsThrottled(const std::string& address) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const TimePoint now = Now();
  auto it = m_failures.find(address);
  if (it == m_failures.end()) return FALSE;
  if (now - it->second.windowStart >= kFailureWindow) {
    m_failures.erase(it);
    return FALSE;
  }
  return it->second.count >= kMaxFailures ? TRUE : FALSE;
}

void CApiTokens::NoteFailure(const std::string& address) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const TimePoint now = Now();
  PruneLocked(now);
  Failures& f = m_failures[address];
  // A new entry has count 0 and opens its window now. Later failures do not move the start, so the
  // window is fixed, not sliding.
  if (f.count == 0 || now - f.windowStart >= kFailureWindow) {
    f.windowStart = now;
    f.count = 0;
  }
  ++f.count;
}
