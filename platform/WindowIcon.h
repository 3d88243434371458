#pragma once

#include <QList>
#include <QString>

namespace quantix {

// Gives the program's windows their icon: the square pictures `pattern` names, with each of
// `sizes` for its %1, read as pictureFilesIcon reads them. Under X11 each window's icon
// property is written straight from the pictures, as Qt would write it: Qt first copies every
// size into one list grown by doubling (some 200 KB for sizes up to 128, taken while the main
// window is made). Elsewhere the pictures are the application's icon, which Qt gives to every
// window.
void setProgramIcon(const QString& pattern, QList<int> sizes);

} // namespace quantix
