/*
 * Checks the helpers that read typed fields from JsonCpp values and write them back. Readers
 * report through their return value, the output variable and, in the SetMask forms, a bit added to
 * the caller's mask, so the tests look at these together. A value of the wrong kind or out of
 * range must leave the output as it was.
 */
#include <gtest/gtest.h>
#include <json/reader.h>

#include <string>

#include "foundation/helpers/json_fields.h"

namespace {

Json::Value Parse(const char* text) {
  // The outcome of parsing is not checked, so callers must pass valid JSON.
  Json::Value v;
  Json::Reader().parse(text, v);
  return v;
}

}  // namespace

TEST(JsonFields, StringReads) {
  Json::Value v = Parse(R"({"e":"","n":12,"s":"\u4e2d\u6587","guid":"g1"})");
  CString out(L"keep");
  // With TRUE an empty string clears the output but returns 0; with FALSE the same field returns
  // 1.
  EXPECT_EQ(JsonGetString(v, "e", out, CP_UTF8, TRUE), 0);
  EXPECT_STREQ(out, L"");
  EXPECT_EQ(JsonGetString(v, "e", out, CP_UTF8, FALSE), 1);
  out = L"keep";
  EXPECT_EQ(JsonGetString(v, "n", out, CP_UTF8, FALSE), 0);  // numbers are not read as text
  EXPECT_STREQ(out, L"keep");
  EXPECT_EQ(JsonGetString(v, "s", out, CP_UTF8, FALSE), 1);
  EXPECT_STREQ(out, L"中文");
  EXPECT_EQ(JsonGetString(v, "missing", out, CP_UTF8, FALSE), 0);

  // By index, only a string element within the array is read; a number, an index past the end or
  // an object gives 0.
  Json::Value arr = Parse(R"(["a","b",3])");
  EXPECT_EQ(JsonGetString(arr, 1, out, CP_UTF8, FALSE), 1);
  EXPECT_STREQ(out, L"b");
  EXPECT_EQ(JsonGetString(arr, 2, out, CP_UTF8, FALSE), 0);
  EXPECT_EQ(JsonGetString(arr, 5, out, CP_UTF8, FALSE), 0);
  EXPECT_EQ(JsonGetString(v, 0, out, CP_UTF8, FALSE), 0);  // an object by index

  ULONGLONG mask = 0;
  // Here the mask tells of success, not the return value: "g1" is read and bit 16 set, yet the
  // call returns 0.
  EXPECT_EQ(JsonGetStringSetMask(v, "guid", out, CP_UTF8, TRUE, mask, 1ull << 16), 0);
  EXPECT_EQ(mask, 1ull << 16);
  EXPECT_STREQ(out, L"g1");
  // The empty string adds no bit 3, and the bit set before stays.
  JsonGetStringSetMask(v, "e", out, CP_UTF8, TRUE, mask, 1ull << 3);
  EXPECT_EQ(mask, 1ull << 16);
}

TEST(JsonFields, NumberConversions) {
  Json::Value v = Parse(
      R"({"i":-7,"u":4294967295,"r":-2.9,"t":true,"f":false,"s":"42","x":"abc","z":null,
          "big":4294967296,"neg":-1,"huge":1e30,"a":[1],"o":{},"i64":9000000000})");
  struct Case {
    const char* name;
    int readInt, intValue;
    int readUint;
    DWORD uintValue;
  };
  // Fractions are cut towards zero, so -2.9 reads as -2, while the unsigned reader refuses
  // negatives. Text is converted: "42" gives 42, and "abc" gives 0 but still counts as read, as
  // does null. Arrays, objects and missing names are not read.
  const Case cases[] = {
      {"i", 1, -7, 0, 0},      {"u", 0, 0, 1, 4294967295u},  // does not fit a signed 32-bit output
      {"r", 1, -2, 0, 0},      {"t", 1, 1, 1, 1},           {"f", 1, 0, 1, 0},   {"s", 1, 42, 1, 42},
      {"x", 1, 0, 1, 0},       {"z", 1, 0, 1, 0},           {"big", 0, 0, 0, 0},  // too big: never cut
      {"neg", 1, -1, 0, 0},    {"huge", 0, 0, 0, 0},        {"a", 0, 0, 0, 0},   {"o", 0, 0, 0, 0},
      {"missing", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 99 is no expected result, so finding it afterwards proves that a refused read did not touch
    // the output.
    int i = 99;
    EXPECT_EQ(JsonGetInt(v, c.name, i), c.readInt);
    EXPECT_EQ(i, c.readInt ? c.intValue : 99);
    DWORD u = 99;
    EXPECT_EQ(JsonGetTid(v, c.name, u), c.readUint);
    EXPECT_EQ(u, c.readUint ? c.uintValue : 99u);
    ULONGLONG mask = 0;
    JsonGetIntSetMask(v, c.name, i, mask, 4);
    EXPECT_EQ(mask, c.readInt ? 4u : 0u);
    mask = 0;
    JsonGetUintSetMask(v, c.name, u, mask, 8);
    EXPECT_EQ(mask, c.readUint ? 8u : 0u);
  }
  INT64 ts = 0;
  EXPECT_EQ(JsonGetTimestamp(v, "i64", ts), 1);
  EXPECT_EQ(ts, 9000000000ll);
  int i = 0;
  // 9000000000 fits the 64-bit timestamp but not the 32-bit output, so this reader refuses it.
  EXPECT_EQ(JsonGetLong(v, "i64", i), 0);
  // Readers by name on a value that is not an object.
  EXPECT_EQ(JsonGetInt(Parse("[1,2]"), "i", i), 0);
  EXPECT_EQ(JsonGetInt(Json::Value(), "i", i), 0);
}

TEST(JsonFields, TimeReads) {
  Json::Value v = Parse(R"({"at":"2015-06-01 08:00:00","empty":"","n":5})");
  __time64_t t = -1;
  ULONGLONG mask = 0;
  EXPECT_EQ(JsonGetTimeSetMask(v, "at", t, TRUE, mask, 2), 1);
  // This is 08:00 in UTC; no local offset is applied.
  EXPECT_EQ(t, 1433145600);
  EXPECT_EQ(mask, 2u);
  mask = 0;
  // Empty text counts as a time that was read, giving 0 and setting the bit, whereas the number
  // below is refused and leaves -1.
  EXPECT_EQ(JsonGetTimeSetMask(v, "empty", t, TRUE, mask, 2), 1);
  EXPECT_EQ(t, 0);
  EXPECT_EQ(mask, 2u);
  t = -1;
  EXPECT_EQ(JsonGetTime(v, "n", t, TRUE), 0);
  EXPECT_EQ(t, -1);
}

TEST(JsonFields, Writers) {
  Json::Value v;
  PelkSetJsonValue(v, "name", L"中", CP_UTF8);
  PelkSetJsonValue(v, "n", -3);
  // Above the signed 32-bit maximum of 2147483647, so it has to be stored as unsigned.
  PelkSetJsonValue(v, "u", 4000000000u);
  PelkSetJsonBoolValue(v, "b", 1);
  PelkSetJsonDateTimeValue(v, "at", 0, CP_UTF8, TRUE);
  EXPECT_EQ(v["name"].asString(), "\xE4\xB8\xAD");
  EXPECT_TRUE(v["n"].isInt());
  EXPECT_EQ(v["n"].asInt(), -3);
  EXPECT_EQ(v["u"].asUInt(), 4000000000u);
  // The flag is written as the number 1, not as JSON true, and readers of the output depend on
  // that type.
  EXPECT_TRUE(v["b"].isNumeric());
  EXPECT_FALSE(v["b"].isBool());
  EXPECT_EQ(v["b"].asInt(), 1);
  EXPECT_EQ(v["at"].asString(), "1970-01-01 00:00:00");
}
