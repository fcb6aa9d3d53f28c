// Writes a parsed document back as text, the way CMarkup's GetDoc promises:
// raw (no declaration, no indentation), `<name/>` for an empty element,
// attributes in their order, CDATA kept, texts and attribute values escaped so
// that they read back unchanged.
#pragma once

#include <pugixml.hpp>
#include <string>

namespace markup {

// Appends every child of `doc` to `out`.
void WriteDocument(const pugi::xml_node& doc, std::string& out);

}  // namespace markup
