#include "platform/gui/MessageBoxes.h"

#include "platform/QuotedName.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace quantix {

namespace {

constexpr QChar kZeroWidthSpace(0x200B);

// Whether a line may break between text[i - 1] and text[i] without splitting a character.
bool mayBreakBefore(const QString& text, qsizetype i) {
    if (text[i].isLowSurrogate()) return false;
    switch (text[i].category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return false;
    default:
        return true;
    }
}

// `text` with a zero-width space wherever a run without blanks has grown to `limit` pixels,
// so that the label's word wrap can break it there. Shorter runs stay as they are.
QString breakableText(const QString& text, const QFontMetrics& metrics, int limit) {
    QString result;
    result.reserve(text.size());
    int run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSpace() || c == kZeroWidthSpace) {
            run = 0;
            result += c;
            continue;
        }
        // A character and its low surrogate or marks are measured together.
        qsizetype end = i + 1;
        while (end < text.size() && !mayBreakBefore(text, end)) ++end;
        const int width = metrics.horizontalAdvance(text.mid(i, end - i));
        if (run > 0 && run + width > limit && mayBreakBefore(text, i)) {
            result += kZeroWidthSpace;
            run = 0;
        }
        run += width;
        result += text.mid(i, end - i);
        i = end - 1;
    }
    return result;
}

int showBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    return MakeMessageBox(parent, icon, caption, text, buttons, defaultButton)->exec();
}

class RealMessageBoxes final : public IMessageBoxes {
public:
    void Information(QWidget* parent, const QString& text) override {
        showBox(parent, QMessageBox::Information,
                QCoreApplication::translate("quantix::MessageBoxes", "Information"), text,
                QMessageBox::Ok, QMessageBox::Ok);
    }
    void Error(QWidget* parent, const QString& caption, const QString& text) override {
        showBox(parent, QMessageBox::Critical, caption, text, QMessageBox::Ok, QMessageBox::Ok);
    }
    bool WarningOkCancel(QWidget* parent, const QString& caption, const QString& text) override {
        return showBox(parent, QMessageBox::Warning, caption, text,
                       QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok;
    }
    bool WarningYesNo(QWidget* parent, const QString& caption, const QString& text) override {
        return showBox(parent, QMessageBox::Warning, caption, text,
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    }
    bool WarningRetryDiscard(QWidget* parent, const QString& caption,
                             const QString& text) override {
        // No Cancel and no reject role among the two, so QMessageBox takes no escape button.
        return showBox(parent, QMessageBox::Warning, caption, text,
                       QMessageBox::Retry | QMessageBox::Discard,
                       QMessageBox::Retry) == QMessageBox::Retry;
    }
};

RealMessageBoxes g_realBoxes;
IMessageBoxes* g_installed = nullptr; // nullptr: the real boxes

} // namespace

QString QuotedName(const QString& name) {
    return QString::fromStdString(QuotedNameUtf8(name.toStdString()));
}

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& caption, const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) {
    auto box = std::make_unique<QMessageBox>(icon, caption, QString(), buttons, parent);
    // Messages quote user entries and catalogue names; never read them as markup.
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(defaultButton);
    // The box wraps its text at about half the screen's width, but it cannot break a word:
    // one longer than the screen made the box so wide that its button lay beyond the edge.
    // Pieces of a third of the screen leave room for the icon and the margins.
    const QScreen* screen = parent && parent->screen() ? parent->screen() : box->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    const int width = screen ? screen->availableGeometry().width() : 640;
    box->setText(breakableText(text, box->fontMetrics(), qBound(60, width / 3, 400)));
    return box;
}

IMessageBoxes& MessageBoxes() {
    return g_installed ? *g_installed : g_realBoxes;
}

IMessageBoxes* SetMessageBoxes(IMessageBoxes* boxes) {
    IMessageBoxes* previous = g_installed;
    g_installed = boxes;
    return previous;
}

void MessageBoxRecorder::Information(QWidget*, const QString& text) {
    entries.push_back({Kind::Information, QStringLiteral("Information"), text});
}

void MessageBoxRecorder::Error(QWidget*, const QString& caption, const QString& text) {
    entries.push_back({Kind::Error, caption, text});
}

bool MessageBoxRecorder::WarningOkCancel(QWidget*, const QString& caption, const QString& text) {
    entries.push_back({Kind::Warning, caption, text});
    return warningAnswer;
}

bool MessageBoxRecorder::WarningYesNo(QWidget*, const QString& caption, const QString& text) {
    entries.push_back({Kind::Warning, caption, text});
    return yesNoAnswer;
}

bool MessageBoxRecorder::WarningRetryDiscard(QWidget*, const QString& caption,
                                             const QString& text) {
    entries.push_back({Kind::RetryDiscard, caption, text});
    if (retries <= 0) return false;
    --retries;
    return true;
}

} // namespace quantix
