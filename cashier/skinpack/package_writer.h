// Writes a skin package: a compound file whose streams are named by their
// paths inside the package ("main.xml" at the root, "images/tray.png" in the
// storage "images"), the names the skin engine's package reader looks up.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skinpack {

struct PackagePart {
  std::string path;   // inside the package, folders joined by '/'
  std::string bytes;
};

// Writes the parts into `file`, through a temporary file beside it that
// replaces `file` only when everything was written. False with *error set
// when it cannot.
bool WritePackage(const std::string& file, const std::vector<PackagePart>& parts, std::string* error);

}  // namespace skinpack
