// The JSON body reader.
#include <gtest/gtest.h>

#include <string>

#include "api/json_body.h"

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

}  // namespace
