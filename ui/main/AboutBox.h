#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace quantix {

// A command and its key as the platform writes it ("Ctrl+N").
struct KeyboardCommand {
    QString command;
    QString key;
};

// The commands whose keys work in one place of the main window.
struct KeyboardGroup {
    QString place;
    QList<KeyboardCommand> commands;
};

// "About Quantix": name, version, what the program does, where to report problems, the keys of
// the commands and the licence.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    // Version as built, e.g. "1.0.0".
    static QString Version();
    // The page for problem reports, chosen when building (QUANTIX_ISSUES_URL).
    static QString IssuesUrl();

    // The picture, the size and the place on the screen come with the first showing: the box
    // is made at start-up, and laying it out then (a second font among other things) would
    // delay the main window for a box that may never be opened.
    void setVisible(bool visible) override;

    // The list under "Keyboard"; the main window hands over its commands before each showing.
    void setKeyboard(const QList<KeyboardGroup>& groups);

private:
    QLabel* m_icon = nullptr;
    QPushButton* m_ok = nullptr;
    QLabel* m_what = nullptr;
    QLabel* m_issues = nullptr;
    QTreeWidget* m_keyboard = nullptr;
    bool m_laidOut = false;
};

} // namespace quantix
