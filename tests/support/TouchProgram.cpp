/*
 * Finds the qx_touch program in the test's own folder, builds a quoted command line that hands it
 * a marker path, and waits for that marker file to appear.
 */
#include "tests/support/TouchProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace quantix::test {

QString touchProgram() {
    return QDir::toNativeSeparators(QStandardPaths::findExecutable(
        QStringLiteral("qx_touch"), {QCoreApplication::applicationDirPath()}));
}

QString touchCommand(const QString& marker, const QString& program) {
    return QStringLiteral("\"%1\" \"%2\"").arg(program, QDir::toNativeSeparators(marker));
}

bool waitForFile(const QString& path) {
    // Gives up after 500 waits of 10 ms, about 5 s; qWait() keeps Qt's events running meanwhile.
    for (int i = 0; i < 500 && !QFile::exists(path); ++i)
        QTest::qWait(10);
    return QFile::exists(path);
}

} // namespace quantix::test
