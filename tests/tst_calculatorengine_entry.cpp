// SPDX-License-Identifier: GPL-3.0-or-later
// Number entry, the sign key, Clear, CE, ready-made values and typed keys.
#include "tests/calculatorfixture.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

// Each test builds its own Calculator from the fixture. It drives the calculator with press, which
// takes on-screen key names separated by spaces, or with type, which takes characters as they are
// typed. It then reads the engine state and what the fake view recorded.
class TestCalculatorEngineEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // decimalCommaLocale switches the default locale to German. Resetting it here keeps "." as the
    // separator for every test that follows.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Columns: the keys, the expected currentCodeString, the text of the number being entered, and
    // the current number as a literal. Literals have one digit before the point and a signed
    // exponent, so 1.5 is "1.5e+0" and 579 is "5.79e+2".
    void keySequences_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("current");

        // clang-format off
        QTest::newRow("second point refused") << "1 . 5 ." << "1.5" << "1.5" << "1.5e+0";
        QTest::newRow("lone point") << "." << "." << "." << "0.0e+0";
        QTest::newRow("exponent") << "5 EE 3" << "5e3" << "5e3" << "5.0e+3";
        QTest::newRow("unfinished exponent reads its leading number") << "5 EE" << "5e" << "5e" << "5.0e+0";
        QTest::newRow("second exponent refused") << "5 EE 3 EE" << "5e3" << "5e3" << "5.0e+3";
        QTest::newRow("exponent with nothing typed") << "EE" << "" << "" << "0.0e+0";
        // A digit straight after ")" is refused: the entry stays empty and the current number
        // stays the bracket's 5.
        QTest::newRow("digit after close bracket refused") << "( 5 ) 6" << "(5)" << "" << "5.0e+0";
        // CE clears only the 34 being typed. "12+" stays in the expression and the current number
        // drops to 0.
        QTest::newRow("CE keeps the calculation") << "12 + 34 CE" << "12+" << "" << "0.0e+0";
        QTest::newRow("CE with nothing typed") << "12 + CE" << "12+" << "" << "0.0e+0";
        QTest::newRow("Clear") << "2 + 3 Clear" << "" << "" << "0.0e+0";
        // After an operator a value such as π is appended as a literal. After a typed number it
        // replaces the whole expression.
        QTest::newRow("pi after an operator is added") << "2 + π" << "2+3.141592653589793e+0" << ""
            << "3.141592653589793e+0";
        QTest::newRow("pi after a typed number starts anew") << "2 + 3 π" << "3.141592653589793e+0" << ""
            << "3.141592653589793e+0";
        QTest::newRow("e") << "e" << "2.718281828459045e+0" << "" << "2.718281828459045e+0";
        QTest::newRow("value after = replaces the result") << "2 + 3 = π" << "3.141592653589793e+0" << ""
            << "3.141592653589793e+0";
        QTest::newRow("pi after close bracket starts anew") << "( 1 ) π" << "3.141592653589793e+0" << ""
            << "3.141592653589793e+0";
        QTest::newRow("digit key after = starts a new number") << "2 + 3 = 7" << "7" << "7" << "7.0e+0";
        QTest::newRow("digit key after a value starts a new number") << "2 + π 7" << "7" << "7" << "7.0e+0";
        QTest::newRow("decimal key after = starts a new number") << "2 + 3 = . 5" << ".5" << ".5" << "5.0e-1";
        // An operator after = keeps the result in the expression as the literal "5.0e+0".
        QTest::newRow("digit key after an operator continues") << "2 + 3 = + 7" << "5.0e+0+7" << "7"
            << "7.0e+0";
        // The sign key evaluates: 3 - 5 ± becomes 3--5, which is 8, and the expression is replaced
        // by its literal.
        QTest::newRow("sign of a subtraction") << "3 - 5 ±" << "8.0e+0" << "" << "8.0e+0";
        QTest::newRow("sign of a typed number") << "5 ±" << "-5.0e+0" << "" << "-5.0e+0";
        // With nothing typed, the sign key gives minus zero, shown as "-0.0e+0".
        QTest::newRow("sign with nothing typed") << "±" << "-0.0e+0" << "" << "-0.0e+0";
        QTest::newRow("sign of a result keeps its exponent") << "3 = ±" << "-3.0e+0" << "" << "-3.0e+0";
        QTest::newRow("sign of a typed exponent number") << "5 EE 2 ±" << "-5.0e+2" << "" << "-5.0e+2";
        // Only the last number changes sign: 3 EE 1 is 30, so the expression is 12 + -30, which
        // gives -18, shown as "-1.8e+1".
        QTest::newRow("sign of a sum's last number") << "12 + 3 EE 1 ±" << "-1.8e+1" << "" << "-1.8e+1";
        QTest::newRow("sign of a bracket") << "( 2 + 3 ) ±" << "-5.0e+0" << "" << "-5.0e+0";
        // clang-format on
    }

    // Besides the three texts, every row must finish without any dialog.
    void keySequences()
    {
        QFETCH(QString, keys);
        QFETCH(QString, expression);
        QFETCH(QString, entry);
        QFETCH(QString, current);
        Calculator calculator;
        calculator.press(keys);
        QCOMPARE(calculator.state().currentCodeString, expression);
        QCOMPARE(calculator.state().EnteredNumberAsString, entry);
        QCOMPARE(calculator.currentLiteral(), current);
        QVERIFY(calculator.view.dialogs.isEmpty());
    }

    // Each history entry is the expression, "\r= ", the result, then "\r\r". "3 = ±" logs two
    // entries: the = and then the sign of the result literal.
    void signKeyEvaluatesAndLogs_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("history");

        // clang-format off
        QTest::newRow("3 - 5 gives 8") << "3 - 5 ±" << "3--5\r= 8\r\r";
        QTest::newRow("result literal") << "3 = ±" << "3\r= 3\r\r-3.0e+0\r= -3\r\r";
        QTest::newRow("typed exponent") << "5 EE 2 ±" << "-5e2\r= -500\r\r";
        QTest::newRow("unfinished exponent") << "5 EE" << "-5e0\r= -5\r\r";
        // clang-format on
    }

    void signKeyEvaluatesAndLogs()
    {
        QFETCH(QString, keys);
        QFETCH(QString, history);
        Calculator calculator;
        calculator.press(keys);
        // Only the unfinished-exponent row lacks a trailing ±, so the key is added here. Its "5e"
        // is logged as -5e0 = -5.
        if (!keys.endsWith(QStringLiteral("±")))
            calculator.press(QStringLiteral("±"));
        QCOMPARE(calculator.view.history, history);
        QVERIFY(calculator.view.dialogs.isEmpty());
        // After the sign key the result counts as finished, and the partial wide display is off.
        QVERIFY(calculator.state().lastCommandWasToCalculate);
        QVERIFY(!calculator.state().windowWideDisplayPartial);
    }

    // "2 x^y ±" puts "-" in front of the unfinished "pow(2,", which cannot be evaluated. The test
    // expects two Caution dialogs with the same text, the "Need more numbers" flag, the expression
    // left in place, and no history entry.
    void signKeyOnPendingFunctionReportsTwice()
    {
        Calculator calculator;
        calculator.press(QStringLiteral("2 x^y ±"));
        QCOMPARE(calculator.view.dialogs.size(), 2);
        for (const FakeCalculatorView::Dialog &dialog : calculator.view.dialogs) {
            QCOMPARE(dialog.icon, CalculatorView::ErrorIcon::Caution);
            QCOMPARE(dialog.explanation,
                QStringLiteral(
                    "I thought I'd fixed this, but if you can see this then obviously I am wrong. The "
                    "exact error is: \r\x03Unrecognised code: ',' found in -pow(2,"));
        }
        QCOMPARE(calculator.state().flagString, QStringLiteral("Need more numbers"));
        QCOMPARE(calculator.state().currentCodeString, QStringLiteral("-pow(2,"));
        QCOMPARE(calculator.view.history, QString());
    }

    // DoSetMem(2) stores the current 4 in memory slot 2. Clear then empties the expression and the
    // flag, but the memory and both history entries stay. The RPN view shows its empty-stack row.
    void clearKeepsMemoriesAndHistory()
    {
        Calculator calculator;
        calculator.press(QStringLiteral("4"));
        calculator.engine.DoSetMem(2);
        calculator.press(QStringLiteral("+ 1 = +"));
        calculator.press(QStringLiteral("3 = Clear"));
        QCOMPARE(calculator.state().memoryValue[2], 4.0);
        QCOMPARE(calculator.view.history, QStringLiteral("4+1\r= 5\r\r5.0e+0+3\r= 8\r\r"));
        QCOMPARE(calculator.state().flagString, QString());
        // The empty expression is no finished value: what follows adds to it.
        QVERIFY(!calculator.state().lastCommandWasToCalculate);
        QCOMPARE(calculator.view.rpnRows, QStringList { QStringLiteral("The RPN stack is empty") });
        QVERIFY(calculator.view.rpnStackEmpty);
    }

    // EnterConstant appends the literal after the pending "+" (0.125 becomes "1.25e-1"), clears
    // the flag and marks the value as finished.
    void enterConstantClearsFlagAndSetsLastCalculation()
    {
        Calculator calculator;
        calculator.press(QStringLiteral("2 +"));
        QCOMPARE(calculator.state().flagString, QStringLiteral("+"));
        QVERIFY(!calculator.state().lastCommandWasToCalculate);
        calculator.engine.EnterConstant(0.125);
        QCOMPARE(calculator.state().currentCodeString, QStringLiteral("2+1.25e-1"));
        QCOMPARE(calculator.state().flagString, QString());
        QVERIFY(calculator.state().lastCommandWasToCalculate);
        QCOMPARE(calculator.state().CurrentNumber, 0.125);
    }

    // The injected source returns 0.25 and then 0.5, one draw for each Random key, and 0.25 × 0.5
    // gives 0.125. The test presses Random exactly twice, matching the two entries in draws.
    void randomComesFromTheInjectedSource()
    {
        Calculator calculator;
        const double draws[] = { 0.25, 0.5 };
        int next = 0;
        calculator.engine.SetRandomSource([&] { return draws[next++]; });
        calculator.preferences.speakEverythingElse = true;
        calculator.press(QStringLiteral("Random"));
        QCOMPARE(calculator.state().currentCodeString, QStringLiteral("2.5e-1"));
        calculator.press(QStringLiteral("* Random ="));
        QCOMPARE(calculator.state().CurrentNumber, 0.125);
        QCOMPARE(calculator.takeSpoken(),
            (QStringList { "!Random number", "!Entered value 2.5e-1", "!Multiplied by", "!Random number",
                "!Entered value 5.0e-1", "!Equals" }));
    }

    // The spoken list is what spokenWhilePressing returns for the keys. The refused second point
    // is still spoken as "." and then reported as "Not entered".
    void spokenTexts_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("spoken");

        // clang-format off
        QTest::newRow("digits") << "1 ." << QStringList { "!1", "!." };
        QTest::newRow("refused point") << "1 . ." << QStringList { "!1", "!.", "!.", "!Not entered" };
        QTest::newRow("exponent") << "5 EE" << QStringList { "!5", "!Times ten to the power of", "!e" };
        QTest::newRow("second exponent") << "5 EE EE" << QStringList {
            "!5", "!Times ten to the power of", "!e", "!Cannot exponentiate twice in one number" };
        QTest::newRow("sign") << "±" << QStringList { "!Invert sign" };
        QTest::newRow("clear and CE") << "Clear CE" << QStringList { "!Clear", "!Clear entry" };
        QTest::newRow("pi") << "π" << QStringList { "!Entered value 3.141592653589793e+0" };
        // clang-format on
    }

    void spokenTexts()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, spoken);
        QCOMPARE(Calculator::spokenWhilePressing(keys), spoken);

        // Silent with the preference off.
        Calculator silent;
        silent.press(keys);
        QCOMPARE(silent.takeSpoken(), QStringList());
    }

    // Typed characters stand for keys: "\r" Return, "\x03" Enter, "\x1b" Escape, "\b" backspace
    // and "\t" a key that is no calculator key. flag shows the pending operator, and "/" shows as
    // "÷".
    void typedKeys_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("flag");

        // clang-format off
        QTest::newRow("sum") << "123+456=" << "5.79e+2" << "5.79e+2" << "";
        QTest::newRow("= then Return") << "2+3=\r" << "5.0e+0" << "5.0e+0" << "";
        QTest::newRow("Enter key") << "2*3\x03" << "6.0e+0" << "6.0e+0" << "";
        QTest::newRow("digit after = starts anew") << "2+3=7" << "7" << "7.0e+0" << "";
        QTest::newRow("operator after = continues") << "2+3=+" << "5.0e+0+" << "5.0e+0" << "+";
        // A minus right after E becomes the exponent's sign; anywhere else it subtracts and sets
        // the "-" flag.
        QTest::newRow("minus after e is the exponent's sign") << "5E-3" << "5e-3" << "5.0e-3" << "";
        QTest::newRow("exponent key") << "5E" << "5e" << "5.0e+0" << "";
        QTest::newRow("minus elsewhere subtracts") << "5-3" << "5-3" << "3.0e+0" << "-";
        QTest::newRow("negative exponent evaluates") << "5E-3=" << "5.0e-3" << "5.0e-3" << "";
        // Only the upper-case C clears; the lower-case c is ignored.
        QTest::newRow("lower-case c does nothing") << "7c" << "7" << "7.0e+0" << "";
        QTest::newRow("C clears") << "7+2C" << "" << "0.0e+0" << "";
        QTest::newRow("Escape clears") << "7+2\x1b" << "" << "0.0e+0" << "";
        QTest::newRow("slash divides") << "8/" << "8/" << "8.0e+0" << "÷";
        QTest::newRow("division sign divides") << "8÷2=" << "4.0e+0" << "4.0e+0" << "";
        QTest::newRow("backslash") << "7\\2=" << "3.0e+0" << "3.0e+0" << "";
        QTest::newRow("brackets") << "(1+2)*3=" << "9.0e+0" << "9.0e+0" << "";
        QTest::newRow("plus-minus sign") << "3-5±" << "8.0e+0" << "8.0e+0" << "";
        // These keys wrap the current number in a function call and show its value at once: √9 =
        // 3, 5! = 120 (shown as "1.2e+2"), and SumXToY(0, 4) = 0+1+2+3+4 = 10.
        QTest::newRow("square root") << "9√" << "Sqrt(9)" << "3.0e+0" << "";
        QTest::newRow("absolute value") << "5±|" << "abs(-5.0e+0)" << "5.0e+0" << "";
        QTest::newRow("power") << "2^3=" << "8.0e+0" << "8.0e+0" << "";
        QTest::newRow("factorial") << "5!" << "Factorial(5)" << "1.2e+2" << "";
        QTest::newRow("sum to x") << "4∑" << "SumXToY(0, 4)" << "1.0e+1" << "";
        QTest::newRow("pi") << "π" << "3.141592653589793e+0" << "3.141592653589793e+0" << "";
        QTest::newRow("e") << "e" << "2.718281828459045e+0" << "2.718281828459045e+0" << "";
        QTest::newRow("other keys change nothing") << "7\t\x7f\x1c" << "7" << "7.0e+0" << "";
        // Backspace removes the last character of the number being typed, whether digit, point or
        // E. "5E2\b\b" goes back to 5. It does nothing after an operator, a bracket or a result.
        QTest::newRow("backspace takes back a digit") << "12\b3=" << "1.3e+1" << "1.3e+1" << "";
        QTest::newRow("backspace twice") << "123\b\b+5=" << "6.0e+0" << "6.0e+0" << "";
        QTest::newRow("backspace in the second number") << "7+45\b" << "7+4" << "4.0e+0" << "+";
        QTest::newRow("backspace takes back the point") << "1.\b5=" << "1.5e+1" << "1.5e+1" << "";
        QTest::newRow("backspace takes back the exponent") << "5E2\b\b=" << "5.0e+0" << "5.0e+0" << "";
        QTest::newRow("backspace to nothing typed") << "7+4\b" << "7+" << "0.0e+0" << "+";
        QTest::newRow("backspace after an operator") << "7+\b" << "7+" << "7.0e+0" << "+";
        QTest::newRow("backspace after a bracket") << "(7)\b" << "(7)" << "7.0e+0" << ")";
        QTest::newRow("backspace after a result") << "2+3=\b" << "5.0e+0" << "5.0e+0" << "";
        QTest::newRow("backspace on nothing") << "\b" << "" << "0.0e+0" << "";
        // A non-finite result does not carry on. = again gives 0, and a value, a digit or "("
        // starts a new expression. The tab before π or 7 is ignored.
        QTest::newRow("= again on infinity gives 0") << "1/0==" << "0.0e+0" << "0.0e+0" << "";
        QTest::newRow("e replaces an infinite result") << "1/0=e" << "2.718281828459045e+0"
            << "2.718281828459045e+0" << "";
        QTest::newRow("pi replaces a NaN result") << "0/0=\tπ" << "3.141592653589793e+0"
            << "3.141592653589793e+0" << "";
        QTest::newRow("digit after an infinite result starts afresh") << "1/0=\t7" << "7" << "7.0e+0" << "";
        QTest::newRow("bracket after infinity starts afresh") << "1/0=(" << "(" << "0.0e+0" << "(";
        // clang-format on
    }

    void typedKeys()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expression);
        QFETCH(QString, current);
        QFETCH(QString, flag);
        Calculator calculator;
        calculator.type(typed);
        QCOMPARE(calculator.state().currentCodeString, expression);
        QCOMPARE(calculator.currentLiteral(), current);
        QCOMPARE(calculator.state().flagString, flag);
    }

    // HandleKeyDown redraws on every call, even for a key it ignores and for an empty string.
    void everyTypedKeyRedraws()
    {
        Calculator calculator;
        const int before = calculator.view.redraws;
        calculator.engine.HandleKeyDown(QStringLiteral("\t"));
        calculator.engine.HandleKeyDown(QString());
        QCOMPARE(calculator.view.redraws, before + 2);
    }

    void keyThatDoesNothingLeavesTheResultFinished()
    {
        // Tab is no calculator key: the 7 after it starts a new number rather
        // than extending the result's literal into 5.0e+07.
        Calculator calculator;
        calculator.type(QStringLiteral("2+3="));
        calculator.type(QStringLiteral("\t7"));
        // The ignored tab ended the finished state, so the 7 that followed started the new
        // expression "7".
        QVERIFY(!calculator.state().lastCommandWasToCalculate);
        QCOMPARE(calculator.state().currentCodeString, QStringLiteral("7"));
        QCOMPARE(calculator.state().CurrentNumber, 7.0);
    }

    // Backspace speaks "Backspace" and redraws only when it removes a character. On the empty
    // expression it is silent.
    void backspaceSpeaksOnlyWhenItTakesACharacter()
    {
        Calculator calculator;
        calculator.preferences.speakEverythingElse = true;
        calculator.type(QStringLiteral("4"));
        calculator.takeSpoken();
        const int redraws = calculator.view.redraws;
        calculator.engine.DoBackspace();
        QCOMPARE(calculator.takeSpoken(), QStringList { "!Backspace" });
        QVERIFY(calculator.view.redraws > redraws);
        calculator.engine.DoBackspace();
        QCOMPARE(calculator.takeSpoken(), QStringList());
        QCOMPARE(calculator.state().currentCodeString, QString());
    }

    // "12\b3" enters 13, Return pushes it, 4 Return pushes 4, and + leaves 13 + 4 = 17 as the only
    // entry.
    void backspaceInRPNEntry()
    {
        Calculator calculator;
        calculator.preferences.usingRPNMode = true;
        calculator.type(QStringLiteral("12\b3\r4\r+"));
        QCOMPARE(calculator.stackLiterals(), QStringList { QStringLiteral("1.7e+1") });
    }

    // "=" pushes the 3 just as Return pushed the 2, and - then leaves 2 - 3 = -1.
    void returnInRPNEntryPushes()
    {
        Calculator calculator;
        calculator.preferences.usingRPNMode = true;
        calculator.type(QStringLiteral("2\r3=-"));
        QCOMPARE(calculator.stackLiterals(), QStringList { QStringLiteral("-1.0e+0") });
    }

    // Clicking and typing the same calculation must give the same history; 4.5 + 1 ends at 5.5.
    void onScreenDigitsAfterCalculationMatchTypedDigits()
    {
        Calculator clicked;
        clicked.press(QStringLiteral("2 + 3 = 4 . 5 + 1 ="));
        Calculator typed;
        typed.type(QStringLiteral("2+3=4.5+1="));
        QCOMPARE(clicked.view.history, typed.view.history);
        QCOMPARE(clicked.state().CurrentNumber, 5.5);
    }

    // AddDigitToString is called here without a key handler, and after a result it still replaces
    // the expression with the new digit.
    void addDigitToStringItselfStartsANewNumberAfterAResult()
    {
        // The rule lives in the operation, so every caller of it follows it.
        Calculator calculator;
        calculator.press(QStringLiteral("2 + 3 ="));
        calculator.engine.AddDigitToString(QStringLiteral("7"));
        QCOMPARE(calculator.state().currentCodeString, QStringLiteral("7"));
        QCOMPARE(calculator.state().CurrentNumber, 7.0);
    }

    void decimalCommaLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(LocalDecimalSeparator(), QStringLiteral(","));

        // The decimal key shows "," and passes it on; the expression keeps "."
        // for the script engine, the display shows the user's notation.
        Calculator clicked;
        clicked.press(QStringLiteral("3"));
        clicked.engine.NumberKey(QStringLiteral(","));
        clicked.press(QStringLiteral("5"));
        clicked.engine.NumberKey(QStringLiteral(","));
        QCOMPARE(clicked.state().currentCodeString, QStringLiteral("3.5"));
        QCOMPARE(clicked.state().CurrentNumber, 3.5);
        QCOMPARE(clicked.engine.GetPresentedString(clicked.state().CurrentNumber), QStringLiteral("3,5"));
        clicked.press(QStringLiteral("* 2 ="));
        QCOMPARE(clicked.state().CurrentNumber, 7.0);

        // Typed, both "," and "." are the decimal point there.
        Calculator typed;
        typed.type(QStringLiteral("1,5+1.25="));
        QCOMPARE(typed.state().CurrentNumber, 2.75);
        QCOMPARE(typed.view.history, QStringLiteral("1.5+1.25\r= 2,75\r\r"));
    }

    // With "." as the separator, a typed comma is ignored, so "1,5" enters 15.
    void commaIsNoKeyWherePointIsTheSeparator()
    {
        Calculator calculator;
        calculator.type(QStringLiteral("1,5"));
        QCOMPARE(calculator.state().currentCodeString, QStringLiteral("15"));
    }

    // With numbers on the RPN stack, CE removes the top one, the 2, and leaves the 7 being typed
    // in both the expression and the entry.
    void ceRemovesTopOfStackInEitherMode()
    {
        Calculator calculator;
        calculator.engine.DoRPNAppendToStack(1);
        calculator.engine.DoRPNAppendToStack(2);
        calculator.press(QStringLiteral("7 CE"));
        QCOMPARE(calculator.stackLiterals(), QStringList { QStringLiteral("1.0e+0") });
        QCOMPARE(calculator.state().currentCodeString, QStringLiteral("7"));
        QCOMPARE(calculator.state().EnteredNumberAsString, QStringLiteral("7"));
    }

    void signOfEnteredInfinityStartsFromZero()
    {
        Calculator calculator;
        calculator.engine.EnterConstant(std::numeric_limits<double>::infinity());
        QVERIFY(std::isinf(calculator.state().CurrentNumber));
        calculator.press(QStringLiteral("±"));
        // An expression holding an infinity is taken as 0, so the sign key
        // gives minus zero, shown as 0.
        QCOMPARE(calculator.view.history, QStringLiteral("-0.0\r= 0\r\r"));
        QCOMPARE(calculator.state().CurrentNumber, 0.0);
        // QCOMPARE treats 0.0 and -0.0 as equal, so signbit is what shows that the result is minus
        // zero.
        QVERIFY(std::signbit(calculator.state().CurrentNumber));
        QVERIFY(calculator.view.dialogs.isEmpty());
    }

    // 0 ÷ 0 gives NaN. A digit after that starts a new calculation, speaks only itself, and
    // becomes both the expression and the entry.
    void digitAfterNonFiniteResultStartsANewCalculation()
    {
        Calculator calculator;
        calculator.press(QStringLiteral("0 ÷ 0 ="));
        calculator.preferences.speakEverythingElse = true;
        calculator.engine.AddDigitToString(QStringLiteral("7"));
        QCOMPARE(calculator.takeSpoken(), QStringList { "!7" });
        QCOMPARE(calculator.state().currentCodeString, QStringLiteral("7"));
        QCOMPARE(calculator.state().EnteredNumberAsString, QStringLiteral("7"));
        QCOMPARE(calculator.state().CurrentNumber, 7.0);
    }
};

// No window is shown, so a QCoreApplication without widgets is enough.
QTEST_GUILESS_MAIN(TestCalculatorEngineEntry)
#include "tst_calculatorengine_entry.moc"
