// One field value as the ADO objects hand it out (a VARIANT of some kind),
// and the conversions the record-set getters apply to it.
#pragma once

#include <string>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

struct AdoValue {
  // The VARIANT kinds a field can take, with their VARIANT numbers.
  enum Kind : unsigned short {
    kEmpty = 0,
    kNull = 1,
    kI2 = 2,
    kI4 = 3,
    kR4 = 4,
    kR8 = 5,
    kCurrency = 6,  // `integer` holds the value in ten-thousandths
    kDate = 7,      // `text` holds "YYYY-MM-DD hh:mm:ss"
    kBstr = 8,
    kBool = 11,
    kDecimal = 14,  // `real` holds the value
    kI1 = 16,
    kUI1 = 17,
    kUI2 = 18,
    kUI4 = 19,
    kI8 = 20,
    kUI8 = 21,
    kInt = 22,
    kUInt = 23,
    kVoid = 24,
    kBlob = 0x2011,  // VT_ARRAY | VT_UI1
  };

  Kind kind = kEmpty;
  LONGLONG integer = 0;
  double real = 0;
  std::wstring text;
  std::string bytes;
};

// Each returns 1 and the converted value, or 0 (value 0) when the kind does
// not convert.
int AdoToInt(const AdoValue& v, int& out);
int AdoToInt64(const AdoValue& v, LONGLONG& out);
int AdoToFloat(const AdoValue& v, float& out);
void AdoToText(const AdoValue& v, std::wstring& out);
