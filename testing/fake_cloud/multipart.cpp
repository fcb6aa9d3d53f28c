/*
 * Parses form bodies by searching for delimiters, with no copy of the body except the field
 * values. FormBoundary() takes the boundary from the Content-Type header, and ParseMultipart()
 * uses it to cut the body into fields. Both rely on Parameter() to read the `key=value` parts of a
 * header.
 */
#include "testing/fake_cloud/multipart.h"

#include <cctype>
#include <string_view>

namespace pelk::testing {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The value of parameter key in a header value such as
// `form-data; name="a"; filename="b.png"`; nullopt when absent.
std::optional<std::string> Parameter(std::string_view value, const std::string& key) {
  // The text before the first semicolon is the main value, such as form-data, and is skipped.
  size_t pos = value.find(';');
  while (pos != std::string_view::npos) {
    std::string_view rest = value.substr(pos + 1);
    size_t eq = rest.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::string_view name = Trim(rest.substr(0, eq));
    rest = rest.substr(eq + 1);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    std::string text;
    size_t next;
    if (!rest.empty() && rest.front() == '"') {
      // Quoted: runs to the closing quote; a backslash escapes the next byte.
      size_t i = 1;
      for (; i < rest.size() && rest[i] != '"'; ++i) {
        // Stepping over the backslash takes the next byte as it is, so an escaped quote does not
        // end the value.
        if (rest[i] == '\\' && i + 1 < rest.size()) ++i;
        text += rest[i];
      }
      // Searching from the closing quote keeps semicolons inside the quotes from splitting the
      // value.
      next = rest.find(';', i);
    } else {
      next = rest.find(';');
      text = std::string(Trim(rest.substr(0, next)));
    }
    if (EqualNoCase(std::string(name), key)) return text;
    if (next == std::string_view::npos) break;
    // rest is a tail of value, so the size difference is its offset. In the example above, rest
    // starts at the quote at 16 and next is 3, which gives the second semicolon at 19.
    pos = (value.size() - rest.size()) + next;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FormBoundary(const std::string& contentType) {
  std::string_view type = contentType;
  type = Trim(type.substr(0, type.find(';')));
  if (!EqualNoCase(std::string(type), "multipart/form-data")) return std::nullopt;
  auto boundary = Parameter(contentType, "boundary");
  if (!boundary || boundary->empty()) return std::nullopt;
  return boundary;
}

std::optional<std::vector<FormField>> ParseMultipart(const std::string& body, const std::string& boundary) {
  const std::string delimiter = "--" + boundary;
  std::vector<FormField> fields;
  // Anything before the first delimiter is ignored.
  size_t pos = body.find(delimiter);
  if (pos == std::string::npos) return std::nullopt;
  for (;;) {
    pos += delimiter.size();
    if (body.compare(pos, 2, "--") == 0) return fields;  // closing delimiter
    // Rest of the delimiter line (transport padding allowed before CRLF).
    size_t lineEnd = body.find("\r\n", pos);
    if (lineEnd == std::string::npos) return std::nullopt;
    size_t headersEnd = body.find("\r\n\r\n", lineEnd);
    // A field with no headers at all has its blank line right after the delimiter.
    size_t contentStart;
    std::string_view headerBlock;
    // Here headersEnd equals lineEnd, so the length headersEnd - lineEnd - 2 of the other branch
    // would wrap around.
    if (body.compare(lineEnd, 4, "\r\n\r\n") == 0) {
      contentStart = lineEnd + 4;
    } else {
      if (headersEnd == std::string::npos) return std::nullopt;
      headerBlock = std::string_view(body).substr(lineEnd + 2, headersEnd - lineEnd - 2);
      contentStart = headersEnd + 4;
    }
    // The CRLF before a delimiter belongs to the delimiter, so it is left out of the value, while
    // line breaks within the value are kept.
    size_t next = body.find("\r\n" + delimiter, contentStart);
    if (next == std::string::npos) return std::nullopt;

    FormField field;
    field.value = body.substr(contentStart, next - contentStart);
    while (!headerBlock.empty()) {
      size_t eol = headerBlock.find("\r\n");
      std::string_view line = headerBlock.substr(0, eol);
      // The last header line has no CRLF within the block, and the empty view then ends the loop.
      headerBlock = eol == std::string_view::npos ? std::string_view() : headerBlock.substr(eol + 2);
      size_t colon = line.find(':');
      if (colon == std::string_view::npos) continue;
      std::string name(Trim(line.substr(0, colon)));
      std::string_view value = Trim(line.substr(colon + 1));
      if (EqualNoCase(name, "Content-Disposition")) {
        field.name = Parameter(value, "name").value_or("");
        // The presence of the parameter decides: filename="" still marks the field as a file.
        if (auto filename = Parameter(value, "filename")) {
          field.filename = *filename;
          field.isFile = true;
        }
      } else if (EqualNoCase(name, "Content-Type")) {
        field.contentType = std::string(value);
      }
    }
    fields.push_back(std::move(field));
    // next points at the CRLF; two bytes on is the delimiter itself, which the top of the loop
    // steps over.
    pos = next + 2;
  }
}

}  // namespace pelk::testing
