#pragma once

#include <QDialog>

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
};

} // namespace quantix
