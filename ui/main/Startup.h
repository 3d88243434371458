#pragma once

#include "platform/FolderLock.h"

#include <QString>

#include <memory>
#include <string>

namespace quantix {

struct TSaveFailure;

// The folder the program keeps its packages and rate file in: the executable's folder when the
// program may write there (a portable copy), else the per-user data folder, created when
// needed. An installed copy (see IsInstalledCopy) always uses the per-user folder. Both end
// with '/'. Empty when neither can be used.
QString ChooseProgramDir(const QString& executableDir, const QString& dataDir);

// True when the executable sits in <prefix>/bin of an installation, recognised by our desktop
// entry in <prefix>/share/applications: its folder is shared by other programs, never ours.
bool IsInstalledCopy(const QString& executableDir);

// True when a file can be created in `dir` (tried, not guessed from permission bits).
bool CanWriteIn(const QString& dir);

// Takes the folder's lock, the file Quantix.lock, so two copies never write the same packages.
// The operating system holds it for the process (see TFolderLock): whatever a lock file left
// by a crash says, it is taken over, and so is a symbolic link in its place. Never waits.
// Returns nullptr when another running copy holds it (`whyNot` then empty) or when it cannot be
// taken (`whyNot` then says why, as a file-error text): a folder that cannot be written, or
// anything but a regular file in the lock's place (a pipe, a folder).
std::unique_ptr<TFolderLock> LockProgramDir(const QString& dir, QString* whyNot = nullptr);

// A folder path as the model's file functions take it: UTF-8, ending with '/'.
std::string ModelPath(const QString& dir);

// The question after a failed save of the package in use: the package, its file and the
// system's reason (the error's own text when there is none), then Retry or Discard.
QString SaveFailureQuestion(const TSaveFailure& failure);

} // namespace quantix
