#include <gtest/gtest.h>

#include "platform/win/debug.h"

// Narrow text comes in the ANSI code page (GBK by default) and must reach the
// terminal as UTF-8, unchanged otherwise.
TEST(DebugOutputTest, TextArrivesAsUtf8AsGiven) {
  testing::internal::CaptureStderr();
  OutputDebugStringA("a\xD6\xD0\n");
  OutputDebugStringW(L"b\u4E2D");
  OutputDebugStringA(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "a\xE4\xB8\xAD\nb\xE4\xB8\xAD");
}
