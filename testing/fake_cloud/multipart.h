// Splitting a multipart/form-data body into its fields.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "testing/fake_cloud/recorded_request.h"

namespace pelk::testing {

// The boundary parameter of a multipart/form-data Content-Type (quotes
// removed); nullopt for any other content type.
std::optional<std::string> FormBoundary(const std::string& contentType);

// The fields of body in order; nullopt when the body is not well formed
// (missing delimiter, field without header end, no closing delimiter).
std::optional<std::vector<FormField>> ParseMultipart(const std::string& body, const std::string& boundary);

}  // namespace pelk::testing
