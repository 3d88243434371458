#pragma once

#include <QMessageBox>
#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace quantix {

// A name as a message quotes it: at most kMaxQuotedName characters (platform/QuotedName.h),
// a longer one cut with "…".
QString QuotedName(const QString& name);

// The box the real boxes show, not yet shown: plain text, and never wider than the screen it
// opens on. A word too long for a line (a path, an address, a code of hundreds of letters)
// gets places where it may break, so it wraps instead of widening the box.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& caption, const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton);

// Message boxes behind one small interface, so tests put a recorder in their place.
// Texts are shown as plain text.
class IMessageBoxes {
public:
    virtual ~IMessageBoxes() = default;
    // Title "Information", one OK button.
    virtual void Information(QWidget* parent, const QString& text) = 0;
    // Error box with the given caption and one OK button.
    virtual void Error(QWidget* parent, const QString& caption, const QString& text) = 0;
    // Warning icon, OK and Cancel; true for OK.
    virtual bool WarningOkCancel(QWidget* parent, const QString& caption, const QString& text) = 0;
    // Warning icon, Yes and No with No the default (Enter and Escape both answer No); true
    // for Yes.
    virtual bool WarningYesNo(QWidget* parent, const QString& caption, const QString& text) = 0;
    // Warning icon, Retry and Discard with Retry the default; true for Retry. Neither Escape
    // nor closing the box answers it: one of the two must be chosen. False also when the
    // program is asked to end while the box is open.
    virtual bool WarningRetryDiscard(QWidget* parent, const QString& caption,
                                     const QString& text) = 0;
};

// The boxes in use: real QMessageBox ones unless a test installed others.
IMessageBoxes& MessageBoxes();
// Installs `boxes` (not owned) and returns the previous one; nullptr restores the real boxes.
IMessageBoxes* SetMessageBoxes(IMessageBoxes* boxes);

// Records every box instead of showing it; the questions answer `warningAnswer`,
// `yesNoAnswer` and `retries`.
class MessageBoxRecorder : public IMessageBoxes {
public:
    enum class Kind { Information, Error, Warning, RetryDiscard };
    struct Entry {
        Kind kind;
        QString caption;
        QString text;
    };

    void Information(QWidget* parent, const QString& text) override;
    void Error(QWidget* parent, const QString& caption, const QString& text) override;
    bool WarningOkCancel(QWidget* parent, const QString& caption, const QString& text) override;
    bool WarningYesNo(QWidget* parent, const QString& caption, const QString& text) override;
    bool WarningRetryDiscard(QWidget* parent, const QString& caption, const QString& text) override;

    std::vector<Entry> entries;
    bool warningAnswer = true;
    // WarningYesNo's answer: No, like the real box's default.
    bool yesNoAnswer = false;
    // How many more times WarningRetryDiscard answers Retry; Discard after that.
    int retries = 0;

    void clear() { entries.clear(); }
    // Text of the only/last entry, or empty.
    QString lastText() const { return entries.empty() ? QString() : entries.back().text; }
};

} // namespace quantix
