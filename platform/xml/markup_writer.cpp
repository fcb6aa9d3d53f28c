#include "platform/xml/markup_writer.h"

#include <string_view>

namespace markup {

namespace {

// Text content: only what would end the text or start markup.
void AppendText(std::string_view text, std::string& out) {
  for (char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += ch; break;
    }
  }
}

// Attribute values also escape both quotes, and the blanks that other readers
// would normalise to spaces.
void AppendAttributeValue(std::string_view value, std::string& out) {
  for (char ch : value) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default: out += ch; break;
    }
  }
}

// A CDATA section cannot hold "]]>": it is split across two sections.
void AppendCdata(std::string_view text, std::string& out) {
  out += "<![CDATA[";
  size_t start = 0;
  for (size_t end = text.find("]]>"); end != std::string_view::npos; end = text.find("]]>", start)) {
    out.append(text.substr(start, end + 2 - start));
    out += "]]><![CDATA[";
    start = end + 2;
  }
  out.append(text.substr(start));
  out += "]]>";
}

// Writes a node that has no children to write, or the start tag of an element
// that has some; returns true in that case.
bool AppendOpening(const pugi::xml_node& node, std::string& out) {
  switch (node.type()) {
    case pugi::node_element: {
      out += '<';
      out += node.name();
      for (const pugi::xml_attribute& attr : node.attributes()) {
        out += ' ';
        out += attr.name();
        out += "=\"";
        AppendAttributeValue(attr.value(), out);
        out += '"';
      }
      if (node.first_child()) {
        out += '>';
        return true;
      }
      out += "/>";
      return false;
    }
    case pugi::node_pcdata: AppendText(node.value(), out); return false;
    case pugi::node_cdata: AppendCdata(node.value(), out); return false;
    case pugi::node_comment:
      out += "<!--";
      out += node.value();
      out += "-->";
      return false;
    case pugi::node_pi:
      out += "<?";
      out += node.name();
      if (*node.value() != '\0') {
        out += ' ';
        out += node.value();
      }
      out += "?>";
      return false;
    default: return false;  // declarations and doctypes are not kept
  }
}

// Depth-first without recursion: a deeply nested document from a peer must not
// exhaust the stack.
void WriteTree(const pugi::xml_node& top, std::string& out) {
  pugi::xml_node node = top;
  for (;;) {
    if (AppendOpening(node, out)) {
      node = node.first_child();
      continue;
    }
    while (node != top && !node.next_sibling()) {
      node = node.parent();
      out += "</";
      out += node.name();
      out += '>';
    }
    if (node == top) return;
    node = node.next_sibling();
  }
}

}  // namespace

void WriteDocument(const pugi::xml_node& doc, std::string& out) {
  for (const pugi::xml_node& node : doc.children()) WriteTree(node, out);
}

}  // namespace markup
