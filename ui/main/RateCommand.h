#pragma once

#include "builtin/RateSources.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QDialog;
class QLabel;
class QPushButton;
class QToolButton;
class QAction;

namespace quantix {

class IRateWindow;
class TCategory;
class TRatesFetch;
struct TRatesApplied;

// "Update Currency Rates": downloads the day's rates of both sources (the bank's and the world
// feed), has the core rewrite "Currency.txt" and its record, and reinstalls Currency as the
// install command does, after its warning. Owns the status panel that tells the date of the
// installed rates and the age of each row; the window places the panel in its status bar.
class TRateCommand : public QObject {
    Q_OBJECT
public:
    TRateCommand(IRateWindow& window, QObject* parent);
    ~TRateCommand() override;

    // Third status panel: the busy text, then the date of the rates of a shown Currency.
    // Made here without a parent; the status bar that takes it owns it.
    QLabel* RatesPanel = nullptr;
    // Both made by the first Run. The dialog is shown while the download runs; Cancel and
    // Escape stop it.
    TRatesFetch* Fetch = nullptr;
    QDialog* BusyDialog = nullptr;
    QPushButton* CancelButton = nullptr;

    // Writes a file whole or not at all (path, bytes); failures throw.
    std::function<void(const std::string& path, const std::string& bytes)> WriteFile;

    // The command. A refusal throws with its cause and leaves file and package as they were.
    void Run();
    // The status hook of every rebuild: the date while `shown` is Currency holding recorded
    // rates, nothing otherwise. Starts the daily update in the background when it is on.
    void ShowRatesDate(const TCategory* shown);

    // Per unit of `shown`, the tool tip of a row whose rate is older than the others ("" for
    // the others); empty unless `shown` is Currency holding an update's rates.
    std::vector<QString> OlderRowTips(const TCategory& shown);

    // Gives the rate button its menu: "Update Automatically".
    void AttachMenu(QToolButton* button);
    QAction* AutoUpdateAction = nullptr;
    // The daily update: started when Currency is shown, at most once a day, while on.
    bool AutoUpdateRunning() const { return m_autoRunning; }

private:
    QDialog* busyDialog();
    void apply(TRatesApplied& applied, bool automatic);
    void startAutomaticUpdate();
    std::optional<TCurrencyAges> ages(const TCategory& shown);
    const std::string& recordText();
    void showNotice(const QString& text);

    IRateWindow& m_window;
    std::string m_record;
    QDateTime m_recordTime;
    qint64 m_recordSize = -1;
    QString m_notice;
    int m_noticeCategory = -1;
    bool m_autoRunning = false;
    // What the last ShowRatesDate read of the category it was given.
    const TCategory* m_agesOf = nullptr;
    std::optional<TCurrencyAges> m_ages;
    bool m_autoPending = false;
};

} // namespace quantix
