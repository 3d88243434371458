// Any entry either evaluates to a finite number or fails with one of the evaluator's four
// messages or an arithmetic error; nothing else may escape, crash or hang.
#include "entry/Misc.h"
#include "entry/NumberText.h"

#include "platform/Locale.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void die(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

bool isEvaluatorMessage(const char* message) {
    static const char* const kMessages[] = {
        "Entry cannot be blank",
        "Parenthesis do not match",
        "Invalid Expression",
        "Entry could not be evaluated",
    };
    for (const char* m : kMessages)
        if (std::strcmp(message, m) == 0) return true;
    return false;
}

// Evaluates and checks the kind of failure; returns whether a value came out.
bool evaluate(const std::string& text, quantix::Extended& value) {
    try {
        value = quantix::EvaluateExpression(text);
        return true;
    } catch (const quantix::EAssignError& e) {
        if (!isEvaluatorMessage(e.what())) die("unknown evaluator message", e.what());
    } catch (const quantix::EMathError&) {
    } catch (const quantix::EDivByZero&) {
    } catch (const std::exception& e) {
        die("unexpected exception", e.what());
    } catch (...) {
        die("unexpected exception", "not a std::exception");
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the decimal separator (odd: comma; seeds begin with "0" or "1"),
    // so the comma path is explored as well.
    if (size == 0) return 0;
    quantix::SetDecimalSeparator(data[0] & 1 ? ',' : '.');
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    quantix::Extended value;
    if (evaluate(text, value)) {
        if (!std::isfinite(value)) die("non-finite result", text);
        // Every number text of a result reads back.
        const std::string result = quantix::FormatGeneral(value, 15, 'E');
        quantix::Extended again;
        if (!evaluate(result, again)) die("result text does not read back", result);
        if (quantix::FormatGeneral(again, 15, 'E') != result) die("result text changes", result);
        const std::string entry = quantix::FormatGeneral(value, 11, 'E');
        if (!evaluate(entry, again)) die("entry text does not read back", entry);
        (void)quantix::FormatExponent(value, 2 + int(size % 9));
    }
    quantix::SetDecimalSeparator('.');
    return 0;
}
