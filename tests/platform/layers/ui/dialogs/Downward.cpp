#include "model/Category.h"
#include "ui/dialogs/AddUnit.h"
#include "ui/widgets/DataEdit.h"
#include <QDialog>
