#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace quantix {

// "About Quantix": name, version, what the program does, where to report problems and its
// licence.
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

private:
    QLabel* m_icon = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_laidOut = false;
};

} // namespace quantix
