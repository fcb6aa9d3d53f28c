// The API's own access tokens and the log-in throttle. A token is 128 random
// bits written as 32 hex digits, bound to one employee and kept in memory; it
// lapses after 12 hours without use. An address that fails the log-in 5 times
// within a minute is refused unchecked until that minute ends.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

struct API_TOKEN_USER {
  UINT id = 0;
  CString guid;
  CString display;
};

class CApiTokens {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Clock = std::function<TimePoint()>;

  static constexpr std::chrono::hours kIdleLimit{12};
  static constexpr std::chrono::minutes kFailureWindow{1};
  static constexpr int kMaxFailures = 5;

  CApiTokens();

  // Tests set a clock of their own; null returns to the steady clock.
  void SetClock(Clock clock);

  // A new token for the employee; empty when no random bits could be had.
  CString Issue(const API_TOKEN_USER& user);
  // TRUE (and the employee in user, when given) for a live token, which counts as a use.
  BOOL Check(LPCWSTR token, API_TOKEN_USER* user);
  // Forgets every token and every failure count.
  void Clear();

  // TRUE while the address has used up its failed log-ins of the current minute.
  BOOL IsThrottled(const std::string& address);
  void NoteFailure(const std::string& address);

 private:
  struct Token {
    API_TOKEN_USER user;
    TimePoint lastUse;
  };
  struct Failures {
    TimePoint windowStart;
    int count = 0;
  };

  TimePoint Now() const;
  // Drops what has lapsed, so neither table grows without bound.
  void PruneLocked(TimePoint now);

  std::mutex m_mutex;
  Clock m_clock;
  std::map<std::wstring, Token> m_tokens;
  std::map<std::string, Failures> m_failures;
  TimePoint m_lastPrune{};
};
