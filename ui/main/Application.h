#pragma once

#include <QApplication>

#include <exception>

namespace quantix {

// The program's name: title of the main window and caption of its error boxes.
inline const QString kTitle = QStringLiteral("Quantix");

// The program-wide error display: any exception that leaves an event handler is caught here
// and shown in an error box captioned "Quantix" (a full stop appended when the message's last
// character sorts after "."). The handler stops; the program goes on.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the error as the event loop would; for code that runs outside event handlers
    // (start-up, exit) and for handlers that must report and continue.
    static void ShowException(const std::exception& e);
    // The text shown for a message: a full stop appended when the last character sorts
    // after ".".
    static QString ErrorText(const QString& message);
};

} // namespace quantix
