#include "ui/dialogs/BuildCats.h"

#include "builtin/BuiltinCatalogue.h"
#include "model/Category.h"
#include "model/PackageLibrary.h"
#include "platform/TextCase.h"
#include "platform/gui/Ansi.h"
#include "platform/gui/ConnectGuarded.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Widgets.h"
#include "ui/widgets/FocusLeave.h"
#include "ui/widgets/LowButton.h"
#include "ui/widgets/PlainLabel.h"

#include <QAction>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>

namespace quantix {

const char* const TfrmInstallCat::kUnstorableCaptionText =
    QT_TRANSLATE_NOOP("quantix::TfrmInstallCat",
                      "The package caption holds characters that a package file cannot store. "
                      "Please choose another caption.");

namespace {

constexpr int kClientWidth = 244;
constexpr int kClientHeight = 265;
constexpr int kTopHeight = 21; // caption field
constexpr int kListsHeight = 102;
constexpr int kSplitterWidth = 4;
constexpr int kMinListWidth = 35;
constexpr int kItemHeight = 13;
constexpr char kEnter = '\r';

// The model's bytes travel with each list item, so names never go through a second
// conversion on their way back to the catalogue.
QListWidgetItem* makeItem(const std::string& name) {
    auto* item = new QListWidgetItem(fromAnsi(name));
    item->setData(Qt::UserRole, QByteArray::fromStdString(name));
    return item;
}

std::string itemName(const QListWidgetItem* item) {
    return item->data(Qt::UserRole).toByteArray().toStdString();
}

bool sortsBefore(const std::string& a, const std::string& b) {
    const int c = AnsiCompareText(a, b);
    return c < 0 || (c == 0 && a < b);
}

// Takes `item` over.
void insertSorted(QListWidget* list, QListWidgetItem* item) {
    const std::string name = itemName(item);
    int pos = 0;
    while (pos < list->count() && sortsBefore(itemName(list->item(pos)), name))
        ++pos;
    list->insertItem(pos, item);
}

// A list box that hands Enter and double clicks to the dialog. Enter stays with the list:
// it must move names, not press the dialog's default button.
class InstallList : public QListWidget {
public:
    explicit InstallList(QWidget* parent) : QListWidget(parent) {
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setRowHeight(this, kItemHeight);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setContextMenuPolicy(Qt::NoContextMenu);
    }

    std::function<void(char)> onKeyPress;
    std::function<void()> onDoubleClick;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onKeyPress) {
            guardEventHandler([this] { onKeyPress(kEnter); });
            event->accept();
            return;
        }
        QListWidget::keyPressEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QListWidget::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton && onDoubleClick) guardEventHandler(onDoubleClick);
    }
};

// The caption field runs onExit when the focus really leaves it for another control.
class CaptionEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void()> onExit;

protected:
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        if (focusLeaves(*this, *event) && onExit) guardEventHandler(onExit);
    }
};

QPushButton* makeButton(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(geometry);
    return button;
}

} // namespace

TfrmInstallCat::TfrmInstallCat(TPackageLibrary& library, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      m_library(library) {
    // Short: the frame's buttons leave the title little room over this narrow dialog.
    setWindowTitle(tr("Install Categories"));
    QFont font = designFont();
    font.setPointSize(8);
    setFont(font);
    setFixedSize(kClientWidth, kClientHeight);

    // Background labels first, so the controls lie above them.
    lblPlaceHolder = makePlainLabel(this);
    lblPlaceHolder->setGeometry(0, 0, kClientWidth, kTopHeight);
    PlaceHolder = makePlainLabel(this);
    PlaceHolder->setGeometry(0, kTopHeight + kListsHeight, kClientWidth, 142);

    auto* caption = new CaptionEdit(tr("Custom Package"), this);
    caption->setGeometry(0, 0, kClientWidth, kTopHeight);
    PackageCaption = caption;

    auto* catList = new InstallList(this);
    catList->setGeometry(0, kTopHeight, 120, kListsHeight);
    CatList = catList;

    Splitter = new SplitterHandle(this);
    Splitter->setGeometry(120, kTopHeight, kSplitterWidth, kListsHeight);

    auto* picked = new InstallList(this);
    picked->setGeometry(124, kTopHeight, 121, kListsHeight);
    PickedCats = picked;

    // Under the middle of each list, wide enough for "← ENTFERNEN".
    btnAdd = makeButton(this, tr("ADD ->"), QRect(10, 124, 100, 16));
    btnDel = makeButton(this, tr("<- DELETE"), QRect(134, 124, 100, 16));
    for (QPushButton* b : {btnAdd, btnDel}) {
        b->setFocusPolicy(Qt::ClickFocus);
        b->setEnabled(false);
        letTextFillButton(b);
    }

    Label1 = makePlainLabel(this);
    Label1->setGeometry(10, 149, 224, 41);
    // Reaches down to the buttons: fonts wider than the one the layout was drawn for need a
    // fourth line for the longest text.
    Label2 = makePlainLabel(this);
    Label2->setGeometry(10, 190, 224, 50);
    for (QLabel* label : {Label1, Label2})
        label->setWordWrap(true);

    Button1 = makeButton(this, tr("OK"), QRect(40, 240, 75, 25));
    Button1->setDefault(true);
    Button1->setEnabled(false);
    Button2 = makeButton(this, tr("Cancel"), QRect(129, 240, 75, 25));

    // Short-cuts only: the lists show no context menu.
    SelectAll1 = new QAction(tr("Select All"), CatList);
    SelectAll1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    SelectAll1->setShortcutContext(Qt::WidgetShortcut);
    CatList->addAction(SelectAll1);
    DelSelectAll = new QAction(tr("Select All"), PickedCats);
    DelSelectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    DelSelectAll->setShortcutContext(Qt::WidgetShortcut);
    PickedCats->addAction(DelSelectAll);
    Delete1 = new QAction(tr("Delete"), PickedCats);
    Delete1->setShortcut(QKeySequence(Qt::Key_Delete));
    Delete1->setShortcutContext(Qt::WidgetShortcut);
    PickedCats->addAction(Delete1);

    connectGuarded(PackageCaption, &QLineEdit::textChanged, this,
                   &TfrmInstallCat::PackageCaptionChange);
    caption->onExit = [this] { PackageCaptionExit(); };
    catList->onKeyPress = [this](char key) { CatListKeyPress(key); };
    catList->onDoubleClick = [this] { CatListDblClick(); };
    picked->onKeyPress = [this](char key) { PickedCatsKeyPress(key); };
    picked->onDoubleClick = [this] { PickedCatsDblClick(); };
    connectGuarded(Splitter, &SplitterHandle::dragged, this, &TfrmInstallCat::splitterDragged);
    connectGuarded(btnAdd, &QPushButton::clicked, this, &TfrmInstallCat::btnAddClick);
    connectGuarded(btnDel, &QPushButton::clicked, this, &TfrmInstallCat::btnDelClick);
    connectGuarded(Button1, &QPushButton::clicked, this, &TfrmInstallCat::Button1Click);
    connectGuarded(Button2, &QPushButton::clicked, this, &TfrmInstallCat::Button2Click);
    connectGuarded(SelectAll1, &QAction::triggered, this, &TfrmInstallCat::SelectAll1Click);
    connectGuarded(DelSelectAll, &QAction::triggered, this, &TfrmInstallCat::DelSelectAllClick);
    connectGuarded(Delete1, &QAction::triggered, this, &TfrmInstallCat::Delete1Click);

    FormCreate();
    nameControls();
}

void TfrmInstallCat::nameControls() {
    // No label names the caption field or the lists; the texts below them speak of "the
    // right column". ADD and DELETE are not in the Tab order, so the lists tell their keys.
    PackageCaption->setAccessibleName(tr("Package caption"));
    CatList->setAccessibleName(tr("Built-in categories"));
    CatList->setAccessibleDescription(
        tr("Enter moves the selected categories to the categories to install."));
    PickedCats->setAccessibleName(tr("Categories to install"));
    PickedCats->setAccessibleDescription(
        tr("Enter or Delete moves the selected categories back to the built-in categories."));
}

TfrmInstallCat::~TfrmInstallCat() = default;

void TfrmInstallCat::FormCreate() {
    centreOnScreen(this);
}

void TfrmInstallCat::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) guardEventHandler([this] { FormShow(); });
}

void TfrmInstallCat::FormShow() {
    CatList->setFocus();

    // Texts and states by the package in use: none yet, an empty one (filled in place, so it
    // cannot be renamed here), or one with categories.
    struct Situation {
        bool captionReadOnly;
        const char* caption; // nullptr: the package's own caption
        const char* label1;
        const char* label2;
        bool cancelEnabled;
    };
    static const Situation kNoPackage = {
        false, QT_TR_NOOP("Custom Category"),
        QT_TR_NOOP(
            "No categories are currently stored on your computer. Quantix needs at least one to "
            "proceed."),
        QT_TR_NOOP("Please select the categories that you would like to install by moving them "
                   "into the right column, and then press OK."),
        false};
    static const Situation kEmptyPackage = {
        true, nullptr, QT_TR_NOOP("This package has no categories in it!"),
        QT_TR_NOOP("Please select the categories that you would like to install by moving them "
                   "into the right column. Press OK when you're finished."),
        false};
    static const Situation kFilledPackage = {
        false, nullptr,
        QT_TR_NOOP("The categories you currently have installed should be visible in the window "
                   "at the left."),
        QT_TR_NOOP("Please select the categories that you would like to install or reinstall by "
                   "moving them into the right column. Press OK when you're finished."),
        true};

    const TCategories& cats = m_library.Categories;
    const Situation& situation = cats.Count() > 0           ? kFilledPackage
                                 : cats.PackageName.empty() ? kNoPackage
                                                            : kEmptyPackage;
    m_noPackage = &situation == &kNoPackage;
    PackageCaption->setReadOnly(situation.captionReadOnly);
    PackageCaption->setText(situation.caption ? tr(situation.caption) : fromAnsi(cats.PackageName));
    Label1->setText(tr(situation.label1));
    Label2->setText(tr(situation.label2));
    Button2->setEnabled(situation.cancelEnabled);

    ListBuiltInCategories();
    PickedCats->clear();
    updateButtons();
}

void TfrmInstallCat::ListBuiltInCategories() {
    CatList->clear();
    for (const std::string& name : BuiltinCategoryNames())
        insertSorted(CatList, makeItem(name));
}

void TfrmInstallCat::btnAddClick() {
    for (int i = 0; i < CatList->count();) {
        if (CatList->item(i)->isSelected())
            PickedCats->addItem(CatList->takeItem(i));
        else
            ++i;
    }
    updateButtons();
}

void TfrmInstallCat::btnDelClick() {
    for (int i = 0; i < PickedCats->count();) {
        if (PickedCats->item(i)->isSelected())
            insertSorted(CatList, PickedCats->takeItem(i));
        else
            ++i;
    }
    updateButtons();
}

void TfrmInstallCat::CatListDblClick() {
    btnAddClick();
}

void TfrmInstallCat::CatListKeyPress(char key) {
    if (key == kEnter) btnAddClick();
}

void TfrmInstallCat::PickedCatsDblClick() {
    btnDelClick();
}

void TfrmInstallCat::PickedCatsKeyPress(char key) {
    if (key == kEnter) btnDelClick();
}

void TfrmInstallCat::Delete1Click() {
    btnDelClick();
}

void TfrmInstallCat::SelectAll1Click() {
    CatList->selectAll();
}

void TfrmInstallCat::DelSelectAllClick() {
    PickedCats->selectAll();
}

void TfrmInstallCat::splitterDragged(int dx, bool released) {
    // The lists follow the moves; the release only ends the drag.
    if (released) {
        m_dragStartX = -1;
        return;
    }
    if (m_dragStartX < 0) m_dragStartX = Splitter->x();
    moveSplitterTo(m_dragStartX + dx);
}

void TfrmInstallCat::moveSplitterTo(int x) {
    x = std::clamp(x, kMinListWidth, width() - Splitter->width() - kMinListWidth);
    CatList->resize(x, CatList->height());
    Splitter->move(x, Splitter->y());
    SplitterMoved();
}

void TfrmInstallCat::SplitterMoved() {
    const int left = Splitter->x() + Splitter->width();
    PickedCats->setGeometry(left, PickedCats->y(), width() - left, PickedCats->height());
}

void TfrmInstallCat::PackageCaptionChange() {
    updateOk();
}

void TfrmInstallCat::PackageCaptionExit() {
    // A text the code page cannot hold names no known package; OK refuses it.
    std::optional<std::string> text = toAnsi(PackageCaption->text());
    if (!text || *text == m_library.Categories.PackageName) return;
    bool changed = false;
    while (m_library.FindPackage(*text) >= 0) {
        text->push_back('2');
        changed = true;
    }
    if (changed) PackageCaption->setText(fromAnsi(*text));
}

void TfrmInstallCat::Button1Click() {
    // Enter presses OK without leaving the caption field, so a new caption is made unique
    // here too; two packages must never share a caption.
    PackageCaptionExit();
    const std::optional<std::string> caption = toAnsi(PackageCaption->text());
    if (!caption) {
        MessageBoxes().Information(this, tr(kUnstorableCaptionText));
        PackageCaption->setFocus();
        return;
    }
    if (caption->empty() || PickedCats->count() == 0) return;

    TCategories& cats = m_library.Categories;
    if (*caption != cats.PackageName) m_library.StartNewPackage(*caption);

    std::deque<std::string> InstallList;
    for (int i = 0; i < PickedCats->count(); ++i)
        InstallList.push_back(itemName(PickedCats->item(i)));

    // Reinstalling replaces a category of the same name, whatever its letter case.
    for (int i = 0; i < cats.Count();) {
        const std::string& name = cats.CategoryAt(i).Name;
        const bool chosen =
            std::any_of(InstallList.begin(), InstallList.end(),
                        [&](const std::string& n) { return AnsiSameText(n, name); });
        if (chosen)
            cats.DeleteCategory(i);
        else
            ++i;
    }

    InstallCategories(cats, InstallList, m_library.ProgramDir);
    accept();
}

void TfrmInstallCat::Button2Click() {
    QDialog::reject();
}

void TfrmInstallCat::reject() {
    // With an empty package there is nothing to go back to: the user leaves through OK.
    if (Button2->isEnabled()) QDialog::reject();
}

void TfrmInstallCat::closeEvent(QCloseEvent* event) {
    // The program cannot go on without a package, but a user who will not install one must
    // still be able to leave: the library then finds the catalogue empty and the program ends
    // having written nothing. Only the window's close (which the program never asks for
    // itself) counts; Escape stays refused.
    if (m_noPackage && isVisible()) {
        QDialog::reject();
        event->accept();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmInstallCat::updateButtons() {
    btnAdd->setEnabled(CatList->count() > 0);
    btnDel->setEnabled(PickedCats->count() > 0);
    updateOk();
}

void TfrmInstallCat::updateOk() {
    Button1->setEnabled(PickedCats->count() > 0 && !PackageCaption->text().isEmpty());
}

} // namespace quantix
