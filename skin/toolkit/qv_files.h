// File-system helpers of the skin engine. Paths take '\' and '/' alike.
#pragma once

#include "skin/toolkit/qv_string.h"

// Creates every missing folder of the path (up to 260 characters; one trailing
// separator ignored); 1 when the folder exists afterwards.
int QvCreateDirectories(const wchar_t* path);
// The file's size in bytes (32-bit), or -1 when it cannot be opened.
int QvGetFileLength(const wchar_t* path);
// The name after the last separator, without the text from its last '.', cut to 260 characters.
void QvGetFileTitle(const wchar_t* path, CQVString& title);
