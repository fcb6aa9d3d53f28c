// The engine's image-cache exports: a scaled copy of a skin image or an image
// file kept in the program folder's cache, and deleting the copies of a source.
// Results are engine result codes (QVS_OK 0).
#pragma once

#include "platform/win/types.h"

extern "C" {
// Finds or makes the copy of `image` ("#" and an image resource's name, or a
// file path) fitted into width x height in the format of the output extension
// ("png" or ".png"). QVS_E_NULLSKIN, QVS_E_NULLARG, QVS_E_CREATEFAILED when
// no copy results (unknown extension, missing image, size not positive).
int qvsCreateImageCache(void* skin, const wchar_t* image, LONG width, LONG height, const wchar_t* extension);
// Deletes the cached files of every copy of a source path (the copies stay
// listed and are written again on their next use). QVS_E_NULLSKIN,
// QVS_E_NULLARG, QVS_E_NOTFOUND for a source the cache does not know; QVS_OK
// (logged) when the set has no cache.
int qvsDeleteAllImageCacheFiles(void* skin, const wchar_t* image);
}
