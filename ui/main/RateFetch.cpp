/*
 * Runs the bank's and the world download side by side, turns their answers into source results,
 * and separately applies such results to the rate folder. TRatesFetch counts the two endings in
 * m_pending and emits its own signal when the count reaches zero; Results is meant to be read
 * after that. ApplyRatesToFolder works without the fetch object: it reads the old files, computes
 * the new text, tries it in a scratch folder and only then writes. Its helpers report trouble by
 * throwing Failure, which it catches and returns as text.
 */
#include "ui/main/RateFetch.h"

#include "builtin/BuiltinCatalogue.h"
#include "builtin/CurrencyFile.h"
#include "model/Category.h"
#include "platform/gui/ConnectGuarded.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Translations.h"
#include "ui/main/RateDownload.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <deque>
#include <optional>

namespace quantix {

namespace {

const char kCurrency[] = "Currency";

QString nativePath(const std::string& path) {
    return QDir::toNativeSeparators(QString::fromStdString(path));
}

QString shownSource(const QUrl& url) {
    return QuotedName(url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName() : url.host());
}

// Not derived from std::exception, so the std::exception handlers in this code let it pass to the
// one in ApplyRatesToFolder.
struct Failure {
    QString cause;
};

// The whole file, nothing when there is none; a file that is there but cannot be read fails.
std::optional<std::string> readExisting(const std::string& path) {
    QFile file(nativePath(path));
    // A missing file and an empty one are kept apart: the first lets the caller use the default
    // text, and for the record it decides whether a rollback deletes the file or restores it.
    if (!file.exists()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw Failure{QCoreApplication::translate("quantix::TRateCommand", "%1 cannot be read: %2.")
                          .arg(file.fileName(), clause(file.errorString()))};
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading broke off, so without this check a partial
    // file could be taken for the whole.
    if (file.error() != QFileDevice::NoError)
        throw Failure{QCoreApplication::translate("quantix::TRateCommand", "%1 cannot be read: %2.")
                          .arg(file.fileName(), clause(file.errorString()))};
    return bytes.toStdString();
}

std::unique_ptr<TCategory> buildCurrency(const std::string& text) {
    // Removed with its contents when the function is left, by return or by exception.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw Failure{QCoreApplication::translate("quantix::TRateCommand", "No scratch folder: %1.")
                          .arg(clause(scratch.errorString()))};
    const std::string dir = scratch.path().toStdString() + '/';
    QFile file(nativePath(CurrencyFilePath(dir)));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()))
        throw Failure{QCoreApplication::translate("quantix::TRateCommand", "No scratch file: %1.")
                          .arg(clause(file.errorString()))};
    // Closing writes out the buffered bytes, which the installer needs to find when it opens the
    // file by its path.
    file.close();

    TCategories built;
    std::deque<std::string> list{kCurrency};
    try {
        InstallCategories(built, list, dir);
    } catch (const std::exception& e) {
        throw Failure{QCoreApplication::translate("quantix::TRateCommand",
                                                  "The rewritten file would not install: %1.")
                          .arg(CoreMessage(e.what()))};
    }
    // The catalogue started empty and was given a single name, so the first item is the category
    // just built; it is moved out before the catalogue is destroyed.
    return std::move(built.Items.front());
}

} // namespace

TRatesFetch::TRatesFetch(QObject* parent) : QObject(parent) {
    Bank = new TRateDownload(this);
    World = new TRateDownload(this);
    Bank->MaxBytes = World->MaxBytes = static_cast<qint64>(kMaxFeedBytes);
    for (TRateDownload* d : {Bank, World})
        connectGuarded(d, &TRateDownload::finished, this, &TRatesFetch::partDone);
}

void TRatesFetch::Start() {
    if (IsBusy()) return;
    // Set before either Start, because a download of a file emits finished inside the call. Two
    // such files take the count from 2 to 0 here, so `finished` can be emitted before Start
    // returns; listeners must be connected beforehand.
    m_pending = 2;
    // Either may end at once (a file, a refused address); `finished` comes after both.
    Bank->Start(RatesSourceUrl());
    World->Start(WorldRatesSourceUrl());
}

void TRatesFetch::Cancel() {
    // A download that has already ended ignores the call and keeps its result; one still running
    // ends with an error and is counted by partDone.
    Bank->Cancel();
    World->Cancel();
}

bool TRatesFetch::IsBusy() const {
    return m_pending > 0;
}

bool TRatesFetch::Cancelled() const {
    return Bank->Cancelled() || World->Cancelled();
}

QString TRatesFetch::From() const {
    const QString bank = shownSource(RatesSourceUrl());
    const QString world = shownSource(WorldRatesSourceUrl());
    // Two feeds from the same host, or from files of the same name, are named once.
    return bank == world ? bank : tr("%1 and %2").arg(bank, world);
}

void TRatesFetch::partDone() {
    if (m_pending > 0 && --m_pending == 0) emit finished();
}

std::vector<TRateSourceResult> TRatesFetch::Results() const {
    // The order is fixed, bank first and world second. A download error and an answer that cannot
    // be parsed both end up in Failure, so one bad source leaves the other usable.
    std::vector<TRateSourceResult> results(2);
    TRateSourceResult& bank = results[0];
    bank.Name = "European Central Bank";
    if (!Bank->Error().isEmpty()) {
        bank.Failure = Bank->Error().toStdString();
    } else {
        TRateFeed feed;
        const QString cause = ParseRateFeed(Bank->Body(), feed);
        if (cause.isEmpty())
            bank.Feed = std::move(feed);
        else
            bank.Failure = cause.toStdString();
    }
    TRateSourceResult& world = results[1];
    world.Name = kWorldRatesSource;
    if (!World->Error().isEmpty()) {
        world.Failure = World->Error().toStdString();
    } else {
        TRateFeed feed;
        const QByteArray& body = World->Body();
        const std::string cause = ParseWorldRates(
            std::string_view(body.constData(), static_cast<std::size_t>(body.size())), feed);
        if (cause.empty())
            world.Feed = std::move(feed);
        else
            world.Failure = cause;
    }
    return results;
}

TRatesApplied ApplyRatesToFolder(const std::string& dir, std::vector<TRateSourceResult> sources,
                                 const WriteFileFunction& write) {
    TRatesApplied applied;
    const std::string filePath = CurrencyFilePath(dir);
    const std::string recordPath = RateRecordPath(dir);
    try {
        const std::optional<std::string> old = readExisting(filePath);
        const std::optional<std::string> oldRecord = readExisting(recordPath);
        applied.Update = UpdateRates(old ? *old : DefaultCurrencyText(),
                                     oldRecord.value_or(std::string()), sources, TodayIso());
        // Nothing to write: both files stay untouched, Failure is empty and Currency is null.
        if (!applied.Update.Changed) return applied;
        // Built before the first write, so a text that does not install throws while both old
        // files are still in place.
        std::unique_ptr<TCategory> currency = buildCurrency(applied.Update.Text);

        // The record first: should the rate file then fail, the old record goes back, and a
        // record of rates that no file holds dates nothing anyway.
        try {
            write(recordPath, applied.Update.Record);
        } catch (const std::exception& e) {
            throw Failure{
                QCoreApplication::translate("quantix::TRateCommand", "%1 cannot be written: %2.")
                    .arg(nativePath(recordPath), CoreMessage(e.what()))};
        }
        try {
            write(filePath, applied.Update.Text);
        } catch (const std::exception& e) {
            // Errors while restoring are swallowed, so that the failure of the rate file is the
            // one reported. Without an old record, the new one is deleted.
            try {
                if (oldRecord)
                    write(recordPath, *oldRecord);
                else
                    QFile::remove(nativePath(recordPath));
            } catch (...) {
            }
            throw Failure{
                QCoreApplication::translate("quantix::TRateCommand", "%1 cannot be written: %2.")
                    .arg(nativePath(filePath), CoreMessage(e.what()))};
        }
        applied.Currency = std::move(currency);
    } catch (const Failure& f) {
        applied.Failure = f.cause;
        // The update may have computed changes before the failure; clearing the flag keeps callers
        // from taking them as written.
        applied.Update.Changed = false;
    }
    return applied;
}

} // namespace quantix
