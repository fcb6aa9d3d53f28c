// Path texts of the library: trimming, splitting and safe names.
#pragma once

#include <string>

// At most max bytes of text, blanks and tabs removed from the start, blanks,
// tabs and separators from the end; a leading "/" (the root) is kept.
std::string QvftTrimPath(const char* text, size_t max = 1024);

// Splits a path into folder and name: an existing folder is all folder; else
// the text before the last separator is the folder ("/" for a name in the
// root) and the rest the name; a path without separator is a name alone.
void QvftSplitPath(const std::string& path, std::string& folder, std::string& name);

// The last part of a name that came from outside (a reply header), or empty
// when nothing usable is left ("", ".", "..").
std::string QvftSafeBaseName(const std::string& name);

// Writes text to path owner-only (0600), through a temporary file and a
// rename, so a reader never sees half a file. False when it cannot.
bool QvftWriteFilePrivate(const std::string& path, const std::string& text);
