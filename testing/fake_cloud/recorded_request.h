// One request as the fake cloud received it, kept for tests to check.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "testing/fake_cloud/scripted_reply.h"

namespace pelk::testing {

// One field of a multipart/form-data body.
struct FormField {
  std::string name;
  std::string value;     // raw bytes
  std::string filename;  // empty for text fields
  std::string contentType;
  bool isFile = false;  // the field carried a filename parameter
};

struct RecordedRequest {
  std::string method;
  std::string path;   // without the query
  std::string query;  // text after '?', as sent
  HeaderList headers;
  std::string body;               // raw bytes
  std::vector<FormField> fields;  // filled for multipart/form-data bodies

  // First header of that name, compared without case.
  std::optional<std::string> Header(const std::string& name) const;
  // First form field of that name, or nullptr.
  const FormField* Field(const std::string& name) const;
  // A query parameter as sent ("" when absent).
  std::string QueryValue(const std::string& name) const;
};

// ASCII comparison without case, as header names are compared.
bool EqualNoCase(const std::string& a, const std::string& b);

}  // namespace pelk::testing
