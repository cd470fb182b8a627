#pragma once
// The application's icon and its place among the desktop's entries: every window carries the
// icon that the installed theme holds under the program's id, or the one compiled into the
// program where no theme has it (a program run from its build folder).

#include <QIcon>
#include <QString>

namespace zentorak {

// The id that names the desktop entry, the icon and the metainfo.
QString applicationId();

// The theme's icon of that name, else the SVG compiled in as a resource.
QIcon applicationIcon();

// Gives every window of the application the icon, and tells the platform which desktop entry
// the program's windows belong to. Call once the application object exists.
void installApplicationIcon();

}  // namespace zentorak
