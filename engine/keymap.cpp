// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/keymap.h"

#include "engine/calculatorengine.h"

namespace {

// Pairs one typed character with the engine operation it triggers.
struct KeyBinding
{
    // Compared whole against the typed code point with no case folding, so 'e' and 'E' run
    // different operations.
    char32_t codePoint;
    KeyOperation operation;
};

// Several characters share one operation: '/' and '÷' both divide, and '=', Enter and Return all
// run DoTypedEquals.
constexpr KeyBinding kKeyMap[] = {
    { U'+', &CalculatorEngine::DoAdd }, { U'-', &CalculatorEngine::DoTypedMinus },
    { U'*', &CalculatorEngine::DoMultiply }, { U'\u00F7', &CalculatorEngine::DoDivide }, // ÷
    { U'/', &CalculatorEngine::DoDivide }, { U'(', &CalculatorEngine::DoEnterOpenBracket },
    { U')', &CalculatorEngine::DoEnterCloseBracket }, { U'\\', &CalculatorEngine::DoIntegerDivide },
    { U'\u00B1', &CalculatorEngine::ChangeSign }, // ±
    { U'|', &CalculatorEngine::DoAbs }, { U'\u221A', &CalculatorEngine::DoSqrt }, // √
    { U'^', &CalculatorEngine::DoXPowY }, { U'!', &CalculatorEngine::DoFactorial },
    { U'\u2211', &CalculatorEngine::DoSumZeroToX }, // ∑
    { U'\u03C0', &CalculatorEngine::EnterPi }, // π
    { U'e', &CalculatorEngine::EnterE }, { U'E', &CalculatorEngine::DoTryEnterOtherE },
    { U'=', &CalculatorEngine::DoTypedEquals }, { U'\u0003', &CalculatorEngine::DoTypedEquals }, // Enter
    { U'\r', &CalculatorEngine::DoTypedEquals }, // Return
    { U'C', &CalculatorEngine::Clear }, { U'\u001B', &CalculatorEngine::Clear }, // Escape
    { U'\b', &CalculatorEngine::DoBackspace }, // Backspace
};

} // namespace

// Scans the table front to back, so a code point listed twice would only ever find its first
// entry. A character with no binding, such as a digit, yields nullptr, which the caller must check
// before calling through the result.
KeyOperation KeyMapOperation(char32_t codePoint)
{
    for (const KeyBinding &binding : kKeyMap)
        if (binding.codePoint == codePoint)
            return binding.operation;
    return nullptr;
}
