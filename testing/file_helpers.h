// Reading files back in tests, independently of the code under test.
// Paths are native (std::string) or wide (std::wstring, '/' or '\').
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pelk::testing {

// The whole file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
std::string ReadFile(const std::wstring& path);
// Lines without their line ends ("\n" or "\r\n").
std::vector<std::string> ReadLines(const std::string& path);
std::vector<std::string> ReadLines(const std::wstring& path);
// Writes bytes (creating or replacing the file); false on failure.
bool WriteFile(const std::string& path, const std::string& bytes);
bool WriteFile(const std::wstring& path, const std::string& bytes);

// The raw (trimmed, not unquoted) value of key in [section] of an ini file,
// names matched exactly; nullopt when missing.
std::optional<std::string> IniValue(const std::string& path, const std::string& section,
                                    const std::string& key);
std::optional<std::string> IniValue(const std::wstring& path, const std::string& section,
                                    const std::string& key);

// Names of the entries of folder that start with prefix, sorted.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& prefix = "");
std::vector<std::string> ListFiles(const std::wstring& folder, const std::string& prefix = "");

}  // namespace pelk::testing
