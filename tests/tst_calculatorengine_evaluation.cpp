// SPDX-License-Identifier: GPL-3.0-or-later
// Completion, evaluation, results, the history log, the flag and the two
// error dialogs.
#include "engine/codecompletion.h"
#include "engine/codetext.h"
#include "tests/calculatorfixture.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Message text shared by both error dialog tests; each test compares the dialog's message with it
// exactly, so any change to the engine's wording must be made here as well.
const QString kFurball = QStringLiteral(
    "I'm terribly sorry, but this program has just coughed up a digital furball, and cannot carry out your "
    "order. "
    "I'd appreicate it if you could take a screenshot of this and email it to me (bugs@zorvane.org).");
// Fixed opening of every dialog explanation; the tests append the engine's own error detail after
// it, separated by a carriage return and a \x03 character.
const QString kExplanationStart = QStringLiteral(
    "I thought I'd fixed this, but if you can see this then obviously I am wrong. The exact error is: ");

} // namespace

// Drives the engine through the Calculator fixture by pressing key sequences, then checks the code
// string, the history log, the flag, spoken output and the dialogs the fake view recorded.
class TestCalculatorEngineEvaluation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the unfinished text, what FinishCode should return, and whether the text
    // should be reported as unrecognised.
    void finishCode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("finished");
        QTest::addColumn<bool>("unrecognised");

        // clang-format off
        QTest::newRow("empty") << "" << "LITERAL" << false;
        // Additive operators are finished with 0 and multiplicative ones with 1, so the dangling
        // operator leaves the left value unchanged: 2+0 and 2*1 are both 2.
        QTest::newRow("plus") << "2+" << "2+0" << false;
        QTest::newRow("minus") << "2-" << "2-0" << false;
        QTest::newRow("times") << "2*" << "2*1" << false;
        QTest::newRow("integer division") << "2\\" << "2\\1" << false;
        QTest::newRow("division") << "2/" << "2/1" << false;
        QTest::newRow("exponent") << "5e" << "5e0" << false;
        QTest::newRow("capital exponent") << "5E" << "5E0" << false;
        QTest::newRow("point") << "5." << "5.0" << false;
        // A trailing mod is removed together with its blanks rather than filled, so "7 mod "
        // becomes "7".
        QTest::newRow("mod") << "7 mod " << "7" << false;
        QTest::newRow("pow") << "pow(2," << "pow(2,1)" << false;
        QTest::newRow("nth root") << "NthRoot(8," << "NthRoot(8,1)" << false;
        QTest::newRow("sum") << "SumXToY(5," << "SumXToY(5,0)" << false;
        QTest::newRow("product") << "MultiplyXToY(5," << "MultiplyXToY(5,0)" << false;
        QTest::newRow("nested pow") << "pow(pow(2,3)," << "pow(pow(2,3),1)" << false;
        // With a sign in front, the text is not finished as a pow call; it comes back unchanged
        // and the whole input is reported.
        QTest::newRow("unknown function") << "-pow(2," << "-pow(2," << true;
        QTest::newRow("digit") << "12" << "12" << false;
        QTest::newRow("open bracket") << "(" << "(" << false;
        QTest::newRow("close bracket") << "(1)" << "(1)" << false;
        QTest::newRow("infinity") << "INF" << "INF" << false;
        QTest::newRow("minus infinity") << "-INF" << "-INF" << false;
        QTest::newRow("NaN") << "NAN" << "NAN" << false;
        QTest::newRow("lower-case infinity after operator") << "2+inf" << "2+inf" << false;
        QTest::newRow("infinity in brackets") << "(INF" << "(INF" << false;
        // INF at the end only counts as a value when it stands alone; as the tail of the name XNAN
        // it is reported.
        QTest::newRow("tail of a longer name") << "XNAN" << "XNAN" << true;
        QTest::newRow("letter") << "result" << "result" << true;
        // A blank only counts as finished when it belongs to a trailing mod; any other trailing
        // blank is reported.
        QTest::newRow("blank other than mod") << "7 " << "7 " << true;
        // clang-format on
    }

    // The callback collects every report, so the last check also proves that recognised text is
    // never reported and unrecognised text is reported exactly once, with the whole input.
    void finishCode()
    {
        QFETCH(QString, text);
        QFETCH(QString, finished);
        QFETCH(bool, unrecognised);
        QStringList reported;
        // The literal is what an empty input finishes to, as the "empty" row shows.
        const QString actual
            = FinishCode(text, QStringLiteral("LITERAL"), [&](const QString &whole) { reported << whole; });
        QCOMPARE(actual, finished);
        QCOMPARE(reported, unrecognised ? QStringList { text } : QStringList());
    }

    // Rows pair raw text with the bracket-fixed result; every row must finish without a report.
    void fixCodeBrackets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fixed");

        // clang-format off
        QTest::newRow("closes brackets") << "(1+(2" << "(1+(2))";
        // Both open brackets are dropped, which leaves nothing, so the literal is substituted.
        QTest::newRow("drops trailing open brackets") << "((" << "LITERAL";
        // Trace: the trailing "(" is dropped, "(1+" is finished to "(1+0", and one bracket is
        // closed, giving "(1+0)".
        QTest::newRow("drops and closes") << "(1+(" << "(1+0)";
        // Blanks at both ends are trimmed before brackets are counted, so the inner "(5" closes to
        // "(5)".
        QTest::newRow("trims blanks first") << "  (5  " << "(5)";
        QTest::newRow("balanced") << "(1)" << "(1)";
        // clang-format on
    }

    void fixCodeBrackets()
    {
        QFETCH(QString, text);
        QFETCH(QString, fixed);
        QStringList reported;
        const QString actual = FixCodeBrackets(
            text, QStringLiteral("LITERAL"), [&](const QString &whole) { reported << whole; });
        QCOMPARE(actual, fixed);
        // None of these inputs should reach the unrecognised-code callback.
        QCOMPARE(reported, QStringList());
    }

    // Rows check where FixLeadingZero drops a leading zero: only after "(", a blank, a comma or an
    // exponent letter, and only at the first such place where it can.
    void fixLeadingZero_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fixed");

        // clang-format off
        QTest::newRow("after bracket") << "(05" << "(5";
        QTest::newRow("fraction after bracket") << "(0.5" << "(.5";
        // After "+", "*" or "\\" and at the very start, the zero is left in place.
        QTest::newRow("after plus") << "3+05" << "3+05";
        // Only the first place is changed; the second "(06" keeps its zero.
        QTest::newRow("only the first place") << "(05+(06" << "(5+(06";
        QTest::newRow("lone zero stays") << "(0)" << "(0)";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("at the start") << "05" << "05";
        QTest::newRow("after a blank") << "7 mod 05" << "7 mod 5";
        QTest::newRow("after a comma") << "pow(2,05)" << "pow(2,5)";
        QTest::newRow("after an exponent letter") << "(1e05)" << "(1e5)";
        // Only one zero is dropped, so "(00.5" keeps one zero before the point.
        QTest::newRow("two zeros lose one") << "(00.5" << "(0.5";
        QTest::newRow("after a star") << "2*05" << "2*05";
        QTest::newRow("after integer division") << "2\\05" << "2\\05";
        QTest::newRow("zero before a bracket") << "(0+(05" << "(0+(5";
        QTest::newRow("zero at the end") << "(0" << "(0";
        // A lone point would read as no number: the zero of 0. stays.
        QTest::newRow("zero with a bare point stays") << "(0.)" << "(0.)";
        // Dropping this zero would leave ".e3", which has no digits, so the text stays as it is.
        QTest::newRow("zero with a point before an exponent stays") << "(0.e3)" << "(0.e3)";
        // The first bracket cannot lose its zero, so the change moves on to the later "(05".
        QTest::newRow("a later place where the zero can go") << "(0.)+(05)" << "(0.)+(5)";
        // clang-format on
    }

    // FixLeadingZero takes only the text; it has no literal and no callback.
    void fixLeadingZero()
    {
        QFETCH(QString, text);
        QFETCH(QString, fixed);
        QCOMPARE(FixLeadingZero(text), fixed);
    }

    // Checks the single-character and whole-string predicates and helpers that completion relies
    // on.
    void textTests()
    {
        QVERIFY(IsDigitNumeric(QStringLiteral("7")) && IsDigitNumeric(QStringLiteral(".")));
        QVERIFY(!IsDigitNumeric(QStringLiteral("e")) && !IsDigitNumeric(QStringLiteral(",")));
        QVERIFY(IsStringNumeric(QStringLiteral("-1.5e+3")) && IsStringNumeric(QStringLiteral(".")));
        QVERIFY(IsStringNumeric(QStringLiteral("5.")) && IsStringNumeric(QStringLiteral("3.0e+0")));
        // An exponent counts as numeric only when it has a sign, as in "3.0e+0"; "5e3" and INF are
        // rejected, while a lone point is accepted.
        QVERIFY(!IsStringNumeric(QStringLiteral("5e3")) && !IsStringNumeric(QStringLiteral("INF")));
        QVERIFY(!IsStringNumeric(QStringLiteral(")")) && !IsStringNumeric(QString()));
        for (const char *op : { "+", "-", "/", "\\", "*" })
            QVERIFY(IsDigitOperator(QString::fromLatin1(op)));
        QVERIFY(!IsDigitOperator(QStringLiteral("^")) && !IsDigitOperator(QStringLiteral("÷")));
        QVERIFY(IsDigitAlpha(QStringLiteral("e")) && !IsDigitAlpha(QStringLiteral("π")));
        // IsStringError finds inf or nan anywhere in the text and in any letter case, so "2+NaN"
        // counts.
        QVERIFY(IsStringError(QStringLiteral("-inf")) && IsStringError(QStringLiteral("2+NaN")));
        QVERIFY(!IsStringError(QStringLiteral("Sin(1)")));
        QVERIFY(IsStringNull(QString()) && !IsStringNull(QStringLiteral(" ")));
        QVERIFY(IsStringNullOrError(QString()) && IsStringNullOrError(QStringLiteral("INF")));
        QVERIFY(!IsStringNullOrError(QStringLiteral("0")));
        // The non-finite word must close the text and follow the start, an operator or "(".
        for (const char *text : { "INF", "-INF", "nan", "2+NaN", "(INF", "Sqrt(2)*INF" })
            QVERIFY2(EndsWithNonFiniteLiteral(QString::fromLatin1(text)), text);
        // Rejected: text after the word ("INF+", "INFO"), a letter or digit before it ("XINF",
        // "5INF"), or a closing bracket after it.
        for (const char *text : { "", "INF+", "Sqrt(INF)", "XINF", "5INF", "INFO", "2" })
            QVERIFY2(!EndsWithNonFiniteLiteral(QString::fromLatin1(text)), text);
        // The result is the index where the trailing number begins: in "3-5" the number 5 starts
        // at index 2.
        QCOMPARE(TrailingNumberStart(QStringLiteral("3-5")), 2);
        // The "+" inside the exponent belongs to the number, so "3.0e+0" starts at index 3, after
        // the operator "+".
        QCOMPARE(TrailingNumberStart(QStringLiteral("12+3.0e+0")), 3);
        QCOMPARE(TrailingNumberStart(QStringLiteral("2*5e")), 2);
        // -1 means the text does not end in a number, as after ")" or in the name "XINF".
        QCOMPARE(TrailingNumberStart(QStringLiteral("(2+3)")), -1);
        QCOMPARE(TrailingNumberStart(QStringLiteral("XINF")), -1);
        QCOMPARE(fixTrailingOperators(QStringLiteral("7 mod ")), QStringLiteral("7"));
        QCOMPARE(fixTrailingOperators(QStringLiteral("7+")), QStringLiteral("7"));
        // Only one trailing operator is removed: "7+-" becomes "7+".
        QCOMPARE(fixTrailingOperators(QStringLiteral("7+-")), QStringLiteral("7+"));
        QCOMPARE(fixTrailingOperators(QStringLiteral("7")), QStringLiteral("7"));
        // An empty slot before ")" counts as a missing argument.
        QVERIFY(
            HasMissingArgument(QStringLiteral("pow(2,)")) && !HasMissingArgument(QStringLiteral("pow(2,1)")));
    }

    // Each row presses keys ending in "=", then gives the number expected and the exact text
    // logged in the history for that evaluation.
    void completionAtEquals_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("evaluated");

        // clang-format off
        QTest::newRow("fresh calculator") << "=" << 0.0 << "0.0e+0";
        // The history shows the finished text, so "2+" is logged as "2+0".
        QTest::newRow("dangling plus") << "2 + =" << 2.0 << "2+0";
        QTest::newRow("dangling times") << "2 * =" << 2.0 << "2*1";
        QTest::newRow("dangling division") << "2 ÷ =" << 2.0 << "2/1";
        QTest::newRow("unfinished exponent") << "5 EE =" << 5.0 << "5e0";
        QTest::newRow("dangling point") << "5 . =" << 5.0 << "5.0";
        QTest::newRow("dangling mod") << "7 mod =" << 7.0 << "7";
        QTest::newRow("missing bracket") << "( 1 + 2 =" << 3.0 << "(1+2)";
        // Both brackets are dropped, and the empty text is finished with the starting value,
        // logged as 0.0e+0.
        QTest::newRow("only open brackets") << "( ( =" << 0.0 << "0.0e+0";
        QTest::newRow("missing exponent of pow") << "2 x^y =" << 2.0 << "pow(2,1)";
        // The expected values for the sum and the product are what the engine returns for these
        // finished calls.
        QTest::newRow("missing end of a sum") << "5 ∑XtoY =" << -10.0 << "SumXToY(5,0)";
        QTest::newRow("missing end of a product") << "5 ∏XtoY =" << 1.0 << "MultiplyXToY(5,0)";
        // Two helpers combine here: the zero after "(" is dropped and the bracket is closed,
        // giving "(.5)".
        QTest::newRow("leading zero after bracket") << "( 0 . 5 =" << 0.5 << "(.5)";
        QTest::newRow("integer division") << "7 \\ 2 =" << 3.0 << "7\\2";
        // Division by zero gives infinity; the checks below require that no dialog is shown for
        // it.
        QTest::newRow("division by zero") << "1 ÷ 0 =" << std::numeric_limits<double>::infinity() << "1/0";
        // clang-format on
    }

    // Every row must end with no flag, no dialog, and lastCommandWasToCalculate set.
    void completionAtEquals()
    {
        QFETCH(QString, keys);
        QFETCH(double, expected);
        QFETCH(QString, evaluated);
        Calculator calculator;
        calculator.press(keys);
        // After "=", both the literal and the code string hold the result in the expression
        // format.
        QCOMPARE(calculator.currentLiteral(), CodeFormat(expected, ExpressionMask));
        // A history entry is the evaluated text, a carriage return, "= ", the presented result,
        // and two carriage returns.
        QVERIFY(calculator.view.history.endsWith(evaluated + QStringLiteral("\r= ")
            + calculator.engine.GetPresentedString(expected) + QStringLiteral("\r\r")));
        QCOMPARE(calculator.state().currentCodeString, CodeFormat(expected, ExpressionMask));
        QCOMPARE(calculator.state().flagString, QString());
        QVERIFY(calculator.state().lastCommandWasToCalculate);
        QVERIFY(calculator.view.dialogs.isEmpty());
    }

    // A result carried into the next calculation appears in the history in code format, while the
    // result line uses the current display base.
    void historyEntryFormat()
    {
        Calculator calculator;
        calculator.press(QStringLiteral("1 + 2 ="));
        QCOMPARE(calculator.view.history, QStringLiteral("1+2\r= 3\r\r"));
        calculator.view.displayBase = QStringLiteral("2 (Binary)");
        calculator.press(QStringLiteral("+ 2 ="));
        // 3+2 is 5, which is presented as 101 in binary; the carried 3 is written 3.0e+0.
        QCOMPARE(calculator.view.history, QStringLiteral("1+2\r= 3\r\r3.0e+0+2\r= 101\r\r"));
    }

    void missingSecondArgumentStopsEverything()
    {
        // The sign key puts "-" in front of "pow(2,": completion does not
        // know the function -pow, so ",)" remains and nothing runs or is
        // logged, at the sign key and at "=" alike.
        Calculator calculator;
        // With this preference the spoken key names, including "Equals", can be checked.
        calculator.preferences.speakEverythingElse = true;
        calculator.press(QStringLiteral("2 x^y ±"));
        QCOMPARE(calculator.state().flagString, QStringLiteral("Need more numbers"));
        QCOMPARE(calculator.state().currentCodeString, QStringLiteral("-pow(2,"));
        QVERIFY(!calculator.state().lastCommandWasToCalculate);
        calculator.takeSpoken();
        calculator.press(QStringLiteral("="));
        // Spoken items carry a leading "!"; the flag text is spoken again after Equals.
        QCOMPARE(calculator.takeSpoken(), (QStringList { "!Equals", "!Need more numbers" }));
        QCOMPARE(calculator.state().currentCodeString, QStringLiteral("-pow(2,"));
        // The number shown before the failed attempt stays 2, and nothing is written to the
        // history.
        QCOMPARE(calculator.state().CurrentNumber, 2.0);
        QCOMPARE(calculator.view.history, QString());
        // Each failed attempt shows two dialogs, one for the sign key and one for "=", which makes
        // four in total.
        QCOMPARE(calculator.view.dialogs.size(), 4);
    }

    // With chooseSendEmail set, the fake view answers each dialog as if "Send Email..." were
    // chosen.
    void internalErrorDialogTexts()
    {
        Calculator calculator;
        calculator.view.chooseSendEmail = true;
        calculator.press(QStringLiteral("2 x^y ±"));
        // A single sign key press already produces two dialogs.
        QCOMPARE(calculator.view.dialogs.size(), 2);
        const FakeCalculatorView::Dialog &dialog = calculator.view.dialogs.front();
        QCOMPARE(dialog.icon, CalculatorView::ErrorIcon::Caution);
        QCOMPARE(dialog.message, kFurball);
        // The explanation names the unrecognised character and the whole text after the fixed
        // opening.
        QCOMPARE(dialog.explanation,
            kExplanationStart + QStringLiteral("\r\x03Unrecognised code: ',' found in -pow(2,"));
        // "Send Email..." opens the bug report with an empty text, once per dialog.
        QCOMPARE(calculator.view.bugReports, (QStringList { QString(), QString() }));
    }

    // Text that passes completion but fails to compile shows a single Stop dialog and resets the
    // calculator.
    void compileErrorDialogClearsAndLogs()
    {
        Calculator calculator;
        calculator.view.chooseSendEmail = true;
        calculator.preferences.speakEverythingElse = true;
        // Puts something in the sequence so the reset can be seen emptying it.
        calculator.engine.AppendToSequence(QStringLiteral("DoAdd"));
        // A value entered right after an unfinished exponent joins it: the
        // text 2e3.141592653589793e+0 does not compile.
        calculator.press(QStringLiteral("2 EE π"));
        QCOMPARE(calculator.state().currentCodeString, QStringLiteral("2e3.141592653589793e+0"));
        calculator.takeSpoken();
        calculator.press(QStringLiteral("="));

        QCOMPARE(calculator.view.dialogs.size(), 1);
        const FakeCalculatorView::Dialog &dialog = calculator.view.dialogs.front();
        QCOMPARE(dialog.icon, CalculatorView::ErrorIcon::Stop);
        QCOMPARE(dialog.message, kFurball);
        // The engine compiles the code wrapped as an assignment to result followed by a Print
        // line; this whole source goes into the explanation and the bug report.
        const QString source = QStringLiteral("result = 2e3.141592653589793e+0\rPrint \"\"");
        // The fixed parts are escaped literally, while the parser's message and its id are matched
        // loosely, since only their shape is fixed.
        static const QRegularExpression explanation(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(
                kExplanationStart + QStringLiteral("\r\x03On line number 1, the parser had the error '"))
            + QStringLiteral(".+' \\(id=\\d+\\)\\. ")
            + QRegularExpression::escape(QStringLiteral("\r\x03\r\x03The code which caused this is: '")
                + source + QStringLiteral("'"))));
        QVERIFY2(explanation.match(dialog.explanation).hasMatch(), qPrintable(dialog.explanation));
        // Unlike the unrecognised-code dialogs, this bug report carries the source text.
        QCOMPARE(calculator.view.bugReports, QStringList { source });

        // Cleared as by the Clear key, the log emptied, the history written.
        QCOMPARE(calculator.state().currentCodeString, CodeFormat(0.0, ExpressionMask));
        // The reset sets the number to 0 as well as the code string, and it empties the sequence.
        QCOMPARE(calculator.state().CurrentNumber, 0.0);
        QCOMPARE(calculator.state().sequence, QString());
        QCOMPARE(calculator.view.history,
            QStringLiteral("2e3.141592653589793e+0\r= ") + calculator.engine.GetPresentedString(0.0)
                + QStringLiteral("\r\r"));
        // The reset is spoken as if the Clear key had been pressed.
        QCOMPARE(calculator.takeSpoken(), (QStringList { "!Equals", "!Clear" }));
    }

    // Each row presses keys, then gives the resulting number and the last evaluated text logged in
    // the history.
    void nonFiniteResultsEndTheCalculation_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("evaluated");

        // Infinity is used for the rows that expect it; rows expecting NaN would be checked with
        // isnan.
        constexpr double inf = std::numeric_limits<double>::infinity();
        // An infinite or NaN result ends the calculation: "=" again evaluates
        // 0, an operator clears first, and the sign and function keys take
        // the expression as 0.0 (which the evaluation writes .0 inside a
        // bracket). None of it shows a dialog.
        // clang-format off
        QTest::newRow("equals again on infinity") << "1 ÷ 0 = =" << 0.0 << "0";
        // 0÷0 is NaN; like infinity, it means the next "=" evaluates plain 0.
        QTest::newRow("equals again on NaN") << "0 ÷ 0 = =" << 0.0 << "0";
        QTest::newRow("equals again on minus infinity") << "0 - 1 = ÷ 0 = =" << 0.0 << "0";
        // The operator starts a new expression from 0.0e+0, so the result is 0+2 = 2.
        QTest::newRow("plus after infinity") << "1 ÷ 0 = + 2 =" << 2.0 << "0.0e+0+2";
        QTest::newRow("times after NaN") << "0 ÷ 0 = * 2 =" << 0.0 << "0.0e+0*2";
        // Only the first infinity is discarded; the new 1/0 makes the result 0-inf, which is minus
        // infinity.
        QTest::newRow("infinity minus infinity") << "1 ÷ 0 = - 1 ÷ 0 =" << -inf << "0.0e+0-1/0";
        QTest::newRow("dangling operator after infinity") << "1 ÷ 0 = ÷ =" << 0.0 << "0.0e+0/1";
        // -0.0 compares equal to 0.0, so the expected 0.0 holds whatever the sign of the zero.
        QTest::newRow("sign of infinity") << "1 ÷ 0 = ±" << 0.0 << "-0.0";
        // The second sign key acts on the code that the first evaluation left behind, so the
        // logged text carries two minus signs.
        QTest::newRow("sign twice") << "1 ÷ 0 = ± ±" << 0.0 << "--0.0e+0";
        // Inside the bracket, 0.0 loses its leading zero and is logged as .0.
        QTest::newRow("square root of infinity") << "1 ÷ 0 = √" << 0.0 << "Sqrt(.0)";
        // The reciprocal of the zero that replaced infinity is infinity again.
        QTest::newRow("reciprocal of infinity") << "1 ÷ 0 = 1/x" << inf << "1/(.0)";
        QTest::newRow("power of infinity") << "1 ÷ 0 = x^y 2 =" << 0.0 << "pow(.0,2)";
        QTest::newRow("pending power of infinity") << "1 ÷ 0 = x^y =" << 0.0 << "pow(.0,1)";
        // The trailing mod is dropped, so only 0.0 is evaluated.
        QTest::newRow("dangling mod after infinity") << "1 ÷ 0 = mod =" << 0.0 << "0.0";
        // clang-format on
    }

    // Checks the number, the last history entry, and that no dialog was shown.
    void nonFiniteResultsEndTheCalculation()
    {
        QFETCH(QString, keys);
        QFETCH(double, expected);
        QFETCH(QString, evaluated);
        Calculator calculator;
        calculator.press(keys);
        const double actual = calculator.state().CurrentNumber;
        // NaN never equals itself, so it is checked with isnan; any other value must match exactly
        // and must not be NaN.
        QVERIFY2(std::isnan(expected) ? std::isnan(actual) : actual == expected && !std::isnan(actual),
            qPrintable(calculator.currentLiteral()));
        // The leading "\r\r" requires an earlier entry, so the non-finite evaluation before it was
        // also logged.
        QVERIFY2(calculator.view.history.endsWith(QStringLiteral("\r\r") + evaluated + QStringLiteral("\r= ")
                     + calculator.engine.GetPresentedString(actual) + QStringLiteral("\r\r")),
            qPrintable(calculator.view.history));
        QVERIFY(calculator.view.dialogs.isEmpty());
    }

    // speakResults speaks only final "=" results; key names need the other preference.
    void resultsSpoken()
    {
        Calculator calculator;
        calculator.preferences.speakResults = true;
        calculator.press(QStringLiteral("2 + 3 ="));
        // The result is spoken in code format, not in the presented form.
        QCOMPARE(calculator.takeSpoken(), QStringList { QStringLiteral("!5.0e+0") });
        // Partial evaluations are not spoken as results.
        calculator.press(QStringLiteral("√"));
        // √ evaluates a part of the expression, but that value is not spoken.
        QCOMPARE(calculator.takeSpoken(), QStringList());

        calculator.preferences.speakEverythingElse = true;
        // Key names are spoken before the result.
        calculator.press(QStringLiteral("="));
        QCOMPARE(calculator.takeSpoken(),
            (QStringList { "!Equals", "!" + CodeFormat(std::sqrt(5.0), ExpressionMask) }));
    }

    // √ wraps the whole pending expression and evaluates it, yet the code string keeps the wrapped
    // text for further keys.
    void printLeavesPartialExpression()
    {
        Calculator calculator;
        calculator.press(QStringLiteral("2 + 2 √"));
        QCOMPARE(calculator.state().currentCodeString, QStringLiteral("Sqrt(2+2)"));
        // sqrt(2+2) is 2, so the number shows 2 while the code stays Sqrt(2+2).
        QCOMPARE(calculator.state().CurrentNumber, 2.0);
        QCOMPARE(calculator.state().flagString, QString());
        calculator.press(QStringLiteral("+ 1 ="));
        QCOMPARE(calculator.state().CurrentNumber, 3.0);
        // Both evaluations are logged; the second extends the wrapped text rather than starting
        // again from its value.
        QCOMPARE(calculator.view.history, QStringLiteral("Sqrt(2+2)\r= 2\r\rSqrt(2+2)+1\r= 3\r\r"));
    }

    // Changing the display base and calling DisplayBaseChanged redraws once; later results are
    // presented in the new base.
    void displayBaseChangeRedraws()
    {
        Calculator calculator;
        const int redraws = calculator.view.redraws;
        calculator.view.displayBase = QStringLiteral("16 (Hexadecimal)");
        // The view's text is set first, because the engine reads the base from the view.
        calculator.engine.DisplayBaseChanged();
        QCOMPARE(calculator.view.redraws, redraws + 1);
        calculator.press(QStringLiteral("255 ="));
        QCOMPARE(
            calculator.engine.GetPresentedString(calculator.state().CurrentNumber), QStringLiteral("FF"));
    }

    // GetPresentedString reads the view's display base text on every call and compares the whole
    // text.
    void presentationFollowsEveryDisplayBaseText()
    {
        // 255 is FF, 11111111 and 377. Each text is a string of its own; an
        // unknown one presents nothing.
        Calculator calculator;
        calculator.press(QStringLiteral("255 ="));
        // Sets the base text, then presents the current number, 255.
        const auto presented = [&](const char *base) {
            calculator.view.displayBase = QString::fromLatin1(QByteArray(base));
            return calculator.engine.GetPresentedString(calculator.state().CurrentNumber);
        };
        QCOMPARE(presented("16 (Hexadecimal)"), QStringLiteral("FF"));
        QCOMPARE(presented("2 (Binary)"), QStringLiteral("11111111"));
        QCOMPARE(presented("Roman"), QString());
        QCOMPARE(presented("8 (Octal)"), QStringLiteral("377"));
        // Same length as "8 (Octal)", so a match on length alone would fail here.
        QCOMPARE(presented("9 (Nonal)"), QString()); // as long as the last one
        QCOMPARE(presented("8 (Octal)"), QStringLiteral("377"));
        QCOMPARE(presented("10 (Denary, normal)"), QStringLiteral("255"));
        QCOMPARE(presented("16 (Hexadecimal)"), QStringLiteral("FF"));

        // The window's string changed where it stands.
        calculator.view.displayBase.clear();
        // Emptying and then appending changes the string in place, without assigning a new one;
        // the engine still sees the new value.
        calculator.view.displayBase += QLatin1String("8 (Octal)");
        QCOMPARE(calculator.engine.GetPresentedString(255), QStringLiteral("377"));
        // Replacing all nine characters of "8 (Octal)" leaves exactly "2 (Binary)".
        calculator.view.displayBase.replace(0, 9, QStringLiteral("2 (Binary)"));
        QCOMPARE(calculator.engine.GetPresentedString(255), QStringLiteral("11111111"));
    }
};

// Runs the tests with a non-GUI application object, which these engine tests need.
QTEST_GUILESS_MAIN(TestCalculatorEngineEvaluation)
#include "tst_calculatorengine_evaluation.moc"
