#include "ui/main/RateCommand.h"

#include "builtin/BuiltinCatalogue.h"
#include "builtin/CurrencyFile.h"
#include "builtin/RateSources.h"
#include "builtin/RateUpdate.h"
#include "model/Category.h"
#include "platform/Exception.h"
#include "platform/FileSystem.h"
#include "platform/TextCase.h"
#include "platform/gui/Ansi.h"
#include "platform/gui/ConnectGuarded.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Translations.h"
#include "platform/gui/Settings.h"
#include "ui/main/RateDownload.h"
#include "ui/main/RateFetch.h"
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
#include <QMenu>
#include <QTimer>
#include <QToolButton>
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

// A day of rates in the language of the window, as the core read it.
QString ratesDate(const std::string& isoDate) {
    const std::optional<TCivilDay> day = ReadIsoDate(isoDate);
    if (!day) return QString::fromStdString(isoDate);
    return UiLocale().toString(QDate(day->Year, day->Month, day->Day),
                               TRateCommand::tr("d MMM yyyy", "date format of the rates"));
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
    Fetch = new TRatesFetch(this);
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
    connectGuarded(BusyDialog, &QDialog::rejected, Fetch, &TRatesFetch::Cancel);
    connectGuarded(Fetch, &TRatesFetch::finished, BusyDialog, [this] {
        if (BusyDialog->isVisible()) BusyDialog->accept();
    });
    // The daily update ends here, never in a box.
    connectGuarded(Fetch, &TRatesFetch::finished, this, [this] {
        if (!m_autoRunning) return;
        m_autoRunning = false;
        RatesPanel->clear();
        if (Fetch->Cancelled()) return;
        TRatesApplied applied =
            ApplyRatesToFolder(m_window.RatesFolder(), Fetch->Results(), WriteFile);
        apply(applied, true);
    });

    return BusyDialog;
}

void TRateCommand::Run() {
    QDialog* const busy = busyDialog();
    if (Fetch->IsBusy()) return;
    m_notice.clear();
    RatesPanel->setText(tr("Downloading currency rates..."));
    RatesPanel->setToolTip(QString());
    busy->findChild<QLabel*>(QStringLiteral("RateBusyText"))
        ->setText(tr("Downloading the currency rates from %1...\nPress Cancel or Escape to stop.")
                      .arg(Fetch->From()));
    {
        const BusyCursor cursor;
        Fetch->Start();
        if (Fetch->IsBusy()) busy->exec();
    }
    RatesPanel->clear();
    const int row = m_window.ShownCategoryIndex();
    TCategories& cats = m_window.RatesCatalogue();
    ShowRatesDate(row >= 0 && row < cats.Count() ? &cats.CategoryAt(row) : nullptr);

    if (Fetch->Cancelled()) {
        showNotice(tr("The rate update was cancelled."));
        return;
    }
    TRatesApplied applied = ApplyRatesToFolder(m_window.RatesFolder(), Fetch->Results(), WriteFile);
    apply(applied, false);
}

namespace {

// "Source: cause" for each source that failed, the core's causes in the window's language.
QString failuresText(const TRatesUpdate& update) {
    QStringList causes;
    for (const std::string& f : update.Failures) {
        const std::size_t colon = f.find(": ");
        if (colon == std::string::npos)
            causes << TranslateCoreMessage(QString::fromStdString(f));
        else
            causes << QString::fromStdString(f.substr(0, colon + 2)) +
                          TranslateCoreMessage(QString::fromStdString(f.substr(colon + 2)));
    }
    return causes.join(QLatin1Char(' '));
}

} // namespace

void TRateCommand::apply(TRatesApplied& applied, bool automatic) {
    const TRatesUpdate& update = applied.Update;
    if (!applied.Failure.isEmpty() || !update.Changed) {
        const QString cause =
            applied.Failure.isEmpty() ? failuresText(update) : applied.Failure;
        if (automatic) {
            showNotice(tr("The daily rate update failed: %1").arg(cause));
            return;
        }
        refuse(cause);
    }

    m_recordSize = -2; // read the new record at the next rebuild, whatever its time stamp
    const QString date = ratesDate(update.Date);
    // What went wrong with one source, and the currencies the feeds gave no usable rate for,
    // are named in the panel first, so they show however narrow it is; its tool tip holds it all.
    QStringList refused;
    for (const std::string& code : update.SetAside)
        refused << QuotedName(QString::fromStdString(code));
    const QString refusedList = UiLocale().createSeparatedList(refused);
    QString said;
    if (!update.Complete)
        said += tr("One source failed, the other's rates were taken: %1").arg(failuresText(update)) +
                QLatin1Char(' ');
    if (!refused.isEmpty()) said += tr("Out of range and left unchanged: %1.").arg(refusedList) + QLatin1Char(' ');

    TCategories& cats = m_window.RatesCatalogue();
    bool custom = false;
    for (int i = 0; i < cats.Count(); ++i)
        if (AnsiSameText(cats.CategoryAt(i).Name, kCurrency))
            for (const auto& unit : cats.CategoryAt(i).UnitItems) custom = custom || unit->Custom;
    // In the background the user is not asked: units of the user's own are never lost there.
    const bool reinstall = automatic ? !custom : m_window.ConfirmReinstall();
    if (!reinstall) {
        showNotice(said + tr("\"Currency.txt\" holds the rates of %1; Currency was not "
                             "reinstalled.")
                              .arg(date));
        return;
    }

    // As the install dialog does for the one name: the old category goes, whatever its letter
    // case, the new one is appended, and the package's Custom marks are cleared.
    const int shown = m_window.ShownCategoryIndex();
    const TCategory* shownCategory = shown >= 0 && shown < cats.Count() ? &cats.CategoryAt(shown) : nullptr;
    const bool currencyShown = shownCategory && AnsiSameText(shownCategory->Name, kCurrency);
    for (int i = 0; i < cats.Count();) {
        if (AnsiSameText(cats.CategoryAt(i).Name, kCurrency))
            cats.DeleteCategory(i);
        else
            ++i;
    }
    cats.Items.push_back(std::move(applied.Currency));
    std::deque<std::string> nothingLeft;
    InstallCategories(cats, nothingLeft, m_window.RatesFolder());

    // The daily update leaves the user where they are.
    int next = cats.Count() - 1;
    if (automatic && !currencyShown)
        for (int i = 0; i < cats.Count(); ++i)
            if (&cats.CategoryAt(i) == shownCategory) next = i;
    m_window.ShowCategoryAt(next);
    if (!said.isEmpty()) showNotice(said + tr("Rates of %1.").arg(date));
}

const std::string& TRateCommand::recordText() {
    const QFileInfo info(nativePath(RateRecordPath(m_window.RatesFolder())));
    const qint64 size = info.exists() ? info.size() : -1;
    const QDateTime time = info.exists() ? info.lastModified() : QDateTime();
    if (size != m_recordSize || time != m_recordTime) {
        m_record.clear();
        QFile file(info.filePath());
        // A line per currency, at most some tens of kilobytes; a larger file is none of ours.
        if (size > 0 && size < 1024 * 1024 && file.open(QIODevice::ReadOnly))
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

std::optional<TCurrencyAges> TRateCommand::ages(const TCategory& shown) {
    if (!AnsiSameText(shown.Name, kCurrency)) return std::nullopt;
    return CurrencyAges(shown, recordText());
}

void TRateCommand::ShowRatesDate(const TCategory* shown) {
    const bool currency = shown && AnsiSameText(shown->Name, kCurrency);
    // The menu entry holds the setting, so a rebuild reads no settings while it is off.
    const bool automatic = AutoUpdateAction && AutoUpdateAction->isChecked();
    if (currency && automatic && !m_autoPending && !m_autoRunning &&
        LastAutoRateUpdateDay() != QString::fromStdString(TodayIso())) {
        // After the rebuild that showed Currency, not inside it.
        m_autoPending = true;
        QTimer::singleShot(0, this, [this] { startAutomaticUpdate(); });
    }
    m_agesOf = nullptr;
    if (m_autoRunning) return; // the panel says it is downloading
    // What the last update said stays until another category is shown.
    if (!m_notice.isEmpty() && m_window.ShownCategoryIndex() == m_noticeCategory) return;
    m_notice.clear();
    m_agesOf = shown;
    m_ages = shown ? ages(*shown) : std::nullopt;
    const std::optional<TCurrencyAges>& found = m_ages;
    if (!found) {
        RatesPanel->clear();
        RatesPanel->setToolTip(QString());
        return;
    }
    const QString date = ratesDate(found->Newest);
    RatesPanel->setText(
        found->OlderCount == 0
            ? tr("Rates of %1 for %2 currencies").arg(date).arg(found->Current)
            : tr("Rates of %1 for %2 currencies; %3 older (tool tips)")
                  .arg(date)
                  .arg(found->Current)
                  .arg(found->OlderCount));
    // Where the rates come from; a text cut to the panel's width comes whole before it.
    RatesPanel->setToolTip(
        tr("The euro and the currencies it lists from the European Central Bank, the others "
           "from %1 (%2); the tool tip of an older row tells its date.")
            .arg(QString::fromLatin1(kWorldRatesSource), QString::fromLatin1(kWorldRatesLink)));
}

std::vector<QString> TRateCommand::OlderRowTips(const TCategory& shown) {
    std::vector<QString> tips;
    // The rebuild that fills the rows has just read them for the status bar.
    const std::optional<TCurrencyAges> found = &shown == m_agesOf ? m_ages : ages(shown);
    if (!found) return tips;
    tips.resize(found->Units.size());
    for (std::size_t i = 0; i < tips.size(); ++i) {
        if (!found->Older[i]) continue;
        const std::optional<TRateStamp>& stamp = found->Units[i];
        tips[i] = stamp ? tr("Rate of %1, %2")
                              .arg(ratesDate(stamp->Date), QString::fromStdString(stamp->Source))
                        : tr("Rate of an unknown date");
    }
    return tips;
}

void TRateCommand::AttachMenu(QToolButton* button) {
    if (!button) return;
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("RateMenu"));
    AutoUpdateAction = menu->addAction(tr("Update Automatically"));
    AutoUpdateAction->setObjectName(QStringLiteral("AutoUpdateRates"));
    AutoUpdateAction->setCheckable(true);
    AutoUpdateAction->setChecked(AutoRateUpdateSetting());
    connectGuarded(AutoUpdateAction, &QAction::toggled, this, [](bool on) {
        SetAutoRateUpdateSetting(on);
    });
    button->setMenu(menu);
    // A press held opens the menu, and so does a right click; the button keeps its size in
    // the tool bar, which a menu arrow beside it would change.
    button->setPopupMode(QToolButton::DelayedPopup);
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connectGuarded(button, &QWidget::customContextMenuRequested, menu,
                   [button, menu](const QPoint& at) { menu->popup(button->mapToGlobal(at)); });
}

void TRateCommand::startAutomaticUpdate() {
    m_autoPending = false;
    busyDialog();
    const int row = m_window.ShownCategoryIndex();
    TCategories& cats = m_window.RatesCatalogue();
    // Still on, still Currency, not already running: the user may have moved on meanwhile.
    if (Fetch->IsBusy() || !AutoUpdateAction || !AutoUpdateAction->isChecked() || row < 0 ||
        row >= cats.Count() ||
        !AnsiSameText(cats.CategoryAt(row).Name, kCurrency))
        return;
    const QString today = QString::fromStdString(TodayIso());
    if (LastAutoRateUpdateDay() == today) return;
    SetLastAutoRateUpdateDay(today);
    m_autoRunning = true;
    m_notice.clear();
    RatesPanel->setText(tr("Downloading currency rates..."));
    Fetch->Start();
}

} // namespace quantix
