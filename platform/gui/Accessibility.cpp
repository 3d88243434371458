#include "platform/gui/Accessibility.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSignalBlocker>
#include <QWidget>

#include <map>
#include <string>

namespace quantix {

namespace {

std::map<std::string, AccessibleMaker>& makers() {
    static std::map<std::string, AccessibleMaker> registered;
    return registered;
}

QAccessibleInterface* makeRegistered(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    const auto found = makers().find(className.toStdString());
    return found == makers().end() ? nullptr : found->second(widget);
}

} // namespace

QString accessibleLabelText(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 >= text.size()) break;
            ++i; // "&&" is one '&'; "&x" is x
        }
        plain += text.at(i);
    }
    return plain;
}

void nameAfterLabel(QWidget* control, const QLabel* label) {
    control->setAccessibleName(accessibleLabelText(label->text()));
}

void setCurrentIndexQuietly(QAbstractItemView* view, const QModelIndex& index) {
    QItemSelectionModel* selection = view->selectionModel();
    if (!selection) return;
    {
        const QSignalBlocker quiet(selection);
        selection->setCurrentIndex(index,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    if (index.isValid() && view->isVisible()) view->scrollTo(index);
    view->viewport()->update();
}

void registerAccessible(const char* className, AccessibleMaker make) {
    if (makers().empty()) QAccessible::installFactory(&makeRegistered);
    makers().emplace(className, make);
}

} // namespace quantix
