// SPDX-License-Identifier: GPL-3.0-or-later
// The 26 memory registers A to Z.
#include "engine/calculatorengine.h"

#include <functional>

namespace {

constexpr int kRegisters = 26;

QString letter(int i)
{
    return QChar(u'A' + i);
}

} // namespace

bool CalculatorEngine::isRegister(int i)
{
    // The memory popup passes its selected row; with none selected there is
    // no register to work on.
    return i >= 0 && i < kRegisters;
}

// Each row shows up to 15 significant digits, so a register holding 1/3 reads "A
// (0.333333333333333)". Every change to a register rebuilds this list.
void CalculatorEngine::CreateMemoryValueList()
{
    QStringList rows;
    for (int i = 0; i < kRegisters; ++i)
        rows << letter(i) + QStringLiteral(" (") + QString::number(state.memoryValue[i], 'g', 15)
                + QLatin1Char(')');
    view.ShowMemoryList(rows);
}

// Does nothing, and says nothing, for an index outside A to Z. Otherwise it speaks the phrase with
// the register's letter (for example "Set memory C"), stores change applied to the register's old
// value, then redraws the memory list.
void CalculatorEngine::registerOperation(
    int i, const QString &spoken, const std::function<double(double)> &change)
{
    if (!isRegister(i))
        return;
    Speak(spoken + letter(i));
    state.memoryValue[i] = change(state.memoryValue[i]);
    CreateMemoryValueList();
}

void CalculatorEngine::DoSetMem(int i)
{
    // The old value is ignored: the register takes the displayed value.
    registerOperation(i, QStringLiteral("Set memory "), [this](double) { return state.CurrentNumber; });
}

void CalculatorEngine::DoUseMem(int i)
{
    if (!isRegister(i))
        return;
    // Unlike the other register keys, nothing is spoken here.
    EnterConstant(state.memoryValue[i]);
    CreateMemoryValueList();
}

void CalculatorEngine::DoClearMem(int i)
{
    registerOperation(i, QStringLiteral("Clear memory "), [](double) { return 0.0; });
}

void CalculatorEngine::DoClearAllMem()
{
    Speak(QStringLiteral("Clear all memories"));
    // fill zeroes all 27 elements, the spare one included.
    state.memoryValue.fill(0.0);
    CreateMemoryValueList();
}

void CalculatorEngine::DoMemAdd(int i)
{
    registerOperation(
        i, QStringLiteral("Add into memory "), [this](double m) { return m + state.CurrentNumber; });
}

void CalculatorEngine::DoMemSubtract(int i)
{
    registerOperation(
        i, QStringLiteral("Subtract from memory "), [this](double m) { return m - state.CurrentNumber; });
}

void CalculatorEngine::DoMemMultiply(int i)
{
    registerOperation(
        i, QStringLiteral("Multiply into memory "), [this](double m) { return m * state.CurrentNumber; });
}

void CalculatorEngine::DoMemDivide(int i)
{
    // With a displayed value of 0, the double division leaves an infinity or NaN in the register.
    registerOperation(
        i, QStringLiteral("Divide into memory "), [this](double m) { return m / state.CurrentNumber; });
}

// Appends the operator and the register's value to the expression, then evaluates it at once
// through DoFindAnswer.
void CalculatorEngine::memoryIntoCalculation(int i, const QString &spoken, const QString &op)
{
    if (!isRegister(i))
        return;
    Speak(spoken + letter(i));
    QString &code = continuingExpression();
    // With no expression yet, the displayed value becomes the left operand: with 5 displayed and B
    // holding 2, "+" gives the code for 5, then "+", then the code for 2.
    if (code.isEmpty())
        code = codeFormat(state.CurrentNumber);
    code += op + codeFormat(state.memoryValue[i]);
    // The typed number is now part of the expression and is no longer being entered.
    state.EnteredNumberAsString.clear();
    Redraw();
    DoFindAnswer();
}

void CalculatorEngine::DoAddMem(int i)
{
    memoryIntoCalculation(i, QStringLiteral("Add memory "), QStringLiteral("+"));
}

void CalculatorEngine::DoSubtractMem(int i)
{
    memoryIntoCalculation(i, QStringLiteral("Subtract memory "), QStringLiteral("-"));
}

void CalculatorEngine::DoMultiplyMem(int i)
{
    memoryIntoCalculation(i, QStringLiteral("Multiply by memory "), QStringLiteral("*"));
}

void CalculatorEngine::DoDivideMem(int i)
{
    memoryIntoCalculation(i, QStringLiteral("Divide by memory "), QStringLiteral("/"));
}
