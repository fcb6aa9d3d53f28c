#include "platform/win/debug.h"

#include <cstdio>
#include <string>

#include "platform/win/codepage.h"

namespace {

void Emit(const std::string& utf8) {
  // One write per call, so lines of different threads do not interleave.
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

void OutputDebugStringA(LPCSTR lpOutputString) {
  if (lpOutputString == nullptr) return;
  Emit(win::ToUtf8(win::FromAnsi(lpOutputString)));
}

void OutputDebugStringW(LPCWSTR lpOutputString) {
  if (lpOutputString == nullptr) return;
  Emit(win::ToUtf8(lpOutputString));
}
