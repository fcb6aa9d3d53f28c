/*
 * Checks how the byte stream grows its buffer, replaces its content and keeps it in a temporary
 * file. Content is written, read back and compared, both in memory and through the file.
 */
#include "database/qv_stream.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace {

// Capacity is the request rounded up to a multiple of 1024, so 1500 gives 2048, and a request for
// 0 still gives 1024.
TEST(QVStreamTest, GrowsInStepsOf1024) {
  struct Case {
    DWORD extra, capacity;
  } cases[] = {{1, 1024}, {1024, 2048}, {1500, 2048}, {0, 1024}};
  for (const Case& c : cases) {
    CQVStream s;
    ASSERT_TRUE(s.Grow(c.extra));
    EXPECT_EQ(s.GetCapacity(), c.capacity) << c.extra;
  }
}

TEST(QVStreamTest, WriteReplacesContent) {
  CQVStream s;
  ASSERT_TRUE(s.Write("hello", 5));
  ASSERT_TRUE(s.Write("abc", 3));
  EXPECT_EQ(s.GetLength(), 3u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.GetBuffer()), 3), "abc");
  // A null pointer is accepted with length 0 and empties the stream.
  ASSERT_TRUE(s.Write(nullptr, 0));
  EXPECT_EQ(s.GetLength(), 0u);

  std::string big(5000, 'z');
  ASSERT_TRUE(s.Write(big.data(), static_cast<DWORD>(big.size())));
  std::string back;
  ASSERT_TRUE(s.ReadAll(back));
  EXPECT_EQ(back, big);
}

TEST(QVStreamTest, FileBackedStreamUsesATemporaryFile) {
  std::string name;
  {
    // The stream lives in its own block so that its destructor has run before the last check.
    CQVStream s;
    s.UseFile(nullptr);
    ASSERT_TRUE(s.Write("file data", 9));
    EXPECT_EQ(s.GetLength(), 9u);
    char buf[16] = {};
    EXPECT_EQ(s.Read(buf, sizeof(buf)), 9u);
    EXPECT_STREQ(buf, "file data");
    CString wide = s.GetFileName();
    for (int i = 0; i < wide.GetLength(); ++i) name += static_cast<char>(wide.GetAt(i));
    EXPECT_NE(name.find("pim"), std::string::npos);
    EXPECT_EQ(access(name.c_str(), F_OK), 0);
  }
  EXPECT_NE(access(name.c_str(), F_OK), 0);  // the stream's own file goes with it
}

}  // namespace
