#pragma once

#include "ui/widgets/SplitterHandle.h"

#include <QDialog>

#include <string>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QCloseEvent;
class QPushButton;
class QShowEvent;

namespace quantix {

class TPackageLibrary;

// The install dialog: the user moves built-in category names from CatList to PickedCats and
// installs them with OK, into the package in use or into a new package named by the caption.
// Created once; every showing starts afresh (FormShow). Shown with exec(); callers look at the
// library afterwards, not at the result.
class TfrmInstallCat : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInstallCat(TPackageLibrary& library, QWidget* parent = nullptr);
    ~TfrmInstallCat() override;

    // Controls, owned by the dialog.
    QLineEdit* PackageCaption = nullptr;
    QLabel* lblPlaceHolder = nullptr;
    QListWidget* CatList = nullptr;
    SplitterHandle* Splitter = nullptr; // drag handle between the lists
    QListWidget* PickedCats = nullptr;
    QLabel* PlaceHolder = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDel = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Button1 = nullptr; // OK
    QPushButton* Button2 = nullptr; // Cancel

    // Short-cuts of the lists (Ctrl+A on CatList; Ctrl+A and Del on PickedCats).
    QAction* SelectAll1 = nullptr;
    QAction* DelSelectAll = nullptr;
    QAction* Delete1 = nullptr;

    // Handlers.
    void FormCreate();
    // The names and descriptions screen readers read.
    void nameControls();
    void FormShow();
    void ListBuiltInCategories();
    void btnAddClick();
    void btnDelClick();
    void CatListDblClick();
    void CatListKeyPress(char key);
    void PickedCatsDblClick();
    void PickedCatsKeyPress(char key);
    void Delete1Click();
    void SelectAll1Click();
    void DelSelectAllClick();
    void SplitterMoved();
    void PackageCaptionChange();
    void PackageCaptionExit();
    void Button1Click();
    void Button2Click();

    // Escape and closing go through here; refused while Cancel is disabled, except for the
    // window's close at first start (see closeEvent).
    void reject() override;

    // Text of the information box shown when OK finds a caption that a package file cannot
    // store (a character outside the code page).
    static const char* const kUnstorableCaptionText;

protected:
    void showEvent(QShowEvent* event) override;
    // At first start (no package yet) the window manager's close (the close box, Alt+F4)
    // leaves the dialog with nothing installed, so the program ends; Cancel stays disabled.
    void closeEvent(QCloseEvent* event) override;

private:
    void updateButtons();
    void updateOk();
    void splitterDragged(int dx, bool released);
    void moveSplitterTo(int x);

    TPackageLibrary& m_library;
    int m_dragStartX = -1;    // the splitter's place when the drag began
    bool m_noPackage = false; // shown at first start, with no package to go back to
};

} // namespace quantix
