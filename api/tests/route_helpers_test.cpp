// The JSON body reader and the table-name list of a moved dinner.
#include <gtest/gtest.h>

#include <string>

#include "api/json_body.h"
#include "api/room_routes.h"
#include "platform/win/codepage.h"

namespace {

TEST(JsonBodyTest, RefusesWhatIsNotOneBoundedDocument) {
  struct Case {
    std::string text;
    bool ok;
    long long offset;  // -1: not checked
  } cases[] = {
      {"{\"a\":1}", true, -1},
      {"[1,2]", true, -1},  // parsed; the route refuses it for not being an object
      {"{", false, 1},
      {"{\"a\":1} trailing", false, 8},
      {"{\"a\":\n  x}", false, 8},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    Json::Value value;
    long long offset = -2;
    EXPECT_EQ(c.ok, ApiParseJson(c.text, value, offset)) << c.text;
    if (c.ok) continue;
    EXPECT_TRUE(value.isNull()) << c.text;
    if (c.offset >= 0) {
      EXPECT_EQ(c.offset, offset) << c.text;
    }
  }
  // A megabyte of nesting is refused at the depth bound, without running out of stack.
  const std::string deep = std::string(512 * 1024, '[') + std::string(512 * 1024, ']');
  Json::Value value;
  long long offset = 0;
  EXPECT_FALSE(ApiParseJson(deep, value, offset));
  std::string nested;
  for (int i = 0; i < API_JSON_MAX_DEPTH - 1; ++i) nested += "{\"a\":";
  nested += "1" + std::string(API_JSON_MAX_DEPTH - 1, '}');
  EXPECT_TRUE(ApiParseJson(nested, value, offset));
}

TEST(RoomNameListTest, OnlyWholeItemsAreReplaced) {
  struct Case {
    const wchar_t* list;
    const wchar_t* result;
    bool replaced;
  } cases[] = {
      {L"A1,A10", L"B2,A10", true},
      {L"A10,A1", L"A10,B2", true},
      {L"A1", L"B2", true},
      {L"A10", L"A10", false},
      {L"", L"", false},
      {L"A1,A1", L"B2,B2", true},
  };
  for (const Case& c : cases) {
    CString list = c.list;
    EXPECT_EQ(c.replaced, ApiReplaceRoomName(list, L"A1", L"B2")) << win::ToUtf8(c.list);
    EXPECT_STREQ(c.result, list.GetString()) << win::ToUtf8(c.list);
  }
}

}  // namespace
