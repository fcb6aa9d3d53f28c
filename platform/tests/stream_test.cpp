// Memory streams over global blocks: reads, writes that grow the block, seeks and Stat.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/win/stream.h"

namespace {

// The stream is opened at position 0 of a 3-byte block. The read stops at 3, so the 4-byte write
// starts there and the block must grow to 3 + 4 = 7 bytes, under the same handle.
TEST(HGlobalStreamTest, GrowsTheBlockKeepingItsHandle) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 3);
  std::memcpy(GlobalLock(block), "abc", 3);
  GlobalUnlock(block);
  IStream* s = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &s), S_OK);

  char buf[8] = {};
  ULONG n = 0;
  EXPECT_EQ(s->Read(buf, 8, &n), S_FALSE);  // short read at the end
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(s->Write("defg", 4, &n), S_OK);
  HGLOBAL under = nullptr;
  ASSERT_EQ(GetHGlobalFromStream(s, &under), S_OK);
  EXPECT_EQ(under, block);
  EXPECT_EQ(GlobalSize(block), 7u);
  EXPECT_EQ(std::memcmp(GlobalLock(block), "abcdefg", 7), 0);
  GlobalUnlock(block);

  // Rows share one stream and depend on their order: 7 - 2 = 5, then 5 + 1 = 6 from the position
  // the previous row left. For a refused row only the result code is checked, so its pos value is
  // unused.
  struct Case {
    LONGLONG move;
    DWORD origin;
    HRESULT hr;
    ULONGLONG pos;
  } const seeks[] = {{-2, STREAM_SEEK_END, S_OK, 5},
                     {1, STREAM_SEEK_CUR, S_OK, 6},
                     {0, STREAM_SEEK_SET, S_OK, 0},
                     {-1, STREAM_SEEK_SET, STG_E_INVALIDFUNCTION, 0},
                     {0, 7, STG_E_INVALIDFUNCTION, 0}};
  for (const auto& c : seeks) {
    LARGE_INTEGER move;
    move.QuadPart = c.move;
    ULARGE_INTEGER pos{};
    EXPECT_EQ(s->Seek(move, c.origin, &pos), c.hr) << c.move;
    if (c.hr == S_OK) {
      EXPECT_EQ(pos.QuadPart, c.pos);
    }
  }
  STATSTG st{};
  EXPECT_EQ(s->Stat(&st, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(st.cbSize.QuadPart, 7u);
  EXPECT_EQ(st.type, static_cast<DWORD>(STGTY_STREAM));
  s->Release();
  GlobalFree(block);  // not the stream's to free
}

TEST(HGlobalStreamTest, NewBlockAndArguments) {
  IStream* s = nullptr;
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, nullptr), E_INVALIDARG);
  // With no block given the stream allocates its own, and TRUE hands it the freeing, so this test
  // has no GlobalFree.
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &s), S_OK);
  IUnknown* unknown = nullptr;
  EXPECT_EQ(s->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  // Release returns the references left: QueryInterface added a second one, so 1 remains here and
  // the last Release gives 0.
  EXPECT_EQ(unknown->Release(), 1u);
  ULARGE_INTEGER size;
  size.QuadPart = 100;
  EXPECT_EQ(s->SetSize(size), S_OK);
  STATSTG st{};
  s->Stat(&st, STATFLAG_NONAME);
  EXPECT_EQ(st.cbSize.QuadPart, 100u);
  EXPECT_EQ(s->Release(), 0u);
}

}  // namespace
