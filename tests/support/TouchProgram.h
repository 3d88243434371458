#pragma once

#include <QString>

namespace quantix::test {

// The path of qx_touch beside the running test program (see quantix_test_uses_touch), in the
// system's own notation.
QString touchProgram();

// A command line that makes qx_touch create `marker`, with the program and the marker quoted.
QString touchCommand(const QString& marker, const QString& program = touchProgram());

// Waits up to five seconds for `path` to appear.
bool waitForFile(const QString& path);

} // namespace quantix::test
