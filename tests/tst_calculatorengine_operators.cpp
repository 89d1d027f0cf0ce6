// SPDX-License-Identifier: GPL-3.0-or-later
// Operators, mod, brackets, the function keys and the trigonometric keys.
#include "tests/calculatorfixture.h"

#include <QTest>

#include <cmath>

namespace {

// Angle-mode indices assigned to view.angleMode before keys are pressed; they match the rows of
// angleModeFactors, where 0 is Radians, 1 is Mils (NATO) and 5 is Degrees.
constexpr int kRadians = 0;
constexpr int kMilsNato = 1;
constexpr int kDegrees = 5;

} // namespace

// Drives a fixture Calculator by key strings and checks the built code text, the flag, the history
// log, the spoken texts and the angle-mode factors, each test on a fresh calculator.
class TestCalculatorEngineOperators : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a space-separated key string, the code text left after the last key, and the
    // flag text that key sets, including refusals such as "Not entered" and "Need more numbers".
    void expressionBuilding_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("flag");

        // clang-format off
        QTest::newRow("second operator replaces the first") << "2 + *" << "2*" << "*";
        // With nothing entered, an operator takes the zero in scientific form, "0.0e+0", while mod
        // takes "0.0" (see "mod on nothing").
        QTest::newRow("operator on a fresh calculator") << "+" << "0.0e+0+" << "+";
        QTest::newRow("division flag") << "6 ÷" << "6/" << "÷";
        QTest::newRow("integer division flag") << "6 \\" << "6\\" << "\\";
        // An infinite result is cleared before the operator, so the expression restarts from the
        // same zero text as a fresh calculator.
        QTest::newRow("operator after infinity clears first") << "1 ÷ 0 = +" << "0.0e+0+" << "+";
        QTest::newRow("operator after NaN clears first") << "0 ÷ 0 = \\" << "0.0e+0\\" << "\\";
        QTest::newRow("mod after infinity takes 0.0") << "1 ÷ 0 = mod" << "0.0 mod " << "modulo";
        QTest::newRow("open bracket after infinity clears") << "1 ÷ 0 = (" << "(" << "(";
        QTest::newRow("power of infinity takes 0.0") << "1 ÷ 0 = x^y" << "pow(0.0," << "^";
        // A refused operator leaves the code text unchanged and only sets the flag; the same holds
        // after mod and after a pending two-argument function.
        QTest::newRow("operator after open bracket") << "( +" << "(" << "Need more numbers";
        QTest::newRow("operator after mod") << "7 mod +" << "7 mod " << "Need more numbers";
        QTest::newRow("operator after pending function") << "2 x^y +" << "pow(2," << "Need more numbers";
        QTest::newRow("mod") << "7 mod" << "7 mod " << "modulo";
        // Mod replaces a dangling operator, and also unwinds a pending function back to its first
        // argument ("pow(2," becomes "2").
        QTest::newRow("mod drops a trailing operator") << "7 + mod" << "7 mod " << "modulo";
        QTest::newRow("mod drops a pending function") << "2 x^y mod" << "2 mod " << "modulo";
        QTest::newRow("mod after open bracket") << "( mod" << "(" << "Need more numbers";
        QTest::newRow("mod on nothing") << "mod" << "0.0 mod " << "modulo";
        // A bracket straight after a number is taken as a new start: the number is cleared, so the
        // code is only "(".
        QTest::newRow("open bracket after a number clears") << "5 (" << "(" << "(";
        QTest::newRow("open bracket after an operator") << "5 + (" << "5+(" << "(";
        QTest::newRow("open bracket after close bracket refused") << "( 5 ) (" << "(5)" << "Not entered";
        QTest::newRow("close bracket") << "( 5 )" << "(5)" << ")";
        QTest::newRow("close bracket without open refused") << "5 )" << "5" << "Not entered";
        QTest::newRow("close bracket after operator refused") << "( 5 + )" << "(5+" << "Not entered";
        QTest::newRow("close bracket after open refused") << "( )" << "(" << "Not entered";
        QTest::newRow("close bracket after mod refused") << "( 5 mod )" << "(5 mod " << "Not entered";
        QTest::newRow("power waits for its exponent") << "2 x^y" << "pow(2," << "^";
        QTest::newRow("power of a sum") << "2 + 3 x^y" << "pow(2+3," << "^";
        QTest::newRow("power drops a trailing operator") << "2 + x^y" << "pow(2," << "^";
        QTest::newRow("second function replaces the first") << "2 x^y n√x" << "NthRoot(2," << "^";
        // The second power key closes the first call with its typed exponent and wraps it, which
        // gives "pow(pow(2,3),".
        QTest::newRow("chained power closes the first") << "2 x^y 3 x^y" << "pow(pow(2,3)," << "^";
        // The open bracket leaves the earlier function open ("Need more
        // numbers"); the power key then sets its own flag over it.
        QTest::newRow("chained power with open bracket") << "2 x^y ( 3 x^y" << "pow(pow(2,(3," << "^";
        QTest::newRow("power after open bracket") << "( x^y" << "(" << "Need more numbers";
        // The sum and product keys leave the flag empty, unlike the power and root keys, which set
        // "^".
        QTest::newRow("sum x to y") << "3 ∑XtoY" << "SumXToY(3," << "";
        QTest::newRow("product x to y") << "3 ∏XtoY" << "MultiplyXToY(3," << "";
        QTest::newRow("function after open bracket") << "( √" << "(" << "Need more numbers";
        // clang-format on
    }

    // Besides the code and flag, every row must finish without any dialog being raised.
    void expressionBuilding()
    {
        QFETCH(QString, keys);
        QFETCH(QString, expression);
        QFETCH(QString, flag);
        Calculator calculator;
        calculator.press(keys);
        QCOMPARE(calculator.state().currentCodeString, expression);
        QCOMPARE(calculator.state().flagString, flag);
        QVERIFY(calculator.view.dialogs.isEmpty());
    }

    // Each row gives keys, the expected current value, and the whole history log, where each entry
    // is the evaluated text, "\r= ", the presented result and "\r\r".
    void results_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("history");

        // clang-format off
        QTest::newRow("power chain") << "2 x^y 3 x^y 2 =" << 64.0 << "pow(pow(2,3),2)\r= 64\r\r";
        QTest::newRow("nth root") << "9 n√x 2 =" << 3.0 << "NthRoot(9,2)\r= 3\r\r";
        // A one-argument function key evaluates at once: the dangling "+" is dropped and only the
        // history entry for Sqrt(2) is logged, with no "=" needed.
        QTest::newRow("dangling plus dropped") << "2 + √" << std::sqrt(2.0) << "Sqrt(2)\r= 1.414213562\r\r";
        QTest::newRow("function of the whole calculation") << "3 + 4 √" << std::sqrt(7.0)
            << "Sqrt(3+4)\r= 2.645751311\r\r";
        QTest::newRow("log10 of 100") << "100 log10" << 2.0 << "Log(100)/Log(10)\r= 2\r\r";
        // Log(1000)/Log(10) is 2.9999999999999996 in doubles, yet the history shows 3 because the
        // presented string is rounded.
        QTest::newRow("log10 of 1000") << "1000 log10" << 2.9999999999999996 << "Log(1000)/Log(10)\r= 3\r\r";
        QTest::newRow("square") << "3 x^2" << 9.0 << "Pow(3, 2)\r= 9\r\r";
        QTest::newRow("cube") << "2 x^3" << 8.0 << "pow(2, 3)\r= 8\r\r";
        QTest::newRow("mod") << "7 mod 3 =" << 1.0 << "7 mod 3\r= 1\r\r";
        // "=" after a dangling mod drops the mod and evaluates the left operand alone, so 7 gives
        // 7.
        QTest::newRow("dangling mod") << "7 mod =" << 7.0 << "7\r= 7\r\r";
        // The logged text is the completed one, whose zero after a bracket is
        // dropped ("(0.0" becomes "(.0"); the fixed-point mask writes no
        // leading zero (".25").
        QTest::newRow("function on nothing") << "√" << 0.0 << "Sqrt(.0)\r= 0e+0\r\r";
        QTest::newRow("reciprocal") << "4 1/x" << 0.25 << "1/(4)\r= .25\r\r";
        QTest::newRow("ten to the x") << "2 10^x" << 100.0 << "pow(10, 2)\r= 100\r\r";
        QTest::newRow("two to the x") << "5 2^x" << 32.0 << "pow(2, 5)\r= 32\r\r";
        QTest::newRow("factorial") << "5 !" << 120.0 << "Factorial(5)\r= 120\r\r";
        QTest::newRow("sum zero to x") << "10 ∑0toX" << 55.0 << "SumXToY(0, 10)\r= 55\r\r";
        QTest::newRow("log2") << "8 log2" << 3.0 << "Log(8)/Log(2)\r= 3\r\r";
        // The sign key logs its own entry first; floor then wraps the resulting literal, written
        // in scientific form as "-2.5e+0", and Floor(-2.5) is -3.
        QTest::newRow("floor") << "2.5 ± floor" << -3.0 << "-2.5\r= -2.5\r\rFloor(-2.5e+0)\r= -3\r\r";
        QTest::newRow("ceil") << "2.5 ceil" << 3.0 << "Ceil(2.5)\r= 3\r\r";
        QTest::newRow("round") << "2.4 round" << 2.0 << "Round(2.4)\r= 2\r\r";
        // The function key closes every open bracket before wrapping, so "(1+(2" becomes
        // "Sqrt((1+(2)))", the square root of 3.
        QTest::newRow("function closes open brackets") << "( 1 + ( 2 √" << std::sqrt(3.0)
            << "Sqrt((1+(2)))\r= 1.732050808\r\r";
        // Pressing a function twice logs two entries: the second wraps the first's code text,
        // Sqrt(16) = 4, then Sqrt(Sqrt(16)) = 2.
        QTest::newRow("function of a function") << "16 √ √" << 2.0
            << "Sqrt(16)\r= 4\r\rSqrt(Sqrt(16))\r= 2\r\r";
        QTest::newRow("function drops a pending function") << "2 x^y √" << std::sqrt(2.0)
            << "Sqrt(2)\r= 1.414213562\r\r";
        QTest::newRow("degrees to radians") << "180 DegToRad" << M_PI << "DegToRad(180)\r= 3.141592654\r\r";
        // clang-format on
    }

    // Both the value and the log are checked; expected is compared as text through CodeFormat with
    // ExpressionMask, so it must agree only as that mask writes it.
    void results()
    {
        QFETCH(QString, keys);
        QFETCH(QString, history);
        QFETCH(double, expected);
        Calculator calculator;
        calculator.press(keys);
        QCOMPARE(calculator.currentLiteral(), CodeFormat(expected, ExpressionMask));
        // Zero is written with the scientific mask, whose exponent form is
        // the formatter's own.
        history.replace(
            QLatin1String("= 0e+0"), QLatin1String("= ") + calculator.engine.GetPresentedString(0.0));
        QCOMPARE(calculator.view.history, history);
        QVERIFY(calculator.view.dialogs.isEmpty());
    }

    // After a function key the code text holds the wrapped call rather than a literal, with the
    // entered-number text emptied and the calculation flags set.
    void functionKeyLeavesTheWrappedExpression()
    {
        Calculator calculator;
        calculator.press(QStringLiteral("9 √"));
        QCOMPARE(calculator.state().currentCodeString, QStringLiteral("Sqrt(9)"));
        QVERIFY(calculator.state().functionAdditionSucceeded);
        QVERIFY(calculator.state().windowWideDisplayPartial);
        QVERIFY(calculator.state().lastCommandWasToCalculate);
        QCOMPARE(calculator.state().EnteredNumberAsString, QString());
        // "=" afterwards evaluates the wrapped text and makes it a literal.
        calculator.press(QStringLiteral("="));
        QCOMPARE(calculator.state().currentCodeString, QStringLiteral("3.0e+0"));
        QVERIFY(!calculator.state().windowWideDisplayPartial);
    }

    // The success flag must drop when a function key is refused after "(", not keep the earlier
    // success; the following x^y confirms the bracket is still waiting for a number.
    void refusedFunctionClearsSuccess()
    {
        Calculator calculator;
        calculator.press(QStringLiteral("2 √"));
        QVERIFY(calculator.state().functionAdditionSucceeded);
        calculator.press(QStringLiteral("+ ( √"));
        QVERIFY(!calculator.state().functionAdditionSucceeded);
        calculator.press(QStringLiteral("x^y"));
        QCOMPARE(calculator.state().flagString, QStringLiteral("Need more numbers"));
    }

    // Each row lists, in press order, the texts spoken while pressing the keys; a key that is
    // refused silently adds nothing, so "2 x^y ( x^y" yields three texts for four keys.
    void spokenTexts_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("spoken");

        // clang-format off
        QTest::newRow("operators") << "+ - * ÷ \\" << QStringList {
            "!Plus", "!Minus", "!Multiplied by", "!Divided by", "!Integer division by" };
        QTest::newRow("brackets") << "( ) ( 1 ) (" << QStringList {
            "!Open bracket", "!You cannot put a close bracket here", "!Open bracket", "!1", "!Close bracket",
            "!You cannot put an open bracket here" };
        // A bracket after a number speaks "Clear" before "Open bracket", matching the clearing
        // seen in expressionBuilding.
        QTest::newRow("open bracket after a number clears first") << "1 (" << QStringList {
            "!1", "!Clear", "!Open bracket" };
        QTest::newRow("mod") << "mod ( mod" << QStringList { "!Modulo", "!Open bracket", "!Need more numbers" };
        QTest::newRow("power") << "2 x^y ( x^y" << QStringList { "!2", "!To the power of", "!Open bracket" };
        QTest::newRow("two-argument keys") << "n√x ∑XtoY ∏XtoY" << QStringList {
            "!Nth root of this", "!Sum of all integers from X to Y", "!Multiply all numbers from X to Y" };
        QTest::newRow("one-argument keys")
            << "|x| √ DegToRad RadToDeg 1/x 10^x 2^x e^x ! ∑0toX log10 log2 loge x^2 x^3 floor ceil round"
            << QStringList {
            "!Absolute value of", "!Square root of", "!Convert from degrees to radians",
            "!Convert from radians to degrees", "!Reciprocal", "!10 to the power of this", "!2 to the power of this",
            "!E to the power of X", "!Factorial", "!Sum from zero to this", "!Common logarithm (base 10)",
            "!Binary logarithm (base 2)", "!Natural logarithm (base E)", "!Squared", "!Cubed", "!Floor",
            "!Ceiling", "!Round" };
        QTest::newRow("trigonometric keys") << "sin cos tan asin acos atan sinh cosh tanh csch sech coth"
            << QStringList {
            "!Sine", "!Cosine", "!Tangent", "!Arcsine", "!Arc cosine", "!Arctangent", "!Hyperbolic sine",
            "!Hyperbolic cosine", "!Hyperbolic tangent", "!Hyperbolic cosectant", "!Hyperbolic sectant",
            "!Hyperbolic cotangent" };
        // Each reciprocal trigonometric key speaks twice, the base function and then "Reciprocal",
        // as it performs two evaluations (see cosecantIsTwoEvaluations).
        QTest::newRow("reciprocal trigonometric keys") << "cosec sec cotan" << QStringList {
            "!Sine", "!Reciprocal", "!Cosine", "!Reciprocal", "!Tangent", "!Reciprocal" };
        // clang-format on
    }

    // spokenWhilePressing is called as a static, so this test builds no Calculator of its own.
    void spokenTexts()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, spoken);
        QCOMPARE(Calculator::spokenWhilePressing(keys), spoken);
    }

    // Each row gives an angle-mode index, keys, the expected value and the first evaluated text,
    // which shows the argument multiplied by the mode's factor.
    void trigonometry_data()
    {
        QTest::addColumn<int>("angleMode");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("evaluated");

        // clang-format off
        QTest::newRow("sine of 30 radians") << kRadians << "30 sin" << std::sin(30.0) << "Sin((30)*1.0e+0)";
        // 30 × 1.745329252e-2 = 0.5235987756, slightly off π/6 because the factor is rounded to
        // ten digits, so the sine is 0.5000000000014733 rather than exactly 0.5.
        QTest::newRow("sine of 30 degrees") << kDegrees << "30 sin" << 0.5000000000014733
            << "Sin((30)*1.745329252e-2)";
        QTest::newRow("sine of a sum in degrees") << kDegrees << "10 + 20 sin" << 0.5000000000014733
            << "Sin((10+20)*1.745329252e-2)";
        // Inverse functions divide the result by the factor instead: ASin(.5)/1.745329252e-2 is
        // 29.999999999902535.
        QTest::newRow("arcsine in degrees") << kDegrees << "0.5 asin" << 29.999999999902535
            << "(ASin(.5)/1.745329252e-2)";
        // 1600 × 9.81747704e-4 = 1.5707963264, close enough to π/2 that the sine is written as 1.
        QTest::newRow("sine of 1600 NATO mils") << kMilsNato << "1600 sin" << 1.0
            << "Sin((1600)*9.81747704e-4)";
        QTest::newRow("hyperbolic sine in degrees") << kDegrees << "1 sinh"
            << (std::exp(0.01745329252) - std::exp(-0.01745329252)) / 2 << "Sinh((1)*1.745329252e-2)";
        // Conversion keys apply no factor, so in degree mode DegToRad(180) is still π.
        QTest::newRow("conversion ignores the angle mode") << kDegrees << "180 DegToRad" << M_PI
            << "DegToRad(180)";
        // clang-format on
    }

    void trigonometry()
    {
        QFETCH(QString, evaluated);
        QFETCH(int, angleMode);
        QFETCH(QString, keys);
        QFETCH(double, expected);
        Calculator calculator;
        // The angle mode must be set before the keys, because the factor is written into the code
        // text when the function key is pressed.
        calculator.view.angleMode = angleMode;
        calculator.press(keys);
        QCOMPARE(calculator.currentLiteral(), CodeFormat(expected, ExpressionMask));
        // Only the first history entry is checked, up to its "\r", so the presented result is not
        // part of the comparison.
        QVERIFY(calculator.view.history.startsWith(evaluated + QLatin1Char('\r')));
    }

    // 90 × 0.01745329252 = 1.5707963268, about 5.1e-12 above π/2, so the tangent is near
    // -1/5.1e-12, roughly -1.96e11: large and negative rather than infinite.
    void tangentOfNinetyDegreesIsLargeAndFinite()
    {
        Calculator calculator;
        calculator.view.angleMode = kDegrees;
        calculator.press(QStringLiteral("90 tan"));
        QVERIFY(std::isfinite(calculator.state().CurrentNumber));
        QVERIFY(std::abs(calculator.state().CurrentNumber + 1.96e11) < 0.01e11);
    }

    // cosec first logs the sine entry, then a second entry wrapping that code in 1/(...), and the
    // code text keeps the wrapped form.
    void cosecantIsTwoEvaluations()
    {
        Calculator calculator;
        calculator.view.angleMode = kDegrees;
        calculator.press(QStringLiteral("90 cosec"));
        QCOMPARE(calculator.view.history,
            QStringLiteral("Sin((90)*1.745329252e-2)\r= 1\r\r1/(Sin((90)*1.745329252e-2))\r= 1\r\r"));
        QCOMPARE(calculator.state().currentCodeString, QStringLiteral("1/(Sin((90)*1.745329252e-2))"));
        QCOMPARE(calculator.engine.GetPresentedString(calculator.state().CurrentNumber), QStringLiteral("1"));
    }

    // Rows map each index to its factor and its name; indices outside 0 to 9 give a factor of 0.0
    // and an empty name.
    void angleModeFactors_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("name");

        // clang-format off
        QTest::newRow("0") << 0 << 1.0 << "Radians";
        QTest::newRow("1") << 1 << 0.000981747704 << "Mils (NATO)";
        QTest::newRow("2") << 2 << 0.001047197551 << "Mils (Soviet)";
        QTest::newRow("3") << 3 << 0.000997331001 << "Mils (Sweden)";
        QTest::newRow("4") << 4 << 0.015707963268 << "Gons (Grads, Gradians)";
        QTest::newRow("5") << 5 << 0.01745329252 << "Degrees";
        QTest::newRow("6") << 6 << 0.000290888209 << "Minutes";
        QTest::newRow("7") << 7 << 4.8481368e-6 << "Seconds";
        QTest::newRow("8") << 8 << 0.196349540037 << "Point";
        QTest::newRow("9") << 9 << 6.283185307175 << "Full Circles";
        QTest::newRow("beyond the table") << 10 << 0.0 << "";
        QTest::newRow("negative") << -1 << 0.0 << "";
        // clang-format on
    }

    void angleModeFactors()
    {
        QFETCH(int, index);
        QFETCH(double, factor);
        QFETCH(QString, name);
        // QVERIFY with == demands exact double equality, where QCOMPARE on doubles would accept a
        // fuzzy match.
        QVERIFY(CalculatorEngine::getTrigCorrectionFactor(index) == factor);
        // QList::value returns a default-constructed QString for an out-of-range index, which
        // gives the empty names of the last two rows.
        QCOMPARE(AngleModeNames().value(index), name);
    }

    // Changing the angle mode speaks the new mode's name and redraws once, but leaves the current
    // number and its code text unconverted.
    void angleModeChangeSpeaksAndRedraws()
    {
        Calculator calculator;
        calculator.preferences.speakEverythingElse = true;
        calculator.press(QStringLiteral("3.14159"));
        // Discards the speech from the digit keys so that only the mode-change message is
        // compared.
        calculator.takeSpoken();
        const int redraws = calculator.view.redraws;
        calculator.view.angleMode = kDegrees;
        calculator.engine.AngleModeChanged();
        QCOMPARE(calculator.takeSpoken(), QStringList { QStringLiteral("!Changing angle mode to Degrees") });
        QCOMPARE(calculator.view.redraws, redraws + 1);
        QCOMPARE(calculator.state().CurrentNumber, 3.14159);
        QCOMPARE(calculator.state().currentCodeString, QStringLiteral("3.14159"));
    }
};

// Runs the tests without a GUI application, as these tests use only the fixture's view and no real
// window.
QTEST_GUILESS_MAIN(TestCalculatorEngineOperators)
#include "tst_calculatorengine_operators.moc"
