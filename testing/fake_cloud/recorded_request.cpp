/*
 * Lookups over a recorded request, each a linear scan in which the first match wins.
 */
#include "testing/fake_cloud/recorded_request.h"

#include <cctype>

namespace pelk::testing {

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::optional<std::string> RecordedRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers)
    if (EqualNoCase(key, name)) return value;
  return std::nullopt;
}

// The pointer leads into fields, so it is valid only while this request lives and fields is not
// changed.
const FormField* RecordedRequest::Field(const std::string& name) const {
  for (const auto& field : fields)
    if (field.name == name) return &field;
  return nullptr;
}

std::string RecordedRequest::QueryValue(const std::string& name) const {
  const std::string lead = name + "=";
  for (size_t at = 0; at <= query.size();) {
    size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    // Matching only at the start of a parameter keeps "v" from matching inside "rev=1"; for
    // "rev=1&v=2" it yields "2".
    if (query.compare(at, lead.size(), lead) == 0)
      return query.substr(at + lead.size(), end - at - lead.size());
    at = end + 1;
  }
  return {};
}

}  // namespace pelk::testing
