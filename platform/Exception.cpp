/*
 * Builds the list error's text around the offending index: -1 gives "List index out of bounds
 * (-1)".
 */
#include "platform/Exception.h"

namespace quantix {

EListError::EListError(long long index)
    : Exception("List index out of bounds (" + std::to_string(index) + ")") {}

} // namespace quantix
