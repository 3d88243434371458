#pragma once

namespace quantix {

// The user's decimal separator. The GUI reads it once from the system locale at start and
// hands it here; tests set it directly. Every number text and number reading uses it.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

} // namespace quantix
