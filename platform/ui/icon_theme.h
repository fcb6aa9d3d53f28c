// Icon files of the desktop's icon themes: <data dir>/icons/<theme>/<size>/
// <context>/<name>.png (or .svg), the data dirs being XDG_DATA_HOME and
// XDG_DATA_DIRS, and <data dir>/pixmaps.
#pragma once

#include <string>
#include <vector>

namespace ui {

// The icon theme the desktop is set to (gtk-icon-theme-name in the GTK
// settings of XDG_CONFIG_HOME, then XDG_CONFIG_DIRS), else "Adwaita".
std::string CurrentIconTheme();

// The files that may show one of the names, best first: for the current
// theme, the themes it inherits and hicolor last, each name in turn, the
// requested size first, then scalable pictures, then the nearest sizes
// (larger before smaller); after the themes, the pixmaps folders. Read
// afresh on every call, so a changed environment takes effect at once.
std::vector<std::string> FindThemeIconFiles(const std::vector<std::string>& names, int size);

}  // namespace ui
