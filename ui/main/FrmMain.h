#pragma once

#include "platform/Exception.h"
#include "platform/Extended.h"
#include "ui/main/AboutBox.h"
#include "ui/main/RateWindow.h"
#include "ui/main/UnitTable.h"
#include "ui/widgets/SplitterHandle.h"
#include "ui/widgets/UpDownArrows.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

class QAction;
class QKeySequence;
class QComboBox;
class QLabel;
class QListWidget;
class QStatusBar;
class QToolBar;

namespace quantix {

class TCategories;
class TCategory;
class TDataEdit;
class TPackageLibrary;
class TFrmNewCategory;
class TFrmAddUnit;
class TfrmNewBaseUnit;
class TfrmShowHidden;
class TfrmAbout;
class TfrmInstallCat;
class TRateCommand;
class IPrintTarget;
class FindUnitPopup;

// The main window: category list, value entry, conversion table and the tool bar of
// catalogue commands. It holds no model of its own; every change ends in RefreshWindow.
class TFrmMain : public QMainWindow, private IRateWindow {
    Q_OBJECT
public:
    explicit TFrmMain(TPackageLibrary& library, QWidget* parent = nullptr);
    ~TFrmMain() override;

    // The dialogs the commands open; created by the main routine after the window.
    void setDialogs(TFrmNewCategory* newCategory, TFrmAddUnit* addUnit,
                    TfrmNewBaseUnit* newBaseUnit, TfrmShowHidden* showHidden, TfrmAbout* about,
                    TfrmInstallCat* installCat);

    // Creates the dialogs on the first command that needs one, then is cleared: start-up shows
    // none of them, so none is built before then. Without it the commands use what setDialogs
    // handed over.
    std::function<void()> CreateDialogs;

    TPackageLibrary& Library;
    TCategories& Categories;

    TFrmNewCategory* FrmNewCategory = nullptr;
    TFrmAddUnit* FrmAddUnit = nullptr;
    TfrmNewBaseUnit* frmNewBaseUnit = nullptr;
    TfrmShowHidden* frmShowHidden = nullptr;
    TfrmAbout* frmAbout = nullptr;
    TfrmInstallCat* frmInstallCat = nullptr;
    // Runs CreateDialogs once, if it is set.
    void needDialogs();

    // Display settings; they start afresh at every run.
    int Precision = 6;
    bool ExponentFormat = false;
    bool ShowDefinitions = true;
    int LastCategoryIndex = 0;
    // Category the add-unit, default-unit and hidden-units dialogs work on.
    int CurrentCategory = 0;
    // Command line of the external calculator; empty when none is configured.
    QString CalculatorPath;

    // Controls. Everything lies in Client, placed by the resize rules.
    QWidget* Client = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QAction* SpeedButton1 = nullptr;  // New Category
    QAction* SpeedButton2 = nullptr;  // Delete Category
    QAction* SpeedButton3 = nullptr;  // New Unit
    QAction* SpeedButton4 = nullptr;  // Delete Unit
    QAction* SpeedButton5 = nullptr;  // Set as Default Unit
    QAction* SpeedButton8 = nullptr;  // Hide Unit
    QAction* SpeedButton9 = nullptr;  // Show Hidden Units
    QAction* SpeedButton10 = nullptr; // Print Units
    QAction* SpeedButton7 = nullptr;  // Change Number Format
    QAction* SpeedButton12 = nullptr; // Hide/Show Unit Definitions
    QAction* SpeedButton6 = nullptr;  // Install Built-In Categories
    QAction* SpeedButton11 = nullptr; // About
    QAction* sbtnCalc = nullptr;      // Open Calculator
    QAction* SpeedButton13 = nullptr; // Update Currency Rates (Ctrl+U)
    QAction* sbtnFind = nullptr;      // Find a Unit
    QListWidget* LBCategories = nullptr;
    SplitterHandle* Splitter1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    TDataEdit* EntryValue = nullptr;
    QComboBox* EntryUnit = nullptr;
    TDataEdit* EntryPrecision = nullptr;
    UpDownArrows* PrecisionAdjust = nullptr;
    QLabel* LblUnitGrid2 = nullptr;
    QLabel* LblConv = nullptr;
    TUnitGrid* Grid2 = nullptr;       // the visible units
    QComboBox* SelectPak = nullptr;
    QStatusBar* sbMain = nullptr;
    QLabel* StatusLinePanel = nullptr; // first panel: the status line
    QLabel* PackagePanel = nullptr;    // second panel: caption of the package in use

    // Short-cut items that tests press directly; the others are private below.
    QAction* HideUnit2 = nullptr;  // of the table
    QAction* DefaultUnit = nullptr;
    QAction* StayOnTop1 = nullptr;
    QAction* StayOnTop = nullptr;  // of the category list
    QAction* StayonTop2 = nullptr; // of the other controls; carries the check mark

    // Conversion table.
    void RefreshWindow();
    int SelectedUnitIndex() const;
    void SelectUnitRow(int unitIndex);
    // Makes `row` the category list's current row; screen readers hear of it as a focus move
    // only while the list has the focus.
    void SelectCategoryRow(int row);
    QString FormatValue(bool exponentForm, Extended value) const;
    // Called at the start of every RefreshWindow; lets tests count rebuilds.
    std::function<void()> OnRefresh;

    // Every command that has a key, grouped by where the key works (for the about box).
    QList<KeyboardGroup> KeyboardCommands() const;

    // Frame.
    void Splitter1Moved();
    void SpeedButton11Click();
    void sbtnCalcClick();
    void StayonTop2Click();
    // "Find a Unit" (ui/main/FindUnit.cpp); the pop-up is made on first use.
    void sbtnFindClick();
    FindUnitPopup* FindPopup = nullptr;

    // Handlers of the conversion table.
    void LBCategoriesEnter();
    void LBCategoriesMouseUp();
    void LBCategoriesKeyUp();
    void EntryValueExit();
    void EntryValueKeyPress(QChar& key);
    // Enter on a text with a unit part ("60 mph"), in FrmMainQuantity.cpp; false when the
    // text has none.
    bool enterQuantity();
    void EntryUnitChange();
    void EntryPrecisionExit();
    void EntryPrecisionKeyPress(QChar& key);
    void PrecisionAdjustClick();
    void Grid2MouseUp();
    void Grid2KeyUp();
    void Grid2DblClick();
    void SpeedButton7Click();
    void NumberFormatClick();
    void NumberFormat1Click();
    void NumberFormat2Click();
    void SpeedButton12Click();
    void DefinitionStatusClick();
    void Definitions1Click();
    void Definitions2Click();
    void CopyValue1Click();
    // Both "Copy Table" items (ui/main/TableCopy.cpp).
    void CopyTableClick();
    void SelectPakChange(int row);

    // Catalogue commands
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void DefaultUnitClick();
    void SpeedButton8Click();
    void HideUnit1Click();
    void HideUnit2Click();
    void SpeedButton9Click();
    void ShowUnits1Click();
    void SpeedButton10Click();
    void SpeedButton6Click();
    void AddUnit1Click();
    void DeleteUnit1Click();
    void AddCategory1Click();
    void DeleteCategory1Click();
    // The install command's warning; true for OK.
    bool ConfirmReinstall() override;

    // Update Currency Rates (ui/main/RateCommand.h).
    void SpeedButton13Click();
    TRateCommand* RateCommand = nullptr;

    // Catalogue commands: where "Print Units" sends the window's picture (platform/gui/Printing.h).
    // Not owned; nullptr prints on the system's default printer. Tests put a PDF target here.
    IPrintTarget* PrintTarget = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the rate command sees of the window (ui/main/RateWindow.h).
    TCategories& RatesCatalogue() override { return Categories; }
    const std::string& RatesFolder() const override;
    QWidget* RatesDialogParent() override { return this; }
    int ShownCategoryIndex() const override;
    void ShowCategoryAt(int index) override;

    QLabel* LblLBCategories = nullptr;
    TUnitTableModel* Grid1 = nullptr; // every unit, hidden ones included; never shown
    // Short-cut items of the table.
    QAction* CopyValue1 = nullptr;
    QAction* AddUnit1 = nullptr;
    QAction* DeleteUnit1 = nullptr;
    QAction* ShowUnits1 = nullptr;
    QAction* HideUnit1 = nullptr;
    QAction* NumberFormat = nullptr;
    QAction* DefinitionStatus = nullptr;
    QAction* CopyTable1 = nullptr;
    // Short-cut items of the category list.
    QAction* AddCategory1 = nullptr;
    QAction* DeleteCategory1 = nullptr;
    QAction* NumberFormat1 = nullptr;
    QAction* Definitions1 = nullptr;
    QAction* CopyTable2 = nullptr;
    // Short-cut items of the other controls.
    QAction* NumberFormat2 = nullptr;
    QAction* Definitions2 = nullptr;

    bool filterEvent(QObject* watched, QEvent* event);
    void FormCreate();
    // The names screen readers read for controls whose label Qt does not link by itself.
    void nameControls();
    void createToolBar();
    void createControls();
    void createShortcuts();
    QAction* addShortcut(QWidget* owner, const QString& caption, const QKeySequence& key,
                         void (TFrmMain::*handler)());
    TCategory* currentCategory();
    void fillPackageSelector();
    // The rows of the category; the first visible unit whose conversion failed, if any.
    std::optional<TConversionFault> fillRows(TCategory& category);
    // The status line, then the field's value into the category; nothing lost on failure. A
    // line that cannot be computed stays empty and is reported once the value is taken.
    void writeStatusLine(TCategory& category);
    // The error of a conversion to `unit` (its label) that failed with `fault`.
    static Exception conversionFailed(const QString& unit, const std::string& fault);
    void rowSelected();
    void setPrecisionFromField();
    void stepPrecision(int direction);
    void splitterDragged(int dx, bool released);
    void showBrokenCategory(TCategory& category, const std::exception& error);
    // No rows, no status line and no unit commands.
    void showEmptyTable();
    void setUnitCommandsUsable(bool usable);

    // What the last rebuild showed. The grids and the unit selector are views of m_rows; the
    // package selector and the category list are refilled only when their entries change.
    std::unique_ptr<TUnitRows> m_rows;
    TUnitTableModel* m_visibleRows = nullptr;
    TUnitTableModel* m_unitList = nullptr;
    std::vector<std::pair<std::string, int>> m_shownPackages;
    std::vector<std::string> m_shownCategories;

    int m_selectPakLeft = 0;
    int m_dragStartWidth = 0;
    bool m_broken = false; // the current category (or catalogue) could not be shown
    // Categories whose fault was already reported, so a rebuild does not repeat the box.
    std::set<const TCategory*> m_reportedCategories;
    // Keys pressed while the category list or the table had the focus. Only their release is
    // a key-up of that control: the release of a key that closed a message box lands on the
    // control that has the focus next, and must not run its handler (and show the box again).
    std::set<std::pair<const QObject*, int>> m_keysDown;
};

} // namespace quantix
