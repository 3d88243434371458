#include "ui/main/FrmMain.h"

#include "entry/NumberText.h"
#include "model/Category.h"
#include "model/PackageLibrary.h"
#include "platform/Exception.h"
#include "platform/TextCase.h"
#include "platform/gui/Accessibility.h"
#include "platform/gui/Ansi.h"
#include "platform/gui/ConnectGuarded.h"
#include "platform/gui/Process.h"
#include "platform/gui/Settings.h"
#include "platform/gui/Translations.h"
#include "platform/gui/Widgets.h"
#include "ui/dialogs/DialogSupport.h"
#include "ui/main/AboutBox.h"
#include "ui/main/Application.h"
#include "ui/main/FindUnit.h"
#include "ui/main/RateCommand.h"
#include "ui/widgets/DataEdit.h"
#include "ui/widgets/PlainLabel.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quantix {

namespace {

constexpr int kMinClientWidth = 310;
constexpr int kMinClientHeight = 147;
constexpr int kToolButtonSize = 25;
constexpr int kToolBarFrame = 2;
constexpr int kToolBarHeight = kToolButtonSize + 2 * kToolBarFrame;
constexpr int kToolSpacer = 5;
// The bands below the tool bar are stacked by hand: labels at 32 + 17 high end at 49, where the
// fields start; 49 + 21 gives 70 for the table captions; 70 + 17 gives 87 for the table. Changing
// one height means moving each band beneath it.
constexpr int kLabelTop = 32;
constexpr int kLabelHeight = 17;
constexpr int kFieldTop = 49;
constexpr int kFieldHeight = 21;
constexpr int kGridLabelTop = 70;
constexpr int kGridTop = 87;
constexpr int kStatusHeight = 19;
constexpr int kSplitterWidth = 8;
constexpr int kMinListWidth = 60;
constexpr int kListRightReserve = 120;
constexpr int kColumnGap = 8;
constexpr int kAdjustWidth = 16;
constexpr int kRowHeight = 16;
constexpr int kListItemHeight = 13;
constexpr int kMinPrecision = 2;
constexpr int kMaxPrecision = 10;

// Only marked for translation here; SpeedButton12Click picks one of the two at run time and passes
// it to tr(). The context string has to match the class name, or the lookup finds no translation.
const char* const kHideDefinitions =
    QT_TRANSLATE_NOOP("quantix::TFrmMain", "Hide Unit Definitions");
const char* const kShowDefinitions =
    QT_TRANSLATE_NOOP("quantix::TFrmMain", "Show Unit Definitions");

// Tool-bar metrics of the design: buttons edge to edge inside a 2-pixel frame.
class ToolBarStyle : public QProxyStyle {
public:
    // With spacing, margin and handle at zero, the position after the last button is plain
    // arithmetic on button and spacer widths. createToolBar relies on that when it works out where
    // the package selector starts.
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
        case PM_ToolBarItemSpacing:
        case PM_ToolBarItemMargin:
        case PM_ToolBarHandleExtent:
            return 0;
        case PM_ToolBarFrameWidth:
            return kToolBarFrame;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

// The unit selector drops down a list of a few rows under the field, as on Windows, and not a
// menu over it that is as tall and as wide as all its entries: for that the style measures
// every unit's label at each opening, a pause of a third of a second at 100,000 units.
class DropDownListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// The unit selector. Its list is set up at the first opening, since the list's window is made
// only when asked for (a million instructions at start-up): the drop-down style, and rows of
// one line each, so that the list need not measure every unit's label to lay itself out.
class UnitSelector : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        if (!m_listReady) {
            m_listReady = true;
            auto* style = new DropDownListStyle;
            style->setParent(this);
            setStyle(style);
            if (auto* list = qobject_cast<QListView*>(view())) list->setUniformItemSizes(true);
        }
        QComboBox::showPopup();
    }

private:
    bool m_listReady = false;
};

// Suits a table whose columns are sized by Splitter1Moved to fill its width exactly, which is why
// the horizontal scroll bar can stay off and the last section need not stretch. Selection is one
// whole row, because the handlers only ever ask for the current row.
void setUpGrid(QTableView* grid) {
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setMinimumSectionSize(kRowHeight);
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setWordWrap(false);
    // Tab leaves the table instead of walking its cells.
    grid->setTabKeyNavigation(false);
    grid->setContextMenuPolicy(Qt::NoContextMenu);
}

// Messages travel as Windows-1252 bytes; a character the code page lacks is shown as '?'.
std::string ansiText(const QString& text) {
    if (std::optional<std::string> ansi = toAnsi(text)) return *ansi;
    std::string bytes;
    for (const QChar c : text)
        bytes += toAnsi(QString(c)).value_or("?");
    return bytes;
}

} // namespace

Exception TFrmMain::conversionFailed(const QString& unit, const std::string& fault) {
    return Exception(
        ansiText(tr("The conversion to \"%1\" failed: %2").arg(unit, CoreMessage(fault))));
}

// ---------------------------------------------------------------------------------------------
// Creation

TFrmMain::TFrmMain(TPackageLibrary& library, QWidget* parent)
    : QMainWindow(parent), Library(library), Categories(library.Categories) {
    setObjectName(QStringLiteral("FrmMain"));
    setFont(designFont());
    setMinimumSize(kMinClientWidth, kMinClientHeight);

    Client = new QWidget(this);
    Client->setObjectName(QStringLiteral("Client"));
    setCentralWidget(Client);

    createToolBar();
    createControls();
    createShortcuts();
    RateCommand = new TRateCommand(*this, this);
    sbMain->addWidget(RateCommand->RatesPanel, 1);
    // A status text wider than its panel ends in "…", the whole of it in the tool tip.
    for (QLabel* panel : {StatusLinePanel, PackagePanel, RateCommand->RatesPanel})
        elideToWidth(panel);
    RateCommand->AttachMenu(qobject_cast<QToolButton*>(ToolBar1->widgetForAction(SpeedButton13)));

    Library.RefreshWindow = [this] { RefreshWindow(); };
    Client->installEventFilter(this);
    FormCreate();
    nameControls();
}

TFrmMain::~TFrmMain() {
    // The library is held by reference and can outlive the window. Its callback captures this, so
    // it must be emptied before the window goes.
    Library.RefreshWindow = nullptr;
}

void TFrmMain::setDialogs(TFrmNewCategory* newCategory, TFrmAddUnit* addUnit,
                          TfrmNewBaseUnit* newBaseUnit, TfrmShowHidden* showHidden,
                          TfrmAbout* about, TfrmInstallCat* installCat) {
    FrmNewCategory = newCategory;
    FrmAddUnit = addUnit;
    frmNewBaseUnit = newBaseUnit;
    frmShowHidden = showHidden;
    frmAbout = about;
    frmInstallCat = installCat;
}

// Runs the creation function at most once, on first need. It is moved to a local and the member
// emptied before the call, so a nested needDialogs returns at once and the function stays alive
// while it runs. If creation throws, it is not tried again.
void TFrmMain::needDialogs() {
    if (!CreateDialogs) return;
    const std::function<void()> create = std::move(CreateDialogs);
    CreateDialogs = nullptr;
    create();
}

void TFrmMain::createToolBar() {
    ToolBar1 = new QToolBar(Client);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto* style = new ToolBarStyle;
    style->setParent(ToolBar1);
    ToolBar1->setStyle(style);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);

    auto button = [this](const char* name, const char* icon, const QString& hint,
                         void (TFrmMain::*handler)()) {
        auto* action =
            new QAction(pictureIcon(QStringLiteral(":/icons/%1.argb32pm").arg(QLatin1String(icon))),
                        hint, this);
        action->setObjectName(QLatin1String(name));
        ToolBar1->addAction(action);
        ToolBar1->widgetForAction(action)->setFixedSize(kToolButtonSize, kToolButtonSize);
        connectGuarded(action, &QAction::triggered, this, handler);
        return action;
    };
    auto spacer = [this] {
        auto* gap = new QWidget(ToolBar1);
        gap->setFixedSize(kToolSpacer, kToolButtonSize);
        ToolBar1->addWidget(gap);
    };

    SpeedButton1 =
        button("SpeedButton1", "new-category", tr("New Category"), &TFrmMain::SpeedButton1Click);
    SpeedButton2 = button("SpeedButton2", "delete-category", tr("Delete Category"),
                          &TFrmMain::SpeedButton2Click);
    spacer();
    SpeedButton3 = button("SpeedButton3", "new-unit", tr("New Unit"), &TFrmMain::SpeedButton3Click);
    SpeedButton4 =
        button("SpeedButton4", "delete-unit", tr("Delete Unit"), &TFrmMain::SpeedButton4Click);
    SpeedButton5 = button("SpeedButton5", "default-unit", tr("Set as Default Unit"),
                          &TFrmMain::SpeedButton5Click);
    SpeedButton8 =
        button("SpeedButton8", "hide-unit", tr("Hide Unit"), &TFrmMain::SpeedButton8Click);
    SpeedButton9 =
        button("SpeedButton9", "show-units", tr("Show Hidden Units"), &TFrmMain::SpeedButton9Click);
    SpeedButton9->setEnabled(false);
    SpeedButton10 =
        button("SpeedButton10", "print", tr("Print Units"), &TFrmMain::SpeedButton10Click);
    spacer();
    SpeedButton7 = button("SpeedButton7", "number-format", tr("Change Number Format"),
                          &TFrmMain::SpeedButton7Click);
    SpeedButton12 =
        button("SpeedButton12", "definitions", tr(kHideDefinitions), &TFrmMain::SpeedButton12Click);
    SpeedButton6 = button("SpeedButton6", "install", tr("Install Built-In Categories"),
                          &TFrmMain::SpeedButton6Click);
    SpeedButton11 =
        button("SpeedButton11", "about", tr("About Quantix"), &TFrmMain::SpeedButton11Click);
    spacer();
    sbtnCalc = button("sbtnCalc", "calculator", tr("Open Calculator"), &TFrmMain::sbtnCalcClick);
    SpeedButton13 = button("SpeedButton13", "update-rates", tr("Update Currency Rates"),
                           &TFrmMain::SpeedButton13Click);
    SpeedButton13->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    SpeedButton13->setShortcutContext(Qt::WindowShortcut);
    sbtnFind = button("sbtnFind", "find-unit", tr("Find a Unit"), &TFrmMain::sbtnFindClick);

    // Keys of the commands: they work wherever the window has the focus, and none is a key
    // that a control of the window uses for itself.
    SpeedButton1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    SpeedButton3->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    SpeedButton10->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    SpeedButton6->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    SpeedButton11->setShortcut(QKeySequence(Qt::Key_F1));
    sbtnFind->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // No control of the window uses F12.
    sbtnCalc->setShortcut(QKeySequence(Qt::Key_F12));
    // A hint names its command's key: there is no menu that would show it.
    for (QAction* action : ToolBar1->actions())
        nameShortcutInToolTip(action);

    // The selector follows the rate and find buttons, which take the calculator's place when
    // that is hidden: twelve buttons, three spacers, the rate and the find button.
    m_selectPakLeft = kToolBarFrame + 14 * kToolButtonSize + 3 * kToolSpacer;
}

void TFrmMain::createControls() {
    LblLBCategories = makePlainLabel(Client, tr("&Categories:"));
    LBCategories = new QListWidget(Client);
    LBCategories->setObjectName(QStringLiteral("LBCategories"));
    LBCategories->setSelectionMode(QAbstractItemView::SingleSelection);
    setRowHeight(LBCategories, kListItemHeight);
    LBCategories->setContextMenuPolicy(Qt::NoContextMenu);
    LBCategories->resize(97, 100);
    // A long name keeps its beginning and its end, and shows whole in its tool tip.
    LBCategories->setTextElideMode(Qt::ElideMiddle);
    LblLBCategories->setBuddy(LBCategories);
    LblLBCategories->lower();

    Splitter1 = new SplitterHandle(Client);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    connectGuarded(Splitter1, &SplitterHandle::dragged, this, &TFrmMain::splitterDragged);

    Label1 = makePlainLabel(Client, tr("&Enter a value or expression."));
    Label2 = makePlainLabel(Client, tr("&Select a unit type."));
    Label3 = makePlainLabel(Client, tr("&Precision:"));

    EntryValue = new TDataEdit(Client);
    EntryValue->setObjectName(QStringLiteral("EntryValue"));
    EntryValue->BeginLoading();
    EntryValue->setMaxVal(kMaxExtended);
    EntryValue->setMinVal(-kMaxExtended);
    EntryValue->EndLoading();
    EntryValue->OnExit = [this] { EntryValueExit(); };
    EntryValue->OnKeyPress = [this](QChar& key) { EntryValueKeyPress(key); };

    EntryUnit = new UnitSelector(Client);
    EntryUnit->setObjectName(QStringLiteral("EntryUnit"));
    EntryUnit->setEditable(false);
    connectGuarded(EntryUnit, &QComboBox::activated, this, &TFrmMain::EntryUnitChange);

    EntryPrecision = new TDataEdit(Client);
    EntryPrecision->setObjectName(QStringLiteral("EntryPrecision"));
    EntryPrecision->BeginLoading();
    EntryPrecision->setIntegerOnly(true);
    EntryPrecision->setMaxVal(kMaxPrecision);
    EntryPrecision->setMinVal(kMinPrecision);
    EntryPrecision->EndLoading();
    EntryPrecision->OnExit = [this] { EntryPrecisionExit(); };
    EntryPrecision->OnKeyPress = [this](QChar& key) { EntryPrecisionKeyPress(key); };

    PrecisionAdjust = new UpDownArrows(Client);
    PrecisionAdjust->setObjectName(QStringLiteral("PrecisionAdjust"));
    connectGuarded(PrecisionAdjust, &UpDownArrows::stepped, this, &TFrmMain::stepPrecision);
    connectGuarded(PrecisionAdjust, &UpDownArrows::valueChosen, this, [this](int value) {
        EntryPrecision->setNumber(value);
        PrecisionAdjustClick();
    });

    Label1->setBuddy(EntryValue);
    Label2->setBuddy(EntryUnit);
    Label3->setBuddy(EntryPrecision);

    LblUnitGrid2 = makePlainLabel(Client, tr("List of &Units:"), Qt::AlignLeft | Qt::AlignVCenter);
    LblConv = makePlainLabel(Client, tr("Converted Values:"), Qt::AlignLeft | Qt::AlignVCenter);

    // One model of the category's units: Grid1 holds every unit, the table shows the visible
    // ones, the unit selector lists them all.
    m_rows = std::make_unique<TUnitRows>(Categories);
    Grid1 = new TUnitTableModel(*m_rows, TUnitTableModel::AllUnits, this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    m_visibleRows = new TUnitTableModel(*m_rows, TUnitTableModel::VisibleUnits, this);
    m_unitList = new TUnitTableModel(*m_rows, TUnitTableModel::UnitList, this);
    EntryUnit->setModel(m_unitList);

    Grid2 = new TUnitGrid(Client);
    Grid2->setObjectName(QStringLiteral("Grid2"));
    Grid2->setModel(m_visibleRows);
    setUpGrid(Grid2);
    LblUnitGrid2->setBuddy(Grid2);

    SelectPak = new QComboBox(Client);
    SelectPak->setObjectName(QStringLiteral("SelectPak"));
    SelectPak->setEditable(false);
    SelectPak->setMaxVisibleItems(4);
    SelectPak->setToolTip(tr("Choose a Package"));
    connectGuarded(SelectPak, &QComboBox::activated, this, &TFrmMain::SelectPakChange);
    // It lies over the right end of the tool bar.
    SelectPak->raise();

    sbMain = new QStatusBar(Client);
    sbMain->setObjectName(QStringLiteral("sbMain"));
    sbMain->setSizeGripEnabled(false);
    StatusLinePanel = makePlainLabel(sbMain, QString(), Qt::AlignLeft | Qt::AlignVCenter);
    PackagePanel = makePlainLabel(sbMain, QString(), Qt::AlignLeft | Qt::AlignVCenter);
    sbMain->addWidget(StatusLinePanel);
    sbMain->addWidget(PackagePanel);

    setTabOrder(LBCategories, EntryValue);
    setTabOrder(EntryValue, EntryUnit);
    setTabOrder(EntryUnit, EntryPrecision);
    setTabOrder(EntryPrecision, Grid2);
    setTabOrder(Grid2, SelectPak);

    LBCategories->installEventFilter(this);
    LBCategories->viewport()->installEventFilter(this);
    EntryValue->installEventFilter(this);
    Grid2->installEventFilter(this);
    Grid2->viewport()->installEventFilter(this);
    EntryUnit->installEventFilter(this);
    EntryPrecision->installEventFilter(this);
    SelectPak->installEventFilter(this);
}

// A widget short-cut fires only while its owner has the focus. That lets one key mean different
// things: Del deletes a unit in the table and a category in the list.
QAction* TFrmMain::addShortcut(QWidget* owner, const QString& caption, const QKeySequence& key,
                               void (TFrmMain::*handler)()) {
    auto* action = new QAction(caption, this);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
    owner->addAction(action);
    connectGuarded(action, &QAction::triggered, this, handler);
    return action;
}

// Single letters serve as commands here, so H, N, D and T in the table, and N, D and T in the
// list, do not start the item view's search by typing. filterEvent makes the command win.
void TFrmMain::createShortcuts() {
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };

    CopyValue1 = addShortcut(Grid2, tr("Copy Value"), ctrl(Qt::Key_C), &TFrmMain::CopyValue1Click);
    AddUnit1 =
        addShortcut(Grid2, tr("Add Unit"), QKeySequence(Qt::Key_Insert), &TFrmMain::AddUnit1Click);
    DeleteUnit1 = addShortcut(Grid2, tr("Delete Unit"), QKeySequence(Qt::Key_Delete),
                              &TFrmMain::DeleteUnit1Click);
    ShowUnits1 =
        addShortcut(Grid2, tr("Show Units"), ctrl(Qt::Key_Insert), &TFrmMain::ShowUnits1Click);
    HideUnit1 =
        addShortcut(Grid2, tr("Hide Unit"), ctrl(Qt::Key_Delete), &TFrmMain::HideUnit1Click);
    HideUnit2 =
        addShortcut(Grid2, tr("Hide Unit"), QKeySequence(Qt::Key_H), &TFrmMain::HideUnit2Click);
    DefaultUnit =
        addShortcut(Grid2, tr("Set Default"), ctrl(Qt::Key_D), &TFrmMain::DefaultUnitClick);
    NumberFormat = addShortcut(Grid2, tr("Number Format"), QKeySequence(Qt::Key_N),
                               &TFrmMain::NumberFormatClick);
    DefinitionStatus = addShortcut(Grid2, tr("Definitions"), QKeySequence(Qt::Key_D),
                                   &TFrmMain::DefinitionStatusClick);
    StayOnTop1 =
        addShortcut(Grid2, tr("Stay on Top"), QKeySequence(Qt::Key_T), &TFrmMain::StayonTop2Click);
    const QKeySequence copyTable(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    CopyTable1 = addShortcut(Grid2, tr("Copy Table"), copyTable, &TFrmMain::CopyTableClick);

    AddCategory1 = addShortcut(LBCategories, tr("Add Category"), QKeySequence(Qt::Key_Insert),
                               &TFrmMain::AddCategory1Click);
    DeleteCategory1 = addShortcut(LBCategories, tr("Delete Category"), QKeySequence(Qt::Key_Delete),
                                  &TFrmMain::DeleteCategory1Click);
    NumberFormat1 = addShortcut(LBCategories, tr("Number Format"), QKeySequence(Qt::Key_N),
                                &TFrmMain::NumberFormat1Click);
    Definitions1 = addShortcut(LBCategories, tr("Definitions"), QKeySequence(Qt::Key_D),
                               &TFrmMain::Definitions1Click);
    StayOnTop = addShortcut(LBCategories, tr("Stay on Top"), QKeySequence(Qt::Key_T),
                            &TFrmMain::StayonTop2Click);
    CopyTable2 = addShortcut(LBCategories, tr("Copy Table"), copyTable, &TFrmMain::CopyTableClick);

    // One set of items shared by every control that names this menu. The tool bar never takes
    // the focus (and would turn added actions into buttons), so it is left out.
    NumberFormat2 = addShortcut(EntryUnit, tr("Number Format"), QKeySequence(Qt::Key_N),
                                &TFrmMain::NumberFormat2Click);
    Definitions2 = addShortcut(EntryUnit, tr("Definitions"), QKeySequence(Qt::Key_D),
                               &TFrmMain::Definitions2Click);
    StayonTop2 = addShortcut(EntryUnit, tr("Stay on Top"), QKeySequence(Qt::Key_T),
                             &TFrmMain::StayonTop2Click);
    // This item alone carries the check mark. StayonTop2Click sets it from the window's real
    // state, whichever of the three entries was used.
    StayonTop2->setCheckable(true);
    for (QWidget* owner : {static_cast<QWidget*>(EntryPrecision), static_cast<QWidget*>(SelectPak),
                           static_cast<QWidget*>(sbMain)}) {
        owner->addAction(NumberFormat2);
        owner->addAction(Definitions2);
        owner->addAction(StayonTop2);
    }
}

QList<KeyboardGroup> TFrmMain::KeyboardCommands() const {
    const auto commands = [](const QList<QAction*>& actions) {
        QList<KeyboardCommand> found;
        for (const QAction* action : actions) {
            if (action->shortcut().isEmpty() || !action->isVisible()) continue;
            found.append({action->text(), action->shortcut().toString(QKeySequence::NativeText)});
        }
        return found;
    };
    // The other controls share the unit selector's items.
    return {{tr("Anywhere in the window"), commands(ToolBar1->actions())},
            {tr("In the category list"), commands(LBCategories->actions())},
            {tr("In the table of units"), commands(Grid2->actions())},
            {tr("In the unit selector, the precision field and the package selector"),
             commands(EntryUnit->actions())}};
}

void TFrmMain::FormCreate() {
    resize(width(), 275);
    resize(604, height());
    Splitter1Moved();

    centreOnScreen(this);

    ExponentFormat = false;
    Precision = 6;
    PrecisionAdjust->setRange(static_cast<int>(EntryPrecision->MinVal()),
                              static_cast<int>(EntryPrecision->MaxVal()));
    EntryPrecision->setNumber(Precision);
    PrecisionAdjust->setValue(Precision);
    ShowDefinitions = true;
    setWindowTitle(kTitle);

    CalculatorPath = CalculatorCommandLine();
    sbtnCalc->setVisible(!CalculatorPath.isEmpty());
    // The package selector takes the place of a hidden calculator button.
    if (sbtnCalc->isVisible()) m_selectPakLeft += kToolButtonSize + kToolSpacer;
    Splitter1Moved();

    LBCategories->setFocus();
}

void TFrmMain::nameControls() {
    // The tool bar's accessible object may exist already and keeps the title it was made with;
    // the name covers that case.
    ToolBar1->setWindowTitle(tr("Commands"));
    ToolBar1->setAccessibleName(ToolBar1->windowTitle());
    // The tool bar's own button for buttons that do not fit; the tool bar is never made that
    // narrow, but a reader still finds the button.
    for (QToolButton* button : ToolBar1->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        const QList<QAction*> actions = ToolBar1->actions();
        if (std::none_of(actions.begin(), actions.end(), [&](QAction* action) {
                return ToolBar1->widgetForAction(action) == button;
            }))
            button->setAccessibleName(tr("More commands"));
    }
    nameAfterLabel(LBCategories, LblLBCategories);
    nameAfterLabel(Grid2, LblUnitGrid2);
    // Qt reads a combo box's own name on Windows; its list is a view of its own everywhere.
    for (auto [box, name] : {std::pair{EntryUnit, accessibleLabelText(Label2->text())},
                             std::pair{SelectPak, SelectPak->toolTip()}}) {
        box->setAccessibleName(name);
        nameComboListForReaders(box);
    }
    nameAfterLabel(PrecisionAdjust, Label3);
    PrecisionAdjust->upButton()->setAccessibleName(tr("Increase precision"));
    PrecisionAdjust->downButton()->setAccessibleName(tr("Decrease precision"));
}

// ---------------------------------------------------------------------------------------------
// Frame

void TFrmMain::Splitter1Moved() {
    // Places every control from the window size and the list's width. At 604 by 275 with the list
    // at 97: the list is 275 - 49 - 19 = 207 high, the splitter ends at 105 and the table gets 499
    // pixels. The size is read again after a forced resize, since the rest of the method
    // calculates with it.
    int cw = width();
    int ch = height();
    if (cw < kMinClientWidth || ch < kMinClientHeight) {
        resize(std::max(cw, kMinClientWidth), std::max(ch, kMinClientHeight));
        cw = width();
        ch = height();
    }

    // Wider than the window when the window is narrow: the buttons are cut off at the right.
    ToolBar1->setGeometry(0, 0, std::max(cw, ToolBar1->sizeHint().width()), kToolBarHeight);
    LblLBCategories->setGeometry(0, kLabelTop, cw, kLabelHeight);

    // The list's own width is the only record of the split. It is held between 60 and the window
    // width less 120; at the narrowest window, 310, that still leaves 60 to 190, so the two limits
    // cannot cross.
    int listWidth = LBCategories->width();
    if (listWidth < kMinListWidth)
        listWidth = kMinListWidth;
    else if (listWidth > cw - kListRightReserve)
        listWidth = cw - kListRightReserve;
    const int listHeight = std::max(0, ch - kFieldTop - kStatusHeight);
    LBCategories->setGeometry(0, kFieldTop, listWidth, listHeight);
    Splitter1->setGeometry(listWidth, kFieldTop, kSplitterWidth, listHeight);

    const int s = Splitter1->x() + Splitter1->width();
    const int gridWidth = cw - s;
    Grid2->setGeometry(s, kGridTop, gridWidth, std::max(0, ch - kGridTop - kStatusHeight));
    // Two fifths for the units and three for the values, with the remainder of the division added
    // to the second column so that both fill the table. For 499 pixels: 99 * 2 = 198 and 99 * 3 +
    // 4 = 301, together 499.
    const int column0 = (gridWidth / 5) * 2;
    const int column1 = (gridWidth / 5) * 3 + gridWidth % 5;
    Grid2->setColumnWidth(0, column0);
    Grid2->setColumnWidth(1, column1);
    LblUnitGrid2->setGeometry(s, kGridLabelTop, column0 + 2, kLabelHeight);
    LblConv->setGeometry(LblUnitGrid2->x() + LblUnitGrid2->width(), kGridLabelTop, column1,
                         kLabelHeight);

    // The value and unit fields take three sevenths each, less the gap, and the precision field
    // gets what is left. With 499 pixels each is 71 * 3 - 8 = 205 wide; they start at 105 and 318,
    // and precision starts at 531 with 73 pixels, 16 of them for the arrows.
    const int columnWidth = ((cw - s) / 7) * 3 - kColumnGap;
    Label1->setGeometry(s, kLabelTop, columnWidth, kLabelHeight);
    EntryValue->setGeometry(s, kFieldTop, columnWidth, kFieldHeight);
    const int left2 = Label1->x() + Label1->width() + kColumnGap;
    Label2->setGeometry(left2, kLabelTop, columnWidth, kLabelHeight);
    EntryUnit->setGeometry(left2, kFieldTop, columnWidth, kFieldHeight);
    const int left3 = Label2->x() + Label2->width() + kColumnGap;
    Label3->setGeometry(left3, kLabelTop, cw - left3, kLabelHeight);
    EntryPrecision->setGeometry(left3, kFieldTop, Label3->width() - kAdjustWidth, kFieldHeight);
    PrecisionAdjust->setGeometry(EntryPrecision->x() + EntryPrecision->width(), kFieldTop,
                                 kAdjustWidth, kFieldHeight);

    sbMain->setGeometry(0, ch - kStatusHeight, cw, kStatusHeight);
    StatusLinePanel->setFixedWidth((cw / 5) * 2);
    PackagePanel->setFixedWidth(cw / 5);

    // In a window narrower than the tool buttons the difference goes negative, for instance 310 -
    // 367 = -57, and the selector shrinks to one pixel instead of getting an invalid width.
    const int pakWidth = cw - m_selectPakLeft;
    SelectPak->setGeometry(m_selectPakLeft, 6, pakWidth <= 0 ? 1 : pakWidth, kFieldHeight);
}

// dx counts from the start of the drag, not from the last move, so the width at the start is kept:
// from 97, moves of 10 and then 25 give 107 and 122. Zero marks that no drag is under way, which
// is unambiguous because the layout never leaves the list narrower than 60.
void TFrmMain::splitterDragged(int dx, bool released) {
    if (m_dragStartWidth == 0) m_dragStartWidth = LBCategories->width();
    LBCategories->resize(m_dragStartWidth + dx, LBCategories->height());
    Splitter1Moved();
    if (released) m_dragStartWidth = 0;
}

void TFrmMain::SpeedButton11Click() {
    needDialogs();
    if (!frmAbout) return;
    frmAbout->setKeyboard(KeyboardCommands());
    frmAbout->exec();
}

void TFrmMain::sbtnCalcClick() {
    // Whether it starts is not our concern; nothing is reported.
    StartCommandLine(CalculatorPath);
}

void TFrmMain::StayonTop2Click() {
    // The new state is derived from the window flags rather than from the check mark, which Qt has
    // already flipped when the checkable item was used and not flipped when another entry was.
    const bool onTop = !windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (QWindow* handle = windowHandle()) {
        // Told to the existing window directly: setWindowFlags would hide it and show it
        // again, losing the activation and the focus.
        overrideWindowFlags(flags);
        handle->setFlags(flags);
    } else {
        // Before the native window exists there is no activation to lose, so the ordinary call
        // will do.
        setWindowFlags(flags);
    }
    StayonTop2->setChecked(onTop);
}

void TFrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Not when the window only comes back from being minimised.
    if (!event->spontaneous()) guardEventHandler([this] { RefreshWindow(); });
}

bool TFrmMain::eventFilter(QObject* watched, QEvent* event) {
    bool consumed = false;
    // Qt does not support exceptions that leave an event handler, and the handlers reached from
    // here can throw, hence the guard. If one does, consumed is still false and the event
    // continues to its control.
    guardEventHandler([&] { consumed = filterEvent(watched, event); });
    return consumed || QMainWindow::eventFilter(watched, event);
}

// Watches events before the controls handle them and swallows only short-cut requests; the rest
// are passed on. List and table act on release, when the press has already moved the highlight, so
// holding an arrow key runs through the rows without a refresh for each.
bool TFrmMain::filterEvent(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Sent for every key pressed in the control, also for the short-cuts that then take it
        // (which never deliver the press itself).
        if (watched == LBCategories || watched == Grid2)
            m_keysDown.emplace(watched, static_cast<QKeyEvent*>(event)->key());
        // Item views, combo boxes and line edits claim plain letters, Ctrl+C and Ins for
        // themselves; a short-cut of the control's own menu wins over them.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) break;
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        // A command's key wins over a control's own use of it: with the X11 keys a line edit
        // takes Ctrl+U (delete the line), which would clear the value field instead of
        // updating the rates.
        for (const QAction* command : ToolBar1->actions()) {
            if (command->isEnabled() && command->isVisible() && command->shortcut() == pressed) {
                // The event stays unaccepted while the filter returns true: the control never gets
                // to claim the key, and Qt goes on to run the short-cut.
                event->ignore();
                return true;
            }
        }
        // Disabled actions are passed over, so when setUnitCommandsUsable has switched a command
        // off, its key is left to the control's own use.
        for (const QAction* action : widget->actions()) {
            if (action->isEnabled() && action->shortcut() == pressed) return true;
        }
        break;
    }
    case QEvent::Resize:
        if (watched == Client) Splitter1Moved();
        break;
    case QEvent::FocusIn:
        // A key pressed here but released in another control leaves its entry behind. Dropping
        // leftovers when the focus returns stops them from matching a later release whose press
        // went elsewhere.
        if (watched == LBCategories || watched == Grid2)
            std::erase_if(m_keysDown,
                          [watched](const auto& down) { return down.first == watched; });
        if (watched == LBCategories) LBCategoriesEnter();
        break;
    case QEvent::KeyPress:
        if (watched == LBCategories || watched == Grid2)
            m_keysDown.emplace(watched, static_cast<QKeyEvent*>(event)->key());
        break;
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat()) break;
        // Only a release whose press was seen in the same control counts. Tab pressed in the
        // precision field moves the focus to the table and is released there; nothing is erased,
        // so no row is taken as selected.
        if (m_keysDown.erase({watched, key->key()}) == 0) break;
        if (watched == LBCategories)
            LBCategoriesKeyUp();
        else if (watched == Grid2)
            Grid2KeyUp();
        break;
    }
    case QEvent::MouseButtonRelease:
        if (watched == LBCategories->viewport())
            LBCategoriesMouseUp();
        else if (watched == Grid2->viewport())
            Grid2MouseUp();
        break;
    case QEvent::MouseButtonDblClick:
        // The first press of the double click has already highlighted the row.
        if (watched == Grid2->viewport()) Grid2DblClick();
        break;
    default:
        break;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Conversion table

QString TFrmMain::FormatValue(bool exponentForm, Extended value) const {
    char text[kNumberTextCapacity];
    // FormatValueTo returns the length of the text, and that length alone bounds what is read from
    // the buffer.
    return fromAnsi(std::string_view(text, FormatValueTo(text, value, Precision, exponentForm)));
}

// Rows of the list and positions in the catalogue are the same numbers, so the list must stay in
// catalogue order. Returns null when no row is current, or when the list still has a row past the
// end of a catalogue that has shrunk.
TCategory* TFrmMain::currentCategory() {
    const int row = LBCategories->currentRow();
    if (row < 0 || row >= Categories.Count()) return nullptr;
    return &Categories.CategoryAt(row);
}

// Sorts positions rather than the names, so each entry can carry its library index as item data.
// Packages Physics and Basic, in that order, are shown as Basic with 1 and Physics with 0, and
// SelectPakChange reads that number back. Equal names keep their library order.
void TFrmMain::fillPackageSelector() {
    const QSignalBlocker blocker(SelectPak);
    const auto& names = Library.PackageNames;
    std::vector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&names](int a, int b) { return AnsiCompareText(names[a], names[b]) < 0; });
    // The entry of the package in use; a caption found twice is told apart by its position.
    int inUse = Library.CurrentPackageIndex();
    if (inUse < 0 || inUse >= static_cast<int>(names.size()) ||
        !AnsiSameText(names[inUse], Categories.PackageName))
        inUse = Library.FindPackage(Categories.PackageName);
    std::vector<std::pair<std::string, int>> entries;
    entries.reserve(order.size());
    // Stays -1 when no entry belongs to the package in use, and the selector then shows no choice.
    int selected = -1;
    for (int index : order) {
        if (index == inUse) selected = static_cast<int>(entries.size());
        entries.emplace_back(names[std::size_t(index)], index);
    }
    // The entries are refilled only when a name, an index or the count differs from what is shown.
    // The selected position was worked out above because entries is moved away here.
    if (entries != m_shownPackages || SelectPak->count() != static_cast<int>(entries.size())) {
        SelectPak->clear();
        for (const auto& [name, index] : entries)
            SelectPak->addItem(fromAnsi(name), index);
        m_shownPackages = std::move(entries);
    }
    SelectPak->setCurrentIndex(selected);
}

void TFrmMain::RefreshWindow() {
    if (OnRefresh) OnRefresh();
    // Every change of the catalogue ends here.
    if (FindPopup) FindPopup->catalogueChanged();

    // Forget faults of categories that are gone, so a new one at the same address is reported.
    for (auto it = m_reportedCategories.begin(); it != m_reportedCategories.end();) {
        const bool present = std::any_of(Categories.Items.begin(), Categories.Items.end(),
                                         [&](const auto& item) { return item.get() == *it; });
        it = present ? std::next(it) : m_reportedCategories.erase(it);
    }

    fillPackageSelector();

    {
        const QSignalBlocker blocker(LBCategories);
        const int remembered = LBCategories->currentRow();
        std::vector<std::string> names;
        names.reserve(std::size_t(Categories.Count()));
        for (const auto& category : Categories.Items)
            names.push_back(category->Name);
        if (names != m_shownCategories || LBCategories->count() != Categories.Count()) {
            LBCategories->clear();
            QStringList texts;
            texts.reserve(Categories.Count());
            for (const std::string& name : names)
                texts << fromAnsi(name);
            LBCategories->addItems(texts);
            m_shownCategories = std::move(names);
        } else {
            // The same entries: shown as a refilled list would be, scrolled from the top just
            // far enough to show the selected entry.
            LBCategories->verticalScrollBar()->setValue(0);
            LBCategories->horizontalScrollBar()->setValue(0);
        }
        const int row = remembered >= 0 && remembered < LBCategories->count() ? remembered : 0;
        if (LBCategories->count() > 0) {
            SelectCategoryRow(row);
            if (LBCategories->isVisible()) LBCategories->scrollToItem(LBCategories->item(row));
        }
    }

    PackagePanel->setText(fromAnsi(Categories.PackageName));
    if (RateCommand) RateCommand->ShowRatesDate(currentCategory());

    TCategory* category = currentCategory();
    if (!category) {
        // Only after a failed package load: nothing to show until another package is chosen
        // or a category is added.
        showEmptyTable();
        return;
    }
    TCategory& c = *category;
    EntryValue->setNumber(c.Value);

    // A category from a damaged file may have no units or an index naming none; it gets an
    // empty table and one report, and the rest of the catalogue stays usable.
    const int units = c.UnitCount();
    const auto valid = [units](int index) { return index >= 0 && index < units; };
    if (!valid(c.InputUnit)) {
        showBrokenCategory(c, EListError(c.InputUnit));
        return;
    }
    if (!valid(c.SelectedUnit)) {
        showBrokenCategory(c, EListError(c.SelectedUnit));
        return;
    }
    std::optional<TConversionFault> fault;
    try {
        fault = fillRows(c);
    } catch (const EListError& e) {
        showBrokenCategory(c, e);
        return;
    }

    m_broken = false;
    setUnitCommandsUsable(true);
    SelectUnitRow(c.SelectedUnit);

    SpeedButton5->setEnabled(c.DefaultUnit != SelectedUnitIndex());
    // Counted by the rebuild of the rows, not in two more passes over the units.
    SpeedButton8->setEnabled(m_rows->visibleCount() > 1);
    SpeedButton9->setEnabled(m_rows->visibleCount() != c.UnitCount());
    SpeedButton3->setEnabled(!c.IsTemperature());
    SpeedButton4->setEnabled(!c.IsTemperature());

    writeStatusLine(c);
    // The window shows the entry in every unit it could be converted to; the rows that could
    // not show nothing, and the first of them is named.
    if (fault) throw conversionFailed(m_rows->label(fault->unit), fault->message);
}

std::optional<TConversionFault> TFrmMain::fillRows(TCategory& c) {
    const QSignalBlocker unitBlocker(EntryUnit);
    // Clearing the grids moves the highlight to the first row. Neither step is a move screen
    // readers should hear of; SelectUnitRow tells the row that ends highlighted.
    Grid2->setCurrentCellQuietly(-1, -1);
    std::optional<TConversionFault> fault;
    try {
        fault = m_rows->assign(c, ShowDefinitions, Precision, ExponentFormat);
        markOlderRates(c);
    } catch (...) {
        // The rows could not be built: the grids keep the rows last built and the selector is
        // empty.
        m_unitList->update(true);
        throw;
    }
    Grid1->update();
    m_visibleRows->update();
    m_unitList->update();
    EntryUnit->setCurrentIndex(c.InputUnit);
    Grid2->setCurrentCellQuietly(0, 0);
    return fault;
}

// Currency rows whose rate is older than the others: muted, their date in the tool tip.
void TFrmMain::markOlderRates(const TCategory& c) {
    std::vector<QString> tips = RateCommand ? RateCommand->OlderRowTips(c) : std::vector<QString>();
    // The colour is searched for only where a row is drawn in it: every rebuild passes here.
    const QColor muted = tips.empty() ? QColor() : MutedTextColour(Grid2->palette());
    m_rows->setOlderTips(std::move(tips), muted);
}

// Empties the table first and then brings back just the unit labels in the selector, without
// converting anything. An entry unit that names no unit leaves the selector without a choice.
void TFrmMain::showBrokenCategory(TCategory& c, const std::exception& error) {
    showEmptyTable();
    {
        const QSignalBlocker unitBlocker(EntryUnit);
        // The units that exist can still be chosen as entry unit, which repairs a bad index.
        m_rows->assignLabels(c, ShowDefinitions);
        m_unitList->update();
        EntryUnit->setCurrentIndex(c.InputUnit >= 0 && c.InputUnit < c.UnitCount() ? c.InputUnit
                                                                                   : -1);
    }
    // insert reports true only the first time, so repeated refreshes of the same category stay
    // quiet. It is reported again after its entry is removed, which happens when the category is
    // gone or a package is chosen.
    if (m_reportedCategories.insert(&c).second) TApplication::ShowException(error);
}

void TFrmMain::showEmptyTable() {
    // Makes rowSelected and Grid2DblClick return early. m_rows itself is left alone here; the
    // models are only told to show none of it.
    m_broken = true;
    {
        const QSignalBlocker unitBlocker(EntryUnit);
        m_unitList->update(true);
    }
    Grid1->update(true);
    m_visibleRows->update(true);
    StatusLinePanel->clear();
    setUnitCommandsUsable(false);
}

void TFrmMain::setUnitCommandsUsable(bool usable) {
    for (QAction* action : {CopyValue1, CopyTable1, CopyTable2, AddUnit1, DeleteUnit1, ShowUnits1,
                            HideUnit1, HideUnit2, DefaultUnit})
        action->setEnabled(usable);
    // Switching on is left incomplete on purpose: these five buttons also depend on the category,
    // so RefreshWindow sets each of them itself after calling with true.
    if (!usable) {
        for (QAction* action :
             {SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton8, SpeedButton9})
            action->setEnabled(false);
    }
    // Deleting a category needs one to delete; a damaged one may always go.
    SpeedButton2->setEnabled(Categories.Count() > 0);
    DeleteCategory1->setEnabled(Categories.Count() > 0);
}

void TFrmMain::writeStatusLine(TCategory& c) {
    // The line speaks of one entry unit; afterwards the category takes the field's value. The
    // entered value is put back when either step fails (the line cannot be computed, or the
    // field holds text that is no number), so a failure never loses it.
    const Extended entered = c.Value;
    c.Value = 1.0L;
    std::optional<TConversionFault> fault;
    try {
        QString value;
        try {
            value = FormatValue(ExponentFormat, c.ConvertTo(c.SelectedUnit));
        } catch (const EMathError& e) {
            // One entry unit is more than the selected unit can hold: the line stays empty
            // rather than telling of a unit shown before.
            fault = TConversionFault{c.SelectedUnit, e.what()};
        }
        const QListWidgetItem* item = LBCategories->currentItem();
        StatusLinePanel->setText(
            fault ? QString()
                  : (item ? item->text() : QString()) + QStringLiteral(", 1 ") +
                        fromAnsi(c.UnitAt(c.InputUnit).Symbol) + QStringLiteral(" = ") + value +
                        QLatin1Char(' ') + fromAnsi(c.UnitAt(c.SelectedUnit).Symbol));
        c.Value = EntryValue->Number();
    } catch (...) {
        c.Value = entered;
        throw;
    }
    if (fault) {
        const TUnit& unit = c.UnitAt(fault->unit);
        throw conversionFailed(
            fromAnsi(ShowDefinitions ? quantix::unitLabel(unit) : unit.Symbol.str()),
            fault->message);
    }
}

int TFrmMain::SelectedUnitIndex() const {
    const int row = Grid2->currentRow();
    if (row < 0) return -1;
    // The first unit with the label of the highlighted row (the blank row has none).
    const int shown = m_visibleRows->unitOfRow(row);
    // Grid1 has a row for each unit, in order.
    if (shown >= 0) return m_rows->firstWithLabelOf(shown, false);
    const std::string label;
    for (int i = 0; i < Grid1->rowCount(); ++i) {
        const int unit = Grid1->unitOfRow(i);
        if (unit < 0 ? label.empty() : m_rows->labelEquals(unit, label)) return i;
    }
    return -1;
}

void TFrmMain::SelectUnitRow(int unitIndex) {
    TCategory* c = currentCategory();
    if (!c) return;
    if (c->UnitAt(unitIndex).Hidden) {
        Grid2->setCurrentCell(0, 0);
        return;
    }
    const TUnit& unit = c->UnitAt(unitIndex);
    if (unitIndex < m_rows->count() && m_rows->hasValues()) {
        // The rows were built from this category: its first visible unit of that label.
        const int first = m_rows->firstWithLabelOf(unitIndex, true);
        if (first >= 0) {
            Grid2->setCurrentCell(m_rows->visibleRowOf(first), 0);
            return;
        }
    }
    const std::string label = ShowDefinitions ? quantix::unitLabel(unit) : unit.Symbol.str();
    for (int r = 0; r < Grid2->rowCount(); ++r) {
        const int shown = m_visibleRows->unitOfRow(r);
        if (shown < 0 ? label.empty() : m_rows->labelEquals(shown, label)) {
            Grid2->setCurrentCell(r, 0);
            return;
        }
    }
}

void TFrmMain::SelectCategoryRow(int row) {
    if (LBCategories->hasFocus())
        LBCategories->setCurrentRow(row);
    else // Qt's list would tell readers that the focus moved to the row
        setCurrentIndexQuietly(LBCategories, LBCategories->model()->index(row, 0));
}

void TFrmMain::LBCategoriesEnter() {
    // Remembers the row at the moment the list gets the focus, so the first release afterwards can
    // tell whether the category changed.
    LastCategoryIndex = LBCategories->currentRow();
}

void TFrmMain::LBCategoriesMouseUp() {
    // A click on the category already shown costs no refresh. The row is stored again after the
    // refresh because that may itself have moved it.
    if (LBCategories->currentRow() != LastCategoryIndex) RefreshWindow();
    LastCategoryIndex = LBCategories->currentRow();
}

void TFrmMain::LBCategoriesKeyUp() {
    LBCategoriesMouseUp();
}

void TFrmMain::EntryValueExit() {
    TCategory* c = currentCategory();
    if (!c) return;
    // The field is read before anything is assigned, so text that is no number throws with the
    // stored value and the table unchanged.
    c->Value = EntryValue->Number();
    RefreshWindow();
}

void TFrmMain::EntryValueKeyPress(QChar& key) {
    if (key == QChar(13) && !enterQuantity()) EntryValueExit();
}

// The selector lists every unit, so its row is used directly as the unit's index. This also works
// for a damaged category: choosing an existing unit replaces a bad entry unit, and the refresh
// then tries the table again.
void TFrmMain::EntryUnitChange() {
    TCategory* c = currentCategory();
    if (!c || EntryUnit->currentIndex() < 0) return;
    c->InputUnit = EntryUnit->currentIndex();
    RefreshWindow();
}

void TFrmMain::setPrecisionFromField() {
    const Extended number = EntryPrecision->Number();
    if (std::isnan(number)) return;
    if (number < kMinPrecision)
        Precision = kMinPrecision;
    else if (number > kMaxPrecision)
        Precision = kMaxPrecision;
    else // the current rounding mode takes a half to the even neighbour
        Precision = static_cast<int>(std::nearbyint(number));
    PrecisionAdjust->setValue(Precision);
    RefreshWindow();
}

void TFrmMain::EntryPrecisionExit() {
    setPrecisionFromField();
}

void TFrmMain::EntryPrecisionKeyPress(QChar& key) {
    if (key == QChar(13)) setPrecisionFromField();
}

void TFrmMain::stepPrecision(int direction) {
    // The arrows step what the field shows; text that is no number steps the precision in use.
    int current = Precision;
    try {
        const Extended shown = EntryPrecision->Number();
        if (!std::isnan(shown))
            current = static_cast<int>(
                std::clamp<Extended>(std::nearbyint(shown), kMinPrecision, kMaxPrecision));
    } catch (const Exception&) {
    }
    // Clamped again after the step: with 9.6 in the field, current is 10 and a step up stays at
    // 10. The result is written to the field first, because PrecisionAdjustClick takes the
    // precision from there.
    const int next =
        std::clamp(current + direction, PrecisionAdjust->minimum(), PrecisionAdjust->maximum());
    EntryPrecision->setNumber(next);
    PrecisionAdjustClick();
}

void TFrmMain::PrecisionAdjustClick() {
    setPrecisionFromField();
}

// Shared by mouse and key release in the table. Choosing a row updates only the default button,
// the category's selected unit and the status line, with no full refresh. The selected unit is
// stored before writeStatusLine, which converts to it.
void TFrmMain::rowSelected() {
    TCategory* c = currentCategory();
    if (!c || m_broken) return;
    const int unit = SelectedUnitIndex();
    // A click on the blank row of a grid without visible units selects nothing.
    if (unit < 0) return;
    SpeedButton5->setEnabled(c->DefaultUnit != unit);
    c->SelectedUnit = unit;
    writeStatusLine(*c);
}

void TFrmMain::Grid2MouseUp() {
    rowSelected();
}

void TFrmMain::Grid2KeyUp() {
    rowSelected();
}

void TFrmMain::Grid2DblClick() {
    TCategory* c = currentCategory();
    const int unit = SelectedUnitIndex();
    if (!c || m_broken || unit < 0) return;
    // The value keeps its number and is now read in the new unit: with 5 metres entered, a double
    // click on feet converts 5 feet. A refresh is needed because each converted value can change.
    c->InputUnit = unit;
    RefreshWindow();
}

void TFrmMain::SpeedButton7Click() {
    // The values are kept as formatted text, so a new number format means building the rows again.
    // The menu items for this command all come through here.
    ExponentFormat = !ExponentFormat;
    RefreshWindow();
}

void TFrmMain::NumberFormatClick() {
    SpeedButton7Click();
}
void TFrmMain::NumberFormat1Click() {
    SpeedButton7Click();
}
void TFrmMain::NumberFormat2Click() {
    SpeedButton7Click();
}

void TFrmMain::SpeedButton12Click() {
    ShowDefinitions = !ShowDefinitions;
    // The hint follows the text.
    SpeedButton12->setText(tr(ShowDefinitions ? kHideDefinitions : kShowDefinitions));
    RefreshWindow();
}

void TFrmMain::DefinitionStatusClick() {
    SpeedButton12Click();
}
void TFrmMain::Definitions1Click() {
    SpeedButton12Click();
}
void TFrmMain::Definitions2Click() {
    SpeedButton12Click();
}

void TFrmMain::CopyValue1Click() {
    const int unit = SelectedUnitIndex();
    // Without a matching unit the clipboard keeps its content. A blank row is different: it has a
    // position in Grid1 but no unit, and copying it puts an empty text there.
    if (unit < 0) return;
    QGuiApplication::clipboard()->setText(Grid1->unitOfRow(unit) < 0 ? QString()
                                                                     : m_rows->valueText(unit));
}

void TFrmMain::SelectPakChange(int row) {
    // The row is a position in the sorted selector, not a library index; the index comes from the
    // item data. A row without an entry gives an invalid value and changes nothing.
    const QVariant index = SelectPak->itemData(row);
    if (!index.isValid()) return;
    // Another package brings other categories, possibly at addresses used before, so each damaged
    // one may be reported anew. Choosing the same package again has the same effect.
    m_reportedCategories.clear();
    try {
        Library.SelectPakChange(index.toInt());
    } catch (...) {
        // The switch stopped half-way; show what the catalogue holds now, then report.
        try {
            RefreshWindow();
        } catch (...) {
        }
        // Passes on the exception from the switch itself. A second one from the refresh is dropped
        // above, so it cannot hide the cause.
        throw;
    }
}

} // namespace quantix
