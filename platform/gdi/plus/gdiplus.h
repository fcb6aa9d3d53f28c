// GDI+ on cairo, gdk-pixbuf and giflib: what the skin engine draws, recolours
// and converts images with. Statuses, colours and records in gdiplus_types.h;
// images and bitmaps in gdiplus_image.h; brushes, pens, paths, image
// attributes and the graphics object in gdiplus_graphics.h.
#pragma once

#include "platform/gdi/plus/gdiplus_graphics.h"
#include "platform/gdi/plus/gdiplus_image.h"
#include "platform/gdi/plus/gdiplus_types.h"
