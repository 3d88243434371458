#include "platform/Extended.h"
#include "ui/dialogs/AddUnit.h"
