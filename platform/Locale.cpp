/*
 * Holds one process-wide separator, '.' until set, with no locking around it.
 */
#include "platform/Locale.h"

namespace quantix {

namespace {
char g_decimalSeparator = '.';
}

char DecimalSeparator() { return g_decimalSeparator; }
void SetDecimalSeparator(char separator) { g_decimalSeparator = separator; }

} // namespace quantix
