// The ADO field conversions of the "ado" back end's record sets.
#include "database/ado/ado_value.h"

#include <gtest/gtest.h>

namespace {

// The defaults let a case give just the member its kind uses; the kR8 and kR4 cases pass 0 for
// `integer` to get to `real`.
AdoValue Make(AdoValue::Kind kind, LONGLONG integer = 0, double real = 0, const wchar_t* text = L"") {
  AdoValue v;
  v.kind = kind;
  v.integer = integer;
  v.real = real;
  v.text = text;
  return v;
}

TEST(AdoValueTest, Conversions) {
  // Number and text can differ for one value. kUI2 with 0xFFFF is -1 as a number but "65535" as
  // text. kCurrency counts ten-thousandths: 123400 stays 123400 as a number and reads "12.34" as
  // text. A kI8 value too wide for an int gives 0 there.
  struct Case {
    AdoValue v;
    int asInt;
    LONGLONG asInt64;
    const wchar_t* asText;
  } cases[] = {
      {Make(AdoValue::kNull), 0, 0, L""},
      {Make(AdoValue::kR8, 0, 2.5), 3, 3, L"2.50000000"},
      {Make(AdoValue::kR8, 0, -2.5), -2, -2, L"-2.50000000"},
      {Make(AdoValue::kR4, 0, 1.25), 1, 1, L"1.2500"},
      {Make(AdoValue::kBool, -1), -1, -1, L"TRUE"},
      {Make(AdoValue::kBool, 0), 0, 0, L"FALSE"},
      {Make(AdoValue::kI2, 0xFFFF), -1, -1, L"-1"},
      {Make(AdoValue::kUI2, 0xFFFF), -1, -1, L"65535"},
      {Make(AdoValue::kUI1, 200), 200, 200, L"200"},
      {Make(AdoValue::kI4, -7), -7, -7, L"-7"},
      // 64-bit values keep their high half in text.
      {Make(AdoValue::kI8, 5000000000LL), 0, 5000000000LL, L"5000000000"},
      {Make(AdoValue::kCurrency, 123400), 123400, 123400, L"12.34"},
      {Make(AdoValue::kBstr, 0, 0, L"42abc"), 42, 42, L"42abc"},
      {Make(AdoValue::kDate, 0, 0, L"2024-01-02 03:04:05"), 0, 0, L"2024-01-02 03:04:05"},
      {Make(AdoValue::kBlob), 0, 0, L"[BLOB]"},
      {Make(AdoValue::kVoid, 0xab), 0, 0, L"      ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asText);
    // Starting at 99 shows that a result of 0 was really written, as for null or a date.
    int i = 99;
    LONGLONG i64 = 99;
    std::wstring text;
    EXPECT_EQ(AdoToInt(c.v, i), 1);
    EXPECT_EQ(i, c.asInt);
    EXPECT_EQ(AdoToInt64(c.v, i64), 1);
    EXPECT_EQ(i64, c.asInt64);
    AdoToText(c.v, text);
    EXPECT_EQ(text, c.asText);
  }
  float f = 1;
  EXPECT_EQ(AdoToFloat(Make(AdoValue::kR8, 0, 2.5), f), 1);
  EXPECT_FLOAT_EQ(f, 2.5f);
  // A date is refused here with 0, though the integer conversions above return 1 for it; the
  // output is set to 0 all the same.
  EXPECT_EQ(AdoToFloat(Make(AdoValue::kDate, 0, 0, L"2024-01-02"), f), 0);
  EXPECT_EQ(f, 0.0f);
}

}  // namespace
