// The engine's image-cache exports: a scaled copy of a skin image or an image
// file kept in the program folder's cache, and deleting the copies of a source.
// Results are engine result codes (QVS_OK 0).
#pragma once

#include "platform/win/types.h"

extern "C" {
// Finds or makes the copy of `image` ("#" and an image resource's name, or a
// file path) fitted into width x height in the MIME type (null for a resource:
// its own type; needed for a file) and copies the cached file's full path into
// path (pathSize characters with the end). QVS_E_NULLSKIN, QVS_E_NULLARG,
// QVS_E_INVALIDARG (size or buffer not positive), QVS_E_CREATEFAILED (no copy),
// QVS_E_BUFFERTOOSMALL.
int qvsCreateImageCache(void* skin, const wchar_t* image, int width, int height, const wchar_t* mime,
                        wchar_t* path, int pathSize);
// Deletes the cached files of every copy of a source path (the copies stay
// listed and are written again on their next use). QVS_E_NULLSKIN,
// QVS_E_NULLARG, QVS_E_NOTFOUND for a source the cache does not know.
int qvsDeleteAllImageCacheFiles(void* skin, const wchar_t* source);
}
