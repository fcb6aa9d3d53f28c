/*
 * Parses a skin document as UTF-8 and returns the first fault found as one line of text, or an
 * empty string. A parse error ends the check before the root's name is looked at.
 */
#include "cashier/skinpack/source_check.h"

#include <pugixml.hpp>

#include <algorithm>

namespace skinpack {

namespace {

std::string At(const std::string& file, const std::string& bytes, ptrdiff_t offset, const std::string& what) {
  const auto end = bytes.begin() + std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(bytes.size()));
  const long line = 1 + std::count(bytes.begin(), end, '\n');
  return file + ":" + std::to_string(line) + ": " + what;
}

}  // namespace

std::string CheckSkinDocument(const std::string& file, const std::string& bytes) {
  pugi::xml_document document;
  const pugi::xml_parse_result result =
      document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) return At(file, bytes, result.offset, result.description());
  const pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "theme")
    return At(file, bytes, root.offset_debug(), "the root element must be \"theme\"");
  return {};
}

}  // namespace skinpack
