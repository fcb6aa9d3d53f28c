// The library's XML files ("qvft.xml" and the task files) may hold more than
// one top-level element. The markup cursor takes one root, so a file is read
// into, and written from, the children of a wrapper element that never
// reaches the disk.
#pragma once

#include <string>

#include "platform/xml/markup.h"

// The file's top-level elements as children of the wrapper; the cursor is
// inside the wrapper, before its first child. An empty wrapper when the file
// is missing or cannot be parsed (false then).
bool QvftReadTopLevel(const std::string& path, CMarkupA& doc);
// A new document: the wrapper, with the cursor inside it.
void QvftNewTopLevel(CMarkupA& doc);
// The file text: the declaration, then the wrapper's children.
std::string QvftTopLevelText(const CMarkupA& doc);
