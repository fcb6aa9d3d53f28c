// How the chat contents read JSON members: leniently, as the senders write
// them (a number may come as a text, a flag as true or false), and with one
// error of the library's own for anything that cannot be converted, so no
// error of the JSON library leaves a decoder.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <stdexcept>
#include <string>

// A member of a kind that cannot be read as asked.
class CECPConvertError : public std::runtime_error {
 public:
  explicit CECPConvertError(const char* what) : std::runtime_error(what) {}
};

namespace ecp_json {

// The member of an object; null for a null value or a missing member. A value
// that is neither an object nor null has no members: CECPConvertError.
const Json::Value& Member(const Json::Value& object, const char* name);

// Null gives "" ; a text itself; true/false give "true"/"false".
std::string AsText(const Json::Value& value);
// Null gives 0; integers that fit; reals truncated when they fit; a text its
// leading decimal integer (as atoi reads it); true/false give 1/0.
int32_t AsInt(const Json::Value& value);
uint32_t AsUInt(const Json::Value& value);
uint64_t AsUInt64(const Json::Value& value);

// One line of raw UTF-8 with members sorted by name, then a line feed.
std::string Write(const Json::Value& value);
// False for a text that is not JSON; nesting is bounded.
bool Parse(const std::string& text, Json::Value& value);

}  // namespace ecp_json
