#include "ui/main/RateCommand.h"

#include "builtin/BuiltinCatalogue.h"
#include "builtin/CurrencyFile.h"
#include "builtin/RateUpdate.h"
#include "model/Category.h"
#include "platform/Exception.h"
#include "platform/FileSystem.h"
#include "platform/TextCase.h"
#include "platform/gui/Ansi.h"
#include "platform/gui/ConnectGuarded.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Translations.h"
#include "ui/main/RateDownload.h"
#include "ui/main/RateWindow.h"
#include "ui/widgets/PlainLabel.h"

#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <deque>
#include <optional>

namespace quantix {

namespace {

const char kCurrency[] = "Currency";

// Messages travel as Windows-1252 bytes; a character the code page lacks (from an address)
// is shown as '?'.
std::string ansiMessage(const QString& text) {
    if (std::optional<std::string> ansi = toAnsi(text)) return *ansi;
    std::string bytes;
    for (const QChar c : text)
        bytes += toAnsi(QString(c)).value_or("?");
    return bytes;
}

[[noreturn]] void refuse(const QString& cause) {
    throw Exception(ansiMessage(
        TRateCommand::tr("The currency rates were not updated. %1 \"Currency.txt\" is unchanged.")
            .arg(cause)));
}

// The core's paths are UTF-8 on every system.
QString nativePath(const std::string& path) {
    return QDir::toNativeSeparators(QString::fromStdString(path));
}

// The whole file, nothing when there is none; a file that is there but cannot be read throws.
std::optional<std::string> readExisting(const std::string& path) {
    QFile file(nativePath(path));
    if (!file.exists()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        refuse(TRateCommand::tr("%1 cannot be read: %2.")
                   .arg(file.fileName(), clause(file.errorString())));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        refuse(TRateCommand::tr("%1 cannot be read: %2.")
                   .arg(file.fileName(), clause(file.errorString())));
    return bytes.toStdString();
}

// The new rates as the install would build them, made from a copy in a scratch folder, so a
// text the word reader refuses never replaces the old file.
std::unique_ptr<TCategory> buildCurrency(const std::string& text) {
    QTemporaryDir scratch;
    if (!scratch.isValid())
        refuse(TRateCommand::tr("No scratch folder: %1.").arg(clause(scratch.errorString())));
    const std::string dir = scratch.path().toStdString() + '/';
    QFile file(nativePath(CurrencyFilePath(dir)));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()))
        refuse(TRateCommand::tr("No scratch file: %1.").arg(clause(file.errorString())));
    file.close();

    TCategories built;
    std::deque<std::string> list{kCurrency};
    try {
        InstallCategories(built, list, dir);
    } catch (const std::exception& e) {
        refuse(TRateCommand::tr("The rewritten file would not install: %1.")
                   .arg(CoreMessage(e.what())));
    }
    return std::move(built.Items.front());
}

// A day of rates in the language of the window; the core's English date when the text is no
// date Qt reads.
QString ratesDate(const std::string& isoDate) {
    const QDate day = QDate::fromString(QString::fromStdString(isoDate), Qt::ISODate);
    if (!day.isValid()) return fromAnsi(LongDate(isoDate));
    return UiLocale().toString(day, TRateCommand::tr("MMMM d, yyyy", "date format of the rates"));
}

class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

TRateCommand::TRateCommand(IRateWindow& window, QObject* parent)
    : QObject(parent), m_window(window) {
    RatesPanel = makePlainLabel(nullptr, QString(), Qt::AlignLeft | Qt::AlignVCenter);
    RatesPanel->setObjectName(QStringLiteral("RatesPanel"));
    RatesPanel->setMinimumWidth(1);

    WriteFile = [](const std::string& path, const std::string& bytes) {
        WriteWholeFile(path, bytes);
    };
}

TRateCommand::~TRateCommand() = default;

// Made with the download on the first update rather than at every start, where the two took
// 15 KB of the heap.
QDialog* TRateCommand::busyDialog() {
    if (BusyDialog) return BusyDialog;
    Download = new TRateDownload(this);
    BusyDialog = new QDialog(m_window.RatesDialogParent());
    BusyDialog->setObjectName(QStringLiteral("RateBusyDialog"));
    BusyDialog->setWindowTitle(tr("Update Currency Rates"));
    BusyDialog->setModal(true);
    QLabel* text = makePlainLabel(BusyDialog, QString(), Qt::AlignLeft | Qt::AlignVCenter);
    text->setObjectName(QStringLiteral("RateBusyText"));
    CancelButton = new QPushButton(tr("Cancel"), BusyDialog);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(BusyDialog);
    layout->addWidget(text);
    layout->addLayout(buttons);

    // Cancel and Escape reject the dialog; the download then ends and closes nothing more.
    connectGuarded(CancelButton, &QPushButton::clicked, BusyDialog, &QDialog::reject);
    connectGuarded(BusyDialog, &QDialog::rejected, Download, &TRateDownload::Cancel);
    connectGuarded(Download, &TRateDownload::finished, BusyDialog, [this] {
        if (BusyDialog->isVisible()) BusyDialog->accept();
    });

    return BusyDialog;
}

void TRateCommand::Run() {
    QDialog* const busy = busyDialog();
    if (Download->IsBusy()) return;
    m_notice.clear();
    const QUrl url = RatesSourceUrl();
    const QString from =
        QuotedName(url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName() : url.host());
    RatesPanel->setText(tr("Downloading currency rates..."));
    RatesPanel->setToolTip(QString());
    busy->findChild<QLabel*>(QStringLiteral("RateBusyText"))
        ->setText(tr("Downloading the currency rates from %1...\nPress Cancel or Escape to stop.")
                      .arg(from));
    {
        const BusyCursor cursor;
        Download->Start(url);
        if (Download->IsBusy()) busy->exec();
    }
    RatesPanel->clear();
    const int row = m_window.ShownCategoryIndex();
    TCategories& cats = m_window.RatesCatalogue();
    ShowRatesDate(row >= 0 && row < cats.Count() ? &cats.CategoryAt(row) : nullptr);

    if (Download->Cancelled()) {
        showNotice(tr("The rate update was cancelled."));
        return;
    }
    if (!Download->Error().isEmpty()) refuse(Download->Error());

    TRateFeed feed;
    if (const QString cause = ParseRateFeed(Download->Body(), feed); !cause.isEmpty())
        refuse(cause);
    apply(feed);
}

void TRateCommand::apply(const TRateFeed& feed) {
    const std::string& dir = m_window.RatesFolder();
    const std::string filePath = CurrencyFilePath(dir);
    const std::string recordPath = RateRecordPath(dir);

    const std::optional<std::string> old = readExisting(filePath);
    const TRateRewrite rewrite = RewriteCurrencyText(old ? *old : DefaultCurrencyText(), feed);
    std::unique_ptr<TCategory> currency = buildCurrency(rewrite.Text);

    // The record first: should the rate file then fail, the old record goes back, and a
    // record of rates that no file holds dates nothing anyway.
    const std::optional<std::string> oldRecord = readExisting(recordPath);
    try {
        WriteFile(recordPath, RateRecordText(feed, rewrite));
    } catch (const std::exception& e) {
        refuse(tr("%1 cannot be written: %2.").arg(nativePath(recordPath), CoreMessage(e.what())));
    }
    try {
        WriteFile(filePath, rewrite.Text);
    } catch (const std::exception& e) {
        try {
            if (oldRecord)
                WriteFile(recordPath, *oldRecord);
            else
                QFile::remove(nativePath(recordPath));
        } catch (...) {
        }
        refuse(tr("%1 cannot be written: %2.").arg(nativePath(filePath), CoreMessage(e.what())));
    }

    m_recordSize = -2; // read the new record at the next rebuild, whatever its time stamp
    const QString date = ratesDate(feed.Date);
    // The currencies the feed gave no usable rate for are named in the panel, first, so that
    // they show in it however narrow it is; its tool tip holds the whole text.
    QStringList refused;
    for (const std::string& code : feed.OutOfRange)
        refused << QuotedName(QString::fromStdString(code));
    const QString refusedList = UiLocale().createSeparatedList(refused);
    if (!m_window.ConfirmReinstall()) {
        showNotice(refused.isEmpty()
                       ? tr("\"Currency.txt\" holds the rates of %1; Currency was not "
                            "reinstalled.")
                             .arg(date)
                       : tr("Out of range and left unchanged: %2. \"Currency.txt\" holds the "
                            "rates of %1; Currency was not reinstalled.")
                             .arg(date, refusedList));
        return;
    }

    // As the install dialog does for the one name: the old category goes, whatever its letter
    // case, the new one is appended, and the package's Custom marks are cleared.
    TCategories& cats = m_window.RatesCatalogue();
    for (int i = 0; i < cats.Count();) {
        if (AnsiSameText(cats.CategoryAt(i).Name, kCurrency))
            cats.DeleteCategory(i);
        else
            ++i;
    }
    cats.Items.push_back(std::move(currency));
    std::deque<std::string> nothingLeft;
    InstallCategories(cats, nothingLeft, dir);

    m_window.ShowCategoryAt(cats.Count() - 1);
    if (!refused.isEmpty())
        showNotice(tr("Out of range and left unchanged: %2. Rates of %1.").arg(date, refusedList));
}

const std::string& TRateCommand::recordText() {
    const QFileInfo info(nativePath(RateRecordPath(m_window.RatesFolder())));
    const qint64 size = info.exists() ? info.size() : -1;
    const QDateTime time = info.exists() ? info.lastModified() : QDateTime();
    if (size != m_recordSize || time != m_recordTime) {
        m_record.clear();
        QFile file(info.filePath());
        // At most a few kilobytes; a larger file is none of ours.
        if (size > 0 && size < 65536 && file.open(QIODevice::ReadOnly))
            m_record = file.readAll().toStdString();
        m_recordSize = size;
        m_recordTime = time;
    }
    return m_record;
}

void TRateCommand::showNotice(const QString& text) {
    m_notice = text;
    m_noticeCategory = m_window.ShownCategoryIndex();
    RatesPanel->setText(text);
    RatesPanel->setToolTip(text); // the panel may be too narrow for all of it
}

void TRateCommand::ShowRatesDate(const TCategory* shown) {
    // What the last update said stays until another category is shown.
    if (!m_notice.isEmpty() && m_window.ShownCategoryIndex() == m_noticeCategory) return;
    m_notice.clear();
    std::optional<TRateStamp> stamp;
    if (shown && AnsiSameText(shown->Name, kCurrency))
        stamp = InstalledRatesStamp(*shown, recordText());
    if (!stamp) {
        RatesPanel->clear();
        RatesPanel->setToolTip(QString());
        return;
    }
    RatesPanel->setText(tr("Rates of %1").arg(ratesDate(stamp->Date)));
    RatesPanel->setToolTip(
        tr("Reference rates of %1 for the euro and its former currencies and the "
           "currencies it lists; the other currencies keep their earlier rates.")
            .arg(fromAnsi(stamp->Source)));
}

} // namespace quantix
