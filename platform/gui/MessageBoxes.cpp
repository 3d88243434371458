#include "platform/gui/MessageBoxes.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace quantix {

namespace {

int showBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, caption, text, buttons, parent);
    // Messages quote user entries and catalogue names; never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return box.exec();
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
