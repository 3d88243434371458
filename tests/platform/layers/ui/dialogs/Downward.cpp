#include "model/Category.h"
#include "ui/widgets/DataEdit.h"
#include "ui/dialogs/AddUnit.h"
#include <QDialog>
