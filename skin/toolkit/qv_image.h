// Image helpers of the skin engine: the extension and MIME maps, encoder
// look-up, icons from image files, and conversion with fitting.
#pragma once

#include "platform/gdi/plus/gdiplus.h"
#include "platform/win/stream.h"

// "image/jpeg" for photo.JPEG; null for an extension not in the table.
const wchar_t* QvGetMimeByExtension(const wchar_t* fileName);
// "png" for IMAGE/PNG; the empty text for any other type.
const wchar_t* QvGetExtensionByMime(const wchar_t* mimeType);
// The index of the encoder whose MIME type equals the argument exactly, with
// its class id; -1 when there is none.
int QvGetEncoderClsid(const wchar_t* mimeType, CLSID* clsid);
// An icon of the requested size made from the image file; 0 when it cannot be loaded.
HICON QvLoadIconFromImage(const wchar_t* file, int width, int height);
// The size an image of w x h gets when fitted into maxWidth x maxHeight.
void QvFitImageSize(int w, int h, int maxWidth, int maxHeight, int* outWidth, int* outHeight);
int QvSaveScaledImage(Gdiplus::Image* image, const wchar_t* file, int maxWidth, int maxHeight,
                      const CLSID* encoder);
int QvConvertImageFile(const wchar_t* source, const wchar_t* target, int maxWidth, int maxHeight,
                       const wchar_t* mimeType);
int QvConvertImageStream(IStream* stream, const wchar_t* target, int maxWidth, int maxHeight,
                         const wchar_t* mimeType);
