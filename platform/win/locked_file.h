// Whole-file reads and locked read-modify-replace updates of small files
// (profiles, the registry store).
//
// An update takes an exclusive flock on the file, re-checks that the path
// still names the locked file (another writer may have replaced it), writes
// the new content to a temporary file beside it and renames it over the
// original, keeping its mode. Readers therefore never see a partial file and
// need no lock.
#pragma once

#include <functional>
#include <string>

namespace win {

// Reads the file at a native path. A missing file gives true with *exists false
// and empty bytes; other failures give false with the last error set.
bool ReadWholeFile(const std::string& path, std::string* bytes, bool* exists);

// Writes all of data to fd, retrying short and interrupted writes; false
// with errno set on failure.
bool WriteAll(int fd, const char* data, size_t size);

// edit receives the current bytes (empty for a new file) and whether the file
// existed; it changes them in place and returns false to abandon the update
// (having set the last error). Nothing is written when the bytes are unchanged
// and the file existed. New files get `newMode`. Returns false with the last
// error set when the file cannot be created, locked, written or replaced.
bool UpdateFileLocked(const std::string& path,
                      const std::function<bool(std::string& bytes, bool existed)>& edit,
                      unsigned newMode = 0600);

}  // namespace win
