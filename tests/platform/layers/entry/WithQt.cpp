#include "platform/Extended.h"
#include <QString>
