// Checks a skin document's source before it is packed: it must be well-formed
// XML whose root is "theme". A fault is told as "<file>:<line>: <what>", the
// way compilers tell theirs, so the build names the place to mend.
#pragma once

#include <string>

namespace skinpack {

// Empty when the source is sound; otherwise the fault with its file and line.
std::string CheckSkinDocument(const std::string& file, const std::string& bytes);

}  // namespace skinpack
