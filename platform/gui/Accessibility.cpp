/*
 * Gives screen readers names and custom accessible objects for widgets. A control takes its
 * label's text without the accelerator marks, and a combo box's list copies the name of its box,
 * either at once or from a queue emptied when accessibility turns on. The box must therefore have
 * its own name before its list is named. Makers wait in one map, which a single factory handed to
 * Qt searches by class name.
 */
#include "platform/gui/Accessibility.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

namespace quantix {

namespace {

std::map<std::string, AccessibleMaker>& makers() {
    static std::map<std::string, AccessibleMaker> registered;
    return registered;
}

// A null result means this factory has nothing for the class, and Qt goes on looking elsewhere.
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
            // A lone '&' at the very end marks nothing and is dropped: "Save&" gives "Save".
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

namespace {

void nameComboList(QComboBox* box) {
    box->view()->setAccessibleName(box->accessibleName());
}

// The boxes whose lists wait for accessibility to turn on.
class ComboListNamer : public QAccessible::ActivationObserver {
public:
    static ComboListNamer& instance() {
        static ComboListNamer* namer = [] {
            auto* made = new ComboListNamer; // lives as long as Qt keeps observers
            QAccessible::installActivationObserver(made);
            return made;
        }();
        return *namer;
    }

    // What the platform says, or what it last told the observers (the only word on a platform
    // with no accessibility of its own, such as the offscreen one).
    bool active() const { return m_active || QAccessible::isActive(); }

    // A box may be destroyed while it waits; its QPointer then turns null and the loop below skips
    // it.
    void add(QComboBox* box) { m_waiting.emplace_back(box); }

    void accessibilityActiveChanged(bool active) override {
        m_active = active;
        if (!active) return;
        for (const QPointer<QComboBox>& box : m_waiting)
            if (box) nameComboList(box);
        m_waiting.clear();
    }

private:
    std::vector<QPointer<QComboBox>> m_waiting;
    bool m_active = false;
};

} // namespace

void nameComboListForReaders(QComboBox* box) {
    ComboListNamer& namer = ComboListNamer::instance();
    if (namer.active())
        nameComboList(box);
    else
        namer.add(box);
}

void setCurrentIndexQuietly(QAbstractItemView* view, const QModelIndex& index) {
    QItemSelectionModel* selection = view->selectionModel();
    if (!selection) return;
    {
        // Everything else listening to the selection model misses this change too. The view would
        // have scrolled and repainted on those signals, so both are done by hand below.
        const QSignalBlocker quiet(selection);
        selection->setCurrentIndex(index,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    if (index.isValid() && view->isVisible()) view->scrollTo(index);
    view->viewport()->update();
}

void registerAccessible(const char* className, AccessibleMaker make) {
    // An empty map marks the first registration, so the factory is installed once.
    if (makers().empty()) QAccessible::installFactory(&makeRegistered);
    makers().emplace(className, make);
}

} // namespace quantix
