/*
 * Maps MIME types to file extensions and sorts extensions into kinds. Both MIME queries scan
 * kQVMimeTable through Lookup, one of them limited to image rows, while the kind tests run through
 * InList over fixed lists. The returned extensions belong to the table, so callers must not
 * release them.
 */
#include "foundation/kit/mime_types.h"

#include <cwchar>
#include <cwctype>

#include "foundation/kit/mime_table.h"

namespace {

// This list and the ones below must end with nullptr, because InList has no other way to find the
// end.
const wchar_t* const kImages[] = {
    L"bmp",  L"wif",  L"cod",  L"fif",  L"gif", L"ief",  L"jp2",  L"jpg", L"jpm", L"jpf", L"pic",
    L"jpg",  L"png",  L"tga",  L"tif",  L"svf", L"dgn",  L"djvu", L"dwg", L"pgb", L"ico", L"mdi",
    L"spng", L"sgif", L"sjpg", L"wbmp", L"bmp", L"ras",  L"fh4",  L"pnm", L"png", L"pbm", L"pgm",
    L"ppm",  L"rgb",  L"xbm",  L"xpm",  L"xwd", L"jpeg", L"webp", nullptr};
const wchar_t* const kCommonImages[] = {L"bmp", L"gif", L"jpg", L"png", L"tif", L"ico", L"jpeg", nullptr};
const wchar_t* const kCommonVideos[] = {L"3gp", L"mpeg", L"mov", L"mp4",  L"asf",
                                        L"wmv", L"avi",  L"rm",  L"rmvb", nullptr};
const wchar_t* const kCommonAudio[] = {L"3gpp", L"mp3", L"vox", L"rm", L"wav", L"wma", L"ra", nullptr};

bool InList(LPCWSTR extension, const wchar_t* const* list) {
  if (!extension) return false;
  // One leading dot is skipped, so ".JPG" and "jpg" both match, while "a.jpg" does not.
  if (*extension == L'.') ++extension;
  for (; *list; ++list)
    if (wcscasecmp(extension, *list) == 0) return true;
  return false;
}

LPCWSTR Lookup(LPCWSTR mimeType, bool imagesOnly) {
  if (!mimeType) return nullptr;
  for (const QVMimeRow* row = kQVMimeTable; row->mimeType; ++row) {
    // The prefix of the table's own text is compared with case, so image rows have to be written
    // with a lower-case "image/".
    if (imagesOnly && std::wcsncmp(row->mimeType, L"image/", 6) != 0) continue;
    // The first match wins, so the order of the rows decides which extension a type with several
    // rows gets.
    if (wcscasecmp(row->mimeType, mimeType) == 0) return row->extension;
  }
  return nullptr;
}

}  // namespace

LPCWSTR QVGetExtensionByMimeType(LPCWSTR mimeType) { return Lookup(mimeType, false); }
LPCWSTR QVGetImageExtensionByMimeType(LPCWSTR mimeType) { return Lookup(mimeType, true); }

BOOL IsImageFile(LPCWSTR extension) { return InList(extension, kImages); }
BOOL IsCommonImageFile(LPCWSTR extension) { return InList(extension, kCommonImages); }
BOOL IsCommonVideoFile(LPCWSTR extension) { return InList(extension, kCommonVideos); }
BOOL IsCommonAudioFile(LPCWSTR extension) { return InList(extension, kCommonAudio); }
