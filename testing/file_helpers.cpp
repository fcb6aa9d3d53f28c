/*
 * Reads, writes and lists files for tests with the standard library and dirent. The wide-path
 * overloads convert with win::NativePath and call the native ones, so the behaviour lives in one
 * place. IniValue builds on ReadLines, which builds on ReadFile, so an unreadable file ends up as
 * no lines and a missing value.
 */
#include "testing/file_helpers.h"

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/win/files.h"

namespace pelk::testing {

namespace {

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  // Without this, a blank string would pass npos to substr, which throws.
  if (b == std::string::npos) return std::string();
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string ReadFile(const std::wstring& path) { return ReadFile(win::NativePath(path)); }

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadFile(path));
  std::string line;
  // A final line end adds no extra line, while blank lines inside are kept: "a\r\n\r\nb\n" gives
  // "a", "" and "b".
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> ReadLines(const std::wstring& path) { return ReadLines(win::NativePath(path)); }

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Closed before the test so that errors from the last flush count as failure.
  out.close();
  return static_cast<bool>(out);
}

bool WriteFile(const std::wstring& path, const std::string& bytes) {
  return WriteFile(win::NativePath(path), bytes);
}

// Scans from the top and returns the first match, so a repeated key yields its earliest value.
// Keys ahead of any header belong to the section named "".
std::optional<std::string> IniValue(const std::string& path, const std::string& section,
                                    const std::string& key) {
  std::string current;
  for (const std::string& raw : ReadLines(path)) {
    std::string line = Trim(raw);
    // A UTF-8 byte order mark would otherwise hide the '[' of a header on the first line.
    if (line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line = Trim(line.substr(3));
    if (!line.empty() && line[0] == '[') {
      const size_t close = line.find(']');
      // "[Shop]" has close = 5, so 4 characters from index 1 give "Shop"; without a ']' the rest
      // of the line is the name.
      current = Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      continue;
    }
    // Splits at the first '=', so the value may contain more: "a=b=c" gives "b=c".
    const size_t eq = line.find('=');
    if (current == section && eq != std::string::npos && Trim(line.substr(0, eq)) == key)
      return Trim(line.substr(eq + 1));
  }
  return std::nullopt;
}

std::optional<std::string> IniValue(const std::wstring& path, const std::string& section,
                                    const std::string& key) {
  return IniValue(win::NativePath(path), section, key);
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  // A folder that cannot be opened looks the same as an empty one.
  if (!dir) return names;
  while (struct dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
  }
  closedir(dir);
  // readdir gives no fixed order; sorting makes results comparable.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> ListFiles(const std::wstring& folder, const std::string& prefix) {
  return ListFiles(win::NativePath(folder), prefix);
}

}  // namespace pelk::testing
