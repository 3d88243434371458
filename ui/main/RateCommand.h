#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QDialog;
class QLabel;
class QPushButton;

namespace quantix {

class IRateWindow;
class TCategory;
class TRateDownload;
struct TRateFeed;

// "Update Currency Rates": downloads the day's euro reference rates, rewrites "Currency.txt"
// and reinstalls Currency as the install command does, after its warning. Owns the status
// panel that tells the date of the installed rates; the window places it in its status bar.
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
    TRateDownload* Download = nullptr;
    QDialog* BusyDialog = nullptr;
    QPushButton* CancelButton = nullptr;

    // Writes a file whole or not at all (path, bytes); failures throw.
    std::function<void(const std::string& path, const std::string& bytes)> WriteFile;

    // The command. A refusal throws with its cause and leaves file and package as they were.
    void Run();
    // The status hook of every rebuild: the date while `shown` is Currency holding recorded
    // rates, nothing otherwise.
    void ShowRatesDate(const TCategory* shown);

private:
    QDialog* busyDialog();
    void apply(const TRateFeed& feed);
    const std::string& recordText();
    void showNotice(const QString& text);

    IRateWindow& m_window;
    std::string m_record;
    QDateTime m_recordTime;
    qint64 m_recordSize = -1;
    QString m_notice;
    int m_noticeCategory = -1;
};

} // namespace quantix
