// Level characters of the log calls and the numbers they stand for.
// A line is written when its number is not above the threshold.
#pragma once

enum : int {
  QVLOG_LEVEL_ERROR = 10,    // 'e' / 'E'
  QVLOG_LEVEL_WARNING = 20,  // 'w' / 'W'
  QVLOG_LEVEL_INFO = 30,     // 'i' / 'I'
  QVLOG_LEVEL_DEBUG = 40,    // any other character, usually 'd'
};

// Default threshold: errors, warnings and information are written, debug lines are not.
constexpr int QVLOG_DEFAULT_THRESHOLD = QVLOG_LEVEL_INFO;

// Longest message text (in characters) a log call accepts; longer ones are dropped.
constexpr int QVLOG_MAX_TEXT = 10000;
// Size of the buffers messages and lines are formatted into (at most size - 2 characters written).
constexpr int QVLOG_BUFFER_CHARS = 10240;

constexpr int QVLogLevelNumber(char level) {
  switch (level) {
    case 'e':
    case 'E': return QVLOG_LEVEL_ERROR;
    case 'w':
    case 'W': return QVLOG_LEVEL_WARNING;
    case 'i':
    case 'I': return QVLOG_LEVEL_INFO;
    default: return QVLOG_LEVEL_DEBUG;
  }
}
