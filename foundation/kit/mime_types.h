// Helper kit: MIME types, file extensions and file kinds. Extensions are written
// without their dot and compared without regard to case.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// The extension of the first row with that MIME type (case ignored), or null.
LPCWSTR QVGetExtensionByMimeType(LPCWSTR mimeType);
// The same over the image/ rows only.
LPCWSTR QVGetImageExtensionByMimeType(LPCWSTR mimeType);

// An extension with or without its leading dot (not a file name).
BOOL IsImageFile(LPCWSTR extension);
BOOL IsCommonImageFile(LPCWSTR extension);
BOOL IsCommonVideoFile(LPCWSTR extension);
BOOL IsCommonAudioFile(LPCWSTR extension);
