#pragma once

#include <string>

class QWidget;

namespace quantix {

class TCategories;

// What "Update Currency Rates" needs of the window it serves: the catalogue and its folder,
// the category shown, the install warning and the rebuild. The command owns its status panel
// and its busy dialog; the window only places the panel.
class IRateWindow {
public:
    virtual ~IRateWindow() = default;

    virtual TCategories& RatesCatalogue() = 0;
    // The folder of the package library, where "Currency.txt" and its record lie.
    virtual const std::string& RatesFolder() const = 0;
    // The window the busy dialog sits on.
    virtual QWidget* RatesDialogParent() = 0;
    // Index of the category shown, -1 for none.
    virtual int ShownCategoryIndex() const = 0;
    // Shows the category at `index` and rebuilds the window.
    virtual void ShowCategoryAt(int index) = 0;
    // The install command's warning; true for OK.
    virtual bool ConfirmReinstall() = 0;

protected:
    IRateWindow() = default;
    IRateWindow(const IRateWindow&) = default;
    IRateWindow& operator=(const IRateWindow&) = default;
};

} // namespace quantix
