/*
 * Turns the value of an HTTP Range header into inclusive first and last positions within a body of
 * the given size. A malformed value or a list of ranges gives the default ByteRange, a well-formed
 * range outside the body kUnsatisfiable.
 */
#include "testing/fake_cloud/byte_range.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace pelk::testing {
namespace {

// The whole text must be digits; a sign, trailing characters or an overflow give nothing.
std::optional<std::size_t> Number(std::string_view s) {
  std::size_t value = 0;
  if (s.empty()) return std::nullopt;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

ByteRange ParseByteRange(const std::string& header, std::size_t size) {
  ByteRange whole;
  std::string_view text = header;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.substr(0, 6) != "bytes=") return whole;
  text.remove_prefix(6);
  size_t dash = text.find('-');
  if (dash == std::string_view::npos || text.find(',') != std::string_view::npos) return whole;
  std::string_view from = text.substr(0, dash), to = text.substr(dash + 1);

  ByteRange range;
  range.kind = ByteRange::Kind::kSlice;
  if (from.empty()) {
    // Suffix: the last n bytes.
    auto n = Number(to);
    if (!n) return whole;
    if (*n == 0 || size == 0) return {ByteRange::Kind::kUnsatisfiable, 0, 0};
    // Of 1000 bytes, "bytes=-200" gives 800 to 999, and "bytes=-5000" gives all, without size - *n
    // wrapping around.
    range.first = *n >= size ? 0 : size - *n;
    range.last = size - 1;
    return range;
  }
  auto first = Number(from);
  if (!first) return whole;
  std::optional<std::size_t> last;
  if (!to.empty()) {
    last = Number(to);
    if (!last || *last < *first) return whole;
  }
  if (*first >= size) return {ByteRange::Kind::kUnsatisfiable, 0, 0};
  range.first = *first;
  // An end past the body is clamped: "bytes=900-5000" of 1000 bytes ends at 999.
  range.last = last && *last < size ? *last : size - 1;
  return range;
}

}  // namespace pelk::testing
