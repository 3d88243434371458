#pragma once

#include "builtin/RateSources.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quantix {

class TCategory;
class TRateDownload;

// Both rate feeds fetched at once: the bank's (RatesSourceUrl) and the world feed
// (WorldRatesSourceUrl). Only bytes are fetched here; what they mean is the core's
// (builtin/RateSources.h). `finished` is emitted once, when both have ended.
class TRatesFetch : public QObject {
    Q_OBJECT
public:
    explicit TRatesFetch(QObject* parent = nullptr);

    TRateDownload* Bank = nullptr;
    TRateDownload* World = nullptr;

    void Start();
    void Cancel();
    bool IsBusy() const;
    bool Cancelled() const;
    // Where the two are fetched from, as the busy text names them.
    QString From() const;

    // The sources as the core takes them: each feed read, or why there is none.
    std::vector<TRateSourceResult> Results() const;

signals:
    void finished();

private:
    void partDone();
    int m_pending = 0;
};

// What an update did to the rate folder.
struct TRatesApplied {
    TRatesUpdate Update;
    // Why nothing was written, "" when the files were written or nothing was to be.
    QString Failure;
    // Currency as the rewritten file installs it, when the files were written.
    std::unique_ptr<TCategory> Currency;
};

using WriteFileFunction = std::function<void(const std::string& path, const std::string& bytes)>;

// Runs the core's update on the folder `dir` (UTF-8, ending in '/'): reads "Currency.txt" and
// the record, installs the rewritten file from a scratch copy (a text the word reader refuses
// never replaces the old one), then writes the record and the file through `write`; should the
// file fail, the old record goes back. The caller holds the folder's lock.
TRatesApplied ApplyRatesToFolder(const std::string& dir, std::vector<TRateSourceResult> sources,
                                 const WriteFileFunction& write);

} // namespace quantix
