// Parameter lists and events: typed gets with the get-error flag, setters that
// append, deep copies, kinds that must have been handed out.
#include <gtest/gtest.h>

#include "foundation/framework/event_data.h"
#include "foundation/framework/event_kinds.h"
#include "foundation/framework/manager.h"

namespace {

TEST(ParamList, TypedGetsSetTheErrorFlag) {
  CParamList list;
  EXPECT_EQ(list.AddParamInt(5), 0);
  // A typed get wants the matching type: the integer 5 reads as a LONG, but as a BOOL it gives 0
  // and sets the flag instead of being converted.
  EXPECT_EQ(list.GetParamLONG(0), 5);
  EXPECT_FALSE(list.IsGetParamError());
  EXPECT_EQ(list.GetParamBOOL(0), 0);
  EXPECT_TRUE(list.IsGetParamError());

  // Out of range: a neutral value and the flag, never an abort.
  struct {
    // The gets run in order while the array is built. The list holds one entry, so index 1 is the
    // first past the end and -1 lies below the start.
    const char* what;
    bool neutral;
  } cases[] = {
      {"LONG", list.GetParamLONG(7) == 0},        {"BOOL", list.GetParamBOOL(-1) == 0},
      {"BYTE", list.GetParamBYTE(1) == 0},        {"pointer", list.GetParamPoint(1) == nullptr},
      {"BSTR", list.GetParamBSTR(1) == nullptr},  {"CString", list.GetParamBSTRAsCString(9).IsEmpty()},
      {"type", list.GetParamType(3) == VT_EMPTY}, {"variant", list.GetParam(3).vt == VT_EMPTY},
  };
  for (const auto& c : cases) EXPECT_TRUE(c.neutral) << c.what;
  EXPECT_TRUE(list.IsGetParamError());
  list.RemoveParam(5);  // changes nothing
  EXPECT_EQ(list.GetCount(), 1);
}

TEST(ParamList, SettersReplaceOrAppend) {
  CParamList list;
  // The list is empty, so setting index 0 appends. Any non-zero value should read back as -1, the
  // VARIANT_TRUE of COM; 7 stands for such a value.
  list.SetParamBool(0, 7);
  EXPECT_EQ(list.GetParamBOOL(0), -1);
  list.SetParamInt(3, 9);  // beyond the end: appended at 1
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetParamLONG(1), 9);
  list.SetParamInt(0, 4);  // replaces the boolean
  EXPECT_EQ(list.GetParamLONG(0), 4);

  int a = 0, b = 0;
  list.AddParamPoint(&a);
  // The list holds three entries by now, so index 9 appends at 3, just behind &a at 2.
  list.SetParamPoint(9, &b);
  EXPECT_EQ(list.GetParamType(2), VT_PELK_POINTER);
  EXPECT_EQ(list.GetParamType(3), 0x4016);
  EXPECT_EQ(list.GetParamPoint(2), &a);
  EXPECT_EQ(list.GetParamPoint(3), &b);

  list.SetParam(0, COleVariant(L"text"));
  list.InsertParam(0, COleVariant(static_cast<BYTE>(200)));
  // Unlike the setters, InsertParam refuses an index beyond the end: the list has five entries and
  // 9 is not turned into an append.
  EXPECT_FALSE(list.InsertParam(9, COleVariant(1L)));
  EXPECT_EQ(list.GetParamBYTE(0), 200);
  EXPECT_STREQ(list.GetParamBSTR(1), L"text");
  EXPECT_EQ(list.GetParamBSTRAsCString(1), CString(L"text"));
  // Removing the byte at the front moves the text from index 1 back to 0.
  list.RemoveParam(0);
  EXPECT_STREQ(list.GetParamBSTR(0), L"text");
  list.RemoveParamAll();
  EXPECT_TRUE(list.IsEmpty());
}

TEST(EventData, CloneIsDeep) {
  CEventData event;
  event.SetEventId(3);
  event.AddParam(COleVariant(L"source"));
  event.AddParamInt(11);
  std::unique_ptr<CEventData> copy = event.Clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetEventId(), 3u);
  EXPECT_EQ(copy->GetKind(), event.GetKind());
  // Changes the copy only: if the two shared the string, the source would now read "changed" as
  // well.
  copy->SetParam(0, COleVariant(L"changed"));
  EXPECT_STREQ(event.GetParamBSTR(0), L"source");
  EXPECT_EQ(copy->GetParamLONG(1), 11);

  CEventData assigned;
  assigned.AddParamInt(1);
  // Assignment replaces the old list: one entry before, two afterwards, not three.
  assigned = event;
  EXPECT_EQ(assigned.GetCount(), 2);
  EXPECT_STREQ(assigned.GetParamBSTR(0), L"source");
}

TEST(EventData, SetKindAcceptsOnlyHandedOutKinds) {
  CManager manager;
  manager.Initialize();  // hands out a kind
  // The counter is shared by the whole process and other tests move it, so the limits are taken
  // relative to it: 1 up to next - 1 have been handed out, and next itself has not.
  const DWORD next = CEventKinds::GetNext();
  CEventData event;
  EXPECT_EQ(event.SetKind(0), 0);
  EXPECT_EQ(event.SetKind(next), 0);
  // A refused SetKind leaves the former kind in place, here the 0 of a new event.
  EXPECT_EQ(event.GetKind(), 0u);
  EXPECT_EQ(event.SetKind(1), 1);
  EXPECT_EQ(event.SetKind(manager.GetEventKind()), 1);
  EXPECT_EQ(event.GetKind(), next - 1);
}

}  // namespace
