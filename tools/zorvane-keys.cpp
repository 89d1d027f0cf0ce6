// SPDX-License-Identifier: GPL-3.0-or-later
// Drives one calculator from standard input, one command per line, and
// prints its state as one line of JSON on "show". Commands:
//   <operation> [argument]    any engine operation by its name, e.g.
//                             "AddDigitToString 7", "DoAdd", "DoSetMem 3",
//                             "EnterConstant 2.5"; operations with two texts
//                             take them separated by a tab ("\t")
//   NumberKey <caption>       the on-screen digit or decimal key
//   HandleKeyDown <key>       a typed key
//   base <popup text>         pick a display base
//   angle <row index>         pick an angle mode
//   speak everything on|off   the preference "Speak everything else"
//   speak results on|off      the preference "Speak results"
//   show                      print the state
// Arguments may use the escapes \r (Return), \x1b (Escape), \x03 (Enter),
// \t, \n, \\, \xHH and \uHHHH. Operations that return a value print it as
// {"returned": ...}. An unknown command or a bad argument prints an error
// line on standard error, and the run goes on.
#include "app/preferences.h"
#include "engine/calculatorengine.h"
#include "engine/codecreation.h"
#include "tools/fakecalculatorview.h"
#include "tools/recordingspeaker.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTextStream>

#include <functional>
#include <map>
#include <optional>

namespace {

// One calculator window, faked, with its speaker and the preferences.
struct Session
{
    Preferences preferences { QString() }; // never read from or written to disk
    FakeCalculatorView view;
    RecordingSpeaker speaker;
    // Declared after preferences, view and speaker because members are built in declaration order
    // and the engine is handed those three; moved above them it would get objects not yet
    // constructed.
    CalculatorEngine engine { preferences, view, speaker };
    // Every write through these streams ends with Qt::endl, which flushes, so each JSON or error
    // line reaches its reader as soon as it is written.
    QTextStream out { stdout };
    QTextStream err { stderr };
};

// Copies the text character by character and turns a backslash and the letter after it into one
// character; unknown escapes such as "\q" are kept as written, so "7\t8" becomes 7, a tab, 8,
// while "\q" stays "\q".
QString decodeEscapes(const QString &text)
{
    QString decoded;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A plain character, or a backslash that ends the text, is copied unchanged.
        if (text[i] != QLatin1Char('\\') || i + 1 == text.size()) {
            decoded += text[i];
            continue;
        }
        // The pre-increment leaves i on the escape letter; hex() reads the digits after it and, on
        // success, moves i onto the last digit so that the loop's ++i lands on the next character.
        const QChar kind = text[++i];
        auto hex = [&](int digits) {
            bool ok = false;
            const uint code = text.mid(i + 1, digits).toUInt(&ok, 16);
            // mid() returns fewer characters near the end of the text, so the size check rejects a
            // short run: "\x4" at the end keeps "\x", and the 4 is then copied on the next pass.
            if (!ok || text.mid(i + 1, digits).size() != digits) {
                decoded += QLatin1Char('\\') + kind;
                return;
            }
            const char32_t character = code;
            decoded += QString::fromUcs4(&character, 1);
            i += digits;
        };
        if (kind == QLatin1Char('r'))
            decoded += QLatin1Char('\r');
        else if (kind == QLatin1Char('n'))
            decoded += QLatin1Char('\n');
        else if (kind == QLatin1Char('t'))
            decoded += QLatin1Char('\t');
        else if (kind == QLatin1Char('\\'))
            decoded += QLatin1Char('\\');
        else if (kind == QLatin1Char('x'))
            hex(2);
        else if (kind == QLatin1Char('u'))
            hex(4);
        else
            decoded += QLatin1Char('\\') + kind;
    }
    return decoded;
}

// Parses in the C locale, so "2.5" is read the same whatever the system's decimal separator;
// surrounding spaces are dropped, and empty text fails.
std::optional<double> toNumber(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// QString::toInt reads base 10 and ignores the locale; empty or non-numeric text gives nullopt.
std::optional<int> toInteger(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Accepts on/true and off/false in any letter case; any other word, or empty text, gives nullopt,
// which the callers report as a bad argument.
std::optional<bool> toSwitch(const QString &text)
{
    const QString word = text.trimmed().toLower();
    if (word == QLatin1String("on") || word == QLatin1String("true"))
        return true;
    if (word == QLatin1String("off") || word == QLatin1String("false"))
        return false;
    return std::nullopt;
}

// Writes one compact line, {"returned": value}; the QString, double or other value the caller
// passes becomes the JSON value.
void printReturned(Session &session, const QJsonValue &value)
{
    session.out
        << QJsonDocument(QJsonObject { { QStringLiteral("returned"), value } }).toJson(QJsonDocument::Compact)
        << Qt::endl;
}

// Reports the whole state on one compact JSON line; afterwards it empties the recorded speech and
// dialogs, so each show lists only what was spoken or shown since the previous one, while display,
// stack and memories are reported in full each time.
void show(Session &session)
{
    const CalculatorState &state = session.engine.State();
    QJsonArray stack;
    // Stack entries use the same CodeFormat as "current", so the two can be compared directly.
    for (const double value : state.rpnStack)
        stack.append(CodeFormat(value, ExpressionMask));
    QJsonArray spoken;
    // Each utterance keeps its order and says whether it interrupted earlier speech or was queued
    // after it.
    for (const RecordingSpeaker::Utterance &utterance : session.speaker.spoken)
        spoken.append(QJsonObject { { QStringLiteral("text"), utterance.text },
            { QStringLiteral("mode"),
                utterance.interrupt ? QStringLiteral("interrupt") : QStringLiteral("queued") } });
    QJsonArray dialogs;
    // Any icon other than Stop is reported as "caution".
    for (const FakeCalculatorView::Dialog &dialog : session.view.dialogs)
        dialogs.append(
            QJsonObject { { QStringLiteral("icon"),
                              dialog.icon == CalculatorView::ErrorIcon::Stop ? QStringLiteral("stop")
                                                                             : QStringLiteral("caution") },
                { QStringLiteral("message"), dialog.message },
                { QStringLiteral("explanation"), dialog.explanation } });
    // "display" is the number as the window would present it, while "current" is the same number
    // in expression format.
    const QJsonObject object {
        { QStringLiteral("display"), session.engine.GetPresentedString(state.CurrentNumber) },
        { QStringLiteral("expression"), state.currentCodeString },
        { QStringLiteral("entry"), state.EnteredNumberAsString },
        { QStringLiteral("flag"), state.flagString },
        { QStringLiteral("current"), CodeFormat(state.CurrentNumber, ExpressionMask) },
        { QStringLiteral("stack"), stack },
        { QStringLiteral("memories"), QJsonArray::fromStringList(session.view.memoryRows) },
        { QStringLiteral("history"), session.view.history },
        { QStringLiteral("spoken"), spoken },
        { QStringLiteral("dialogs"), dialogs },
    };
    session.out << QJsonDocument(object).toJson(QJsonDocument::Compact) << Qt::endl;
    // Cleared only here, so speech and dialogs pile up across commands until the next show.
    session.speaker.spoken.clear();
    session.view.dialogs.clear();
}

// A command's handler gets the decoded argument text; it returns false when
// the argument does not fit.
using Handler = std::function<bool(Session &, const QString &)>;

// Rejects any argument that is not blank without calling the engine; an argument of only spaces
// counts as none.
Handler noArgument(void (CalculatorEngine::*operation)())
{
    return [operation](Session &session, const QString &argument) {
        if (!argument.trimmed().isEmpty())
            return false;
        (session.engine.*operation)();
        return true;
    };
}

// The engine is called only when the argument parses, and the handler's result reports that parse.
Handler integerArgument(void (CalculatorEngine::*operation)(int))
{
    return [operation](Session &session, const QString &argument) {
        const std::optional<int> value = toInteger(argument);
        if (value)
            (session.engine.*operation)(*value);
        return value.has_value();
    };
}

// Same as integerArgument, with a C-locale number instead.
Handler numberArgument(void (CalculatorEngine::*operation)(double))
{
    return [operation](Session &session, const QString &argument) {
        const std::optional<double> value = toNumber(argument);
        if (value)
            (session.engine.*operation)(*value);
        return value.has_value();
    };
}

// Always succeeds; the argument goes to the engine untrimmed, so "AddDigitToString  7" passes "
// 7", and an empty argument is passed as empty text.
Handler textArgument(void (CalculatorEngine::*operation)(const QString &))
{
    return [operation](Session &session, const QString &argument) {
        (session.engine.*operation)(argument);
        return true;
    };
}

// Splits at the first tab only, so "a\tb\tc" gives "a" and "b\tc"; without a tab nothing is called
// and the argument is bad. A literal tab or the \t escape both work, since escapes are decoded
// first.
Handler twoTexts(void (CalculatorEngine::*operation)(const QString &, const QString &))
{
    return [operation](Session &session, const QString &argument) {
        const qsizetype tab = argument.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            return false;
        (session.engine.*operation)(argument.left(tab), argument.mid(tab + 1));
        return true;
    };
}

// Calls the operation with the argument and prints its result as {"returned": ...}; it never
// rejects an argument.
Handler returnedText(QString (CalculatorEngine::*operation)(const QString &))
{
    return [operation](Session &session, const QString &argument) {
        printReturned(session, (session.engine.*operation)(argument));
        return true;
    };
}

// Built once, on the first call, as a function-local static; lookups are by exact, case-sensitive
// name.
const std::map<QString, Handler> &commands()
{
    using E = CalculatorEngine;
    static const std::map<QString, Handler> table {
        // Number entry
        { QStringLiteral("AddDigitToString"), textArgument(&E::AddDigitToString) },
        { QStringLiteral("NumberKey"), textArgument(&E::NumberKey) },
        { QStringLiteral("ChangeSign"), noArgument(&E::ChangeSign) },
        { QStringLiteral("DoTryEnterOtherE"), noArgument(&E::DoTryEnterOtherE) },
        { QStringLiteral("DoEnterNegativePartOfEE"), noArgument(&E::DoEnterNegativePartOfEE) },
        { QStringLiteral("Clear"), noArgument(&E::Clear) },
        { QStringLiteral("ClearEntry"), noArgument(&E::ClearEntry) },
        { QStringLiteral("DoBackspace"), noArgument(&E::DoBackspace) },
        { QStringLiteral("EnterConstant"), numberArgument(&E::EnterConstant) },
        { QStringLiteral("EnterPi"), noArgument(&E::EnterPi) },
        { QStringLiteral("EnterE"), noArgument(&E::EnterE) },
        { QStringLiteral("DoGetRandom"), noArgument(&E::DoGetRandom) },
        // Operators, brackets and function keys
        { QStringLiteral("DoAdd"), noArgument(&E::DoAdd) },
        { QStringLiteral("DoSubtract"), noArgument(&E::DoSubtract) },
        { QStringLiteral("DoMultiply"), noArgument(&E::DoMultiply) },
        { QStringLiteral("DoDivide"), noArgument(&E::DoDivide) },
        { QStringLiteral("DoIntegerDivide"), noArgument(&E::DoIntegerDivide) },
        { QStringLiteral("DoOperator"), textArgument(&E::DoOperator) },
        { QStringLiteral("DoXModY"), noArgument(&E::DoXModY) },
        { QStringLiteral("DoEnterOpenBracket"), noArgument(&E::DoEnterOpenBracket) },
        { QStringLiteral("DoEnterCloseBracket"), noArgument(&E::DoEnterCloseBracket) },
        { QStringLiteral("DoSingleParameterFunction"), twoTexts(&E::DoSingleParameterFunction) },
        { QStringLiteral("DoMultiParameterFunction"), twoTexts(&E::DoMultiParameterFunction) },
        { QStringLiteral("DoAbs"), noArgument(&E::DoAbs) },
        { QStringLiteral("DoSqrt"), noArgument(&E::DoSqrt) },
        { QStringLiteral("DoDegToRad"), noArgument(&E::DoDegToRad) },
        { QStringLiteral("DoRadToDeg"), noArgument(&E::DoRadToDeg) },
        { QStringLiteral("Do1OverX"), noArgument(&E::Do1OverX) },
        { QStringLiteral("Do10PowX"), noArgument(&E::Do10PowX) },
        { QStringLiteral("Do2PowX"), noArgument(&E::Do2PowX) },
        { QStringLiteral("DoEPowX"), noArgument(&E::DoEPowX) },
        { QStringLiteral("DoFactorial"), noArgument(&E::DoFactorial) },
        { QStringLiteral("DoSumZeroToX"), noArgument(&E::DoSumZeroToX) },
        { QStringLiteral("DoLogBase10"), noArgument(&E::DoLogBase10) },
        { QStringLiteral("DoLogBase2"), noArgument(&E::DoLogBase2) },
        { QStringLiteral("DoLogBaseE"), noArgument(&E::DoLogBaseE) },
        { QStringLiteral("DoSquareX"), noArgument(&E::DoSquareX) },
        { QStringLiteral("DoCubeX"), noArgument(&E::DoCubeX) },
        { QStringLiteral("DoFloor"), noArgument(&E::DoFloor) },
        { QStringLiteral("DoCeil"), noArgument(&E::DoCeil) },
        { QStringLiteral("DoRound"), noArgument(&E::DoRound) },
        { QStringLiteral("DoXPowY"), noArgument(&E::DoXPowY) },
        { QStringLiteral("DoNthRoot"), noArgument(&E::DoNthRoot) },
        { QStringLiteral("DoSumXToY"), noArgument(&E::DoSumXToY) },
        { QStringLiteral("DoMultiplyXToY"), noArgument(&E::DoMultiplyXToY) },
        // Evaluation
        { QStringLiteral("Calculate"),
            [](Session &session, const QString &argument) {
                // The argument is required: "Calculate" alone is empty text, which toSwitch
                // rejects.
                const std::optional<bool> partial = toSwitch(argument);
                if (partial)
                    session.engine.Calculate(*partial);
                return partial.has_value();
            } },
        { QStringLiteral("FinishCode"), returnedText(&E::FinishCode) },
        { QStringLiteral("FixCodeBrackets"), returnedText(&E::FixCodeBrackets) },
        { QStringLiteral("FixLeadingZero"),
            [](Session &session, const QString &argument) {
                // Whatever the engine returns for the argument is printed as {"returned": ...}.
                printReturned(session, session.engine.FixLeadingZero(argument));
                return true;
            } },
        { QStringLiteral("SetFlag"), textArgument(&E::SetFlag) },
        { QStringLiteral("DoFindAnswer"), noArgument(&E::DoFindAnswer) },
        // Angle modes and trigonometric keys
        { QStringLiteral("getTrigCorrectionFactor"),
            [](Session &session, const QString &argument) {
                // Called on the class, not the session's engine; the index is passed through
                // unchecked once it parses.
                const std::optional<int> index = toInteger(argument);
                if (index)
                    printReturned(session, CalculatorEngine::getTrigCorrectionFactor(*index));
                return index.has_value();
            } },
        { QStringLiteral("DoSin"), noArgument(&E::DoSin) },
        { QStringLiteral("DoCos"), noArgument(&E::DoCos) },
        { QStringLiteral("DoTan"), noArgument(&E::DoTan) },
        { QStringLiteral("DoArcSin"), noArgument(&E::DoArcSin) },
        { QStringLiteral("DoArcCos"), noArgument(&E::DoArcCos) },
        { QStringLiteral("DoArcTan"), noArgument(&E::DoArcTan) },
        { QStringLiteral("DoSinh"), noArgument(&E::DoSinh) },
        { QStringLiteral("DoCosh"), noArgument(&E::DoCosh) },
        { QStringLiteral("DoTanh"), noArgument(&E::DoTanh) },
        { QStringLiteral("DoCsch"), noArgument(&E::DoCsch) },
        { QStringLiteral("DoSech"), noArgument(&E::DoSech) },
        { QStringLiteral("DoCoth"), noArgument(&E::DoCoth) },
        // Presentation
        { QStringLiteral("GetPresentedString"),
            [](Session &session, const QString &argument) {
                // Formats the given number, not the current one, and leaves the engine's state as
                // it was.
                const std::optional<double> value = toNumber(argument);
                if (value)
                    printReturned(session, session.engine.GetPresentedString(*value));
                return value.has_value();
            } },
        // RPN entry
        { QStringLiteral("SetModeRPN"), noArgument(&E::SetModeRPN) },
        { QStringLiteral("SetModeInfix"), noArgument(&E::SetModeInfix) },
        { QStringLiteral("SetModeAlterControls"), noArgument(&E::SetModeAlterControls) },
        { QStringLiteral("DoRPNEnter"), noArgument(&E::DoRPNEnter) },
        { QStringLiteral("DoRPNAppendToStack"), numberArgument(&E::DoRPNAppendToStack) },
        { QStringLiteral("DoRPNTwoOperandOperator"), textArgument(&E::DoRPNTwoOperandOperator) },
        { QStringLiteral("DoRPNTwoParameterFunction"), twoTexts(&E::DoRPNTwoParameterFunction) },
        { QStringLiteral("DoRPNSingleParameterFunction"), twoTexts(&E::DoRPNSingleParameterFunction) },
        { QStringLiteral("RebuildRPNStackListbox"), noArgument(&E::RebuildRPNStackListbox) },
        { QStringLiteral("GetCurrentRPNNoteString"),
            [](Session &session, const QString &argument) {
                // Takes no argument and prints the engine's current RPN note text.
                if (!argument.trimmed().isEmpty())
                    return false;
                printReturned(session, session.engine.GetCurrentRPNNoteString());
                return true;
            } },
        // Memory registers
        { QStringLiteral("CreateMemoryValueList"), noArgument(&E::CreateMemoryValueList) },
        { QStringLiteral("DoSetMem"), integerArgument(&E::DoSetMem) },
        { QStringLiteral("DoUseMem"), integerArgument(&E::DoUseMem) },
        { QStringLiteral("DoClearMem"), integerArgument(&E::DoClearMem) },
        { QStringLiteral("DoClearAllMem"), noArgument(&E::DoClearAllMem) },
        { QStringLiteral("DoMemAdd"), integerArgument(&E::DoMemAdd) },
        { QStringLiteral("DoMemSubtract"), integerArgument(&E::DoMemSubtract) },
        { QStringLiteral("DoMemMultiply"), integerArgument(&E::DoMemMultiply) },
        { QStringLiteral("DoMemDivide"), integerArgument(&E::DoMemDivide) },
        { QStringLiteral("DoAddMem"), integerArgument(&E::DoAddMem) },
        { QStringLiteral("DoSubtractMem"), integerArgument(&E::DoSubtractMem) },
        { QStringLiteral("DoMultiplyMem"), integerArgument(&E::DoMultiplyMem) },
        { QStringLiteral("DoDivideMem"), integerArgument(&E::DoDivideMem) },
        // Keyboard
        { QStringLiteral("HandleKeyDown"), textArgument(&E::HandleKeyDown) },
        { QStringLiteral("DoTypedMinus"), noArgument(&E::DoTypedMinus) },
        { QStringLiteral("DoTypedEquals"), noArgument(&E::DoTypedEquals) },
        // The window's own controls and the preferences
        { QStringLiteral("base"),
            [](Session &session, const QString &argument) {
                // Any text is accepted, even empty; the fake view holds the new base before
                // DisplayBaseChanged runs.
                session.view.displayBase = argument;
                session.engine.DisplayBaseChanged();
                return true;
            } },
        { QStringLiteral("angle"),
            [](Session &session, const QString &argument) {
                // The row index is not range-checked here; a parsed index is stored in the view
                // before AngleModeChanged runs.
                const std::optional<int> index = toInteger(argument);
                if (!index)
                    return false;
                session.view.angleMode = *index;
                session.engine.AngleModeChanged();
                return true;
            } },
        { QStringLiteral("speak"),
            [](Session &session, const QString &argument) {
                // The first word picks the preference and the rest must be a switch: "speak
                // results off" sets speakResults to false, while "speak results" alone leaves an
                // empty switch and fails.
                const QString which = argument.section(QLatin1Char(' '), 0, 0);
                const std::optional<bool> on = toSwitch(argument.section(QLatin1Char(' '), 1));
                // The switch is checked first, so an unknown preference name with a valid switch
                // also fails, through the else branch.
                if (!on)
                    return false;
                // Only the preference object changes; the engine is not notified.
                if (which == QLatin1String("everything"))
                    session.preferences.speakEverythingElse = *on;
                else if (which == QLatin1String("results"))
                    session.preferences.speakResults = *on;
                else
                    return false;
                return true;
            } },
        { QStringLiteral("show"),
            [](Session &session, const QString &argument) {
                // "show" takes no argument, so "show x" is an error and prints nothing.
                if (!argument.trimmed().isEmpty())
                    return false;
                show(session);
                return true;
            } },
    };
    return table;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt types such as QTextStream and QLocale are used after a core application exists; no event
    // loop runs.
    QCoreApplication application(argc, argv);
    Session session;
    // As the window does when it opens: the memory popup lists the
    // registers, the keys follow the entry mode, the stack list is built.
    session.engine.CreateMemoryValueList();
    // These three calls come before the first command, so a show with no prior input already
    // reports the state a freshly opened window would have.
    session.engine.SetModeAlterControls();
    session.engine.RebuildRPNStackListbox();

    // The line number counts every line read, blank ones too, so error messages point at the right
    // line of the input.
    QTextStream in(stdin);
    int lineNumber = 0;
    QString line;
    while (in.readLineInto(&line)) {
        ++lineNumber;
        if (line.trimmed().isEmpty())
            continue;
        // The name ends at the first space; a line that starts with a space therefore has an empty
        // name and is reported as an unknown command.
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        const QString name = (space < 0 ? line : line.left(space)).trimmed();
        // Only the argument is unescaped; a name is matched exactly as typed, and a line without a
        // space gets an empty argument.
        const QString argument = space < 0 ? QString() : decodeEscapes(line.mid(space + 1));
        const auto command = commands().find(name);
        if (command == commands().end()) {
            session.err << "zorvane-keys: line " << lineNumber << ": unknown command \"" << name << "\""
                        << Qt::endl;
            continue;
        }
        // A false result means the handler did not accept the argument; the line is reported and
        // reading continues with the next one.
        if (!command->second(session, argument))
            session.err << "zorvane-keys: line " << lineNumber << ": bad argument for " << name << ": \""
                        << argument << "\"" << Qt::endl;
    }
    // The exit status is 0 even when lines were rejected; errors appear only on standard error.
    return 0;
}
