// SPDX-License-Identifier: GPL-3.0-or-later
// Calculations keyed as a person keys them, from every state a person can
// leave the calculator in, once on the on-screen keys and once typed. Each
// result is compared bit for bit with the same arithmetic done here, in IEEE
// double, by a small evaluator of the keys' own; and the clicked and typed
// entries of the same keys must leave the same expression, display, history
// and result.
//
// The random cases run from a fixed seed; ZORVANE_KEYED_SEED and
// ZORVANE_KEYED_COUNT choose others and longer runs (beyond five minutes,
// raise Qt Test's watchdog with QTEST_FUNCTION_TIMEOUT, in milliseconds).
#include "engine/codecreation.h"
#include "tests/calculatorfixture.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

namespace {

#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr int DefaultCount = 6000;
#else
constexpr int DefaultCount = 3000; // the Debug build with sanitizers is many times slower
#endif

// One thing a person keys within a calculation.
enum class Kind
{
    Number, // typed digit by digit: text holds the digits, "." and "E"
    Pi,
    E,
    Memory, // Use Mem of a register
    Value, // a value that is already there (the result a calculation continues from)
    Plus,
    Minus,
    Times,
    Divide,
    Open,
    Close,
};

struct Token
{
    Kind kind;
    QString text; // a number's characters
    int reg = 0; // a memory's register
    double value = 0; // a Value's value
};

using Tokens = std::vector<Token>;

// --- The arithmetic the keys mean ---

// Numbers are read by the C library, to the nearest double.
double numberValue(const QString &text)
{
    QByteArray bytes = text.toLatin1();
    bytes.replace('E', 'e');
    return std::strtod(bytes.constData(), nullptr);
}

// Precedence as on paper: × and ÷ before + and -, each left to right.
class Reference
{
public:
    Reference(const Tokens &tokens, const std::array<double, 26> &memories)
        : tokens(tokens)
        , memories(memories)
    { }

    double value()
    {
        const double v = sum();
        Q_ASSERT(position == tokens.size());
        return v;
    }

private:
    double sum()
    {
        double v = product();
        while (position < tokens.size()
            && (tokens[position].kind == Kind::Plus || tokens[position].kind == Kind::Minus)) {
            const bool plus = tokens[position++].kind == Kind::Plus;
            const double w = product();
            v = plus ? v + w : v - w;
        }
        return v;
    }

    double product()
    {
        double v = factor();
        while (position < tokens.size()
            && (tokens[position].kind == Kind::Times || tokens[position].kind == Kind::Divide)) {
            const bool times = tokens[position++].kind == Kind::Times;
            const double w = factor();
            v = times ? v * w : v / w;
        }
        return v;
    }

    double factor()
    {
        const Token &token = tokens[position++];
        switch (token.kind) {
        case Kind::Number:
            return numberValue(token.text);
        case Kind::Pi:
            return std::numbers::pi;
        case Kind::E:
            return std::numbers::e;
        case Kind::Memory:
            return memories[token.reg];
        case Kind::Value:
            return token.value;
        case Kind::Open: {
            const double v = sum();
            Q_ASSERT(tokens[position].kind == Kind::Close);
            ++position;
            return v;
        }
        default:
            qFatal("Reference: no operand at token %zu", position - 1);
        }
    }

    const Tokens &tokens;
    const std::array<double, 26> &memories;
    std::size_t position = 0;
};

// --- Random calculations ---

class Generator
{
public:
    explicit Generator(std::uint64_t seed)
        : random(seed)
    { }

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    bool chance(int percent) { return below(100) < percent; }

    Tokens calculation(bool withMemories)
    {
        Tokens tokens;
        sum(tokens, 0, withMemories);
        return tokens;
    }

    // A number of one of the shapes people type.
    QString number()
    {
        auto digits = [this](int count) {
            QString text;
            for (int i = 0; i < count; ++i)
                text += QChar(u'0' + below(10));
            return text;
        };
        QString mantissa;
        switch (below(8)) {
        case 0:
            mantissa = digits(1);
            break;
        case 1:
            mantissa = digits(1 + below(6));
            break;
        case 2:
            mantissa = QStringLiteral("0") + digits(1 + below(3)); // a leading zero
            break;
        case 3:
            mantissa = digits(15 + below(12)); // more digits than a double holds
            break;
        case 4:
            mantissa = digits(1 + below(4)) + QLatin1Char('.') + digits(1 + below(8));
            break;
        case 5:
            mantissa = QLatin1Char('.') + digits(1 + below(6));
            break;
        case 6:
            mantissa = digits(1 + below(3)) + QLatin1Char('.');
            break;
        default:
            mantissa = QStringLiteral("0.") + digits(1 + below(20));
            break;
        }
        if (chance(15))
            mantissa += QLatin1Char('E') + digits(1 + below(chance(90) ? 2 : 3));
        return mantissa;
    }

    // A value of any size and sign, as a paste brings it.
    double anyValue()
    {
        switch (below(4)) {
        case 0:
            return below(2000) - 1000;
        case 1:
            return std::uniform_real_distribution<double>(-1e6, 1e6)(random);
        case 2:
            return std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random), below(200) - 100);
        default:
            // Every bit of a fraction in [1, 2), and either sign, less 1.
            return std::bit_cast<double>(
                       (random() & ~(std::uint64_t { 0x7ff } << 52)) | (std::uint64_t { 0x3ff } << 52))
                - 1.0;
        }
    }

    double fraction() { return std::uniform_real_distribution<double>(0, 1)(random); }

private:
    void sum(Tokens &tokens, int depth, bool withMemories)
    {
        const int terms = 1 + below(depth == 0 ? 4 : 3);
        for (int i = 0; i < terms; ++i) {
            if (i > 0)
                tokens.push_back({ chance(50) ? Kind::Plus : Kind::Minus, {} });
            product(tokens, depth, withMemories);
        }
    }

    void product(Tokens &tokens, int depth, bool withMemories)
    {
        const int factors = 1 + below(3);
        for (int i = 0; i < factors; ++i) {
            if (i > 0)
                tokens.push_back({ chance(50) ? Kind::Times : Kind::Divide, {} });
            factor(tokens, depth, withMemories);
        }
    }

    void factor(Tokens &tokens, int depth, bool withMemories)
    {
        const int kind = below(100);
        if (kind < 15 && depth < 4) {
            tokens.push_back({ Kind::Open, {} });
            sum(tokens, depth + 1, withMemories);
            tokens.push_back({ Kind::Close, {} });
        } else if (kind < 20) {
            tokens.push_back({ Kind::Pi, {} });
        } else if (kind < 25) {
            tokens.push_back({ Kind::E, {} });
        } else if (kind < 30 && withMemories) {
            tokens.push_back({ Kind::Memory, {}, below(26) });
        } else {
            tokens.push_back({ Kind::Number, number() });
        }
    }

    std::mt19937_64 random;
};

// --- Keying ---

// The states a person leaves the calculator in before the next calculation.
enum class Start
{
    Fresh,
    AfterEquals,
    AfterEqualsThenClear,
    AfterEqualsThenClearEntry,
    AfterFunctionKey,
    AfterNonFiniteResult,
    AfterValueEntered, // a paste, π, e, Random or a memory
};
constexpr int StartCount = 7;

const char *startName(Start start)
{
    static const char *const names[] = { "fresh", "after =", "after = and Clear", "after = and CE",
        "after a function key", "after an infinite or NaN result", "after a value entered" };
    return names[static_cast<int>(start)];
}

// Keys a calculation on one calculator, either on the on-screen keys or
// typed, and writes down what it keyed.
class Keyer
{
public:
    Keyer(Calculator &calculator, bool typed)
        : engine(calculator.engine)
        , typed(typed)
    { }

    QString log;

    void key(const Token &token)
    {
        using E = CalculatorEngine;
        // The keys of the kinds of token that are one key each: typed, and
        // on screen with the operation their handler calls.
        struct Key
        {
            Kind kind;
            const char *typed;
            const char *caption;
            void (E::*operation)();
        };
        static const Key keys[] = {
            { Kind::Pi, "π", "π", &E::EnterPi },
            { Kind::E, "e", "e", &E::EnterE },
            { Kind::Plus, "+", "+", &E::DoAdd },
            { Kind::Minus, "-", "-", &E::DoSubtract },
            { Kind::Times, "*", "×", &E::DoMultiply },
            { Kind::Divide, "/", "÷", &E::DoDivide },
            { Kind::Open, "(", "(", &E::DoEnterOpenBracket },
            { Kind::Close, ")", ")", &E::DoEnterCloseBracket },
        };
        for (const Key &key : keys)
            if (key.kind == token.kind)
                return press(QString::fromUtf8(key.typed), QString::fromUtf8(key.caption), key.operation);
        switch (token.kind) {
        case Kind::Number:
            for (const QChar c : token.text) {
                if (c == u'E')
                    press(QStringLiteral("E"), QStringLiteral("EE"), &E::DoTryEnterOtherE);
                else if (typed)
                    type(c);
                else
                    numberKey(c == u'.' ? LocalDecimalSeparator() : QString(c));
            }
            break;
        case Kind::Memory:
            // No typed key recalls a memory: both entries click Use Mem.
            log += QStringLiteral("[Use Mem %1]").arg(QChar(u'A' + token.reg));
            engine.DoUseMem(token.reg);
            break;
        default:
            break; // a Value is already there
        }
    }

    void keys(const Tokens &tokens)
    {
        for (const Token &token : tokens)
            key(token);
    }

    // "=" on screen; typed as "=", Return or the keypad's Enter.
    void equals(int variant)
    {
        static const QString typedEquals[]
            = { QStringLiteral("="), QStringLiteral("\r"), QStringLiteral("\x03") };
        press(typedEquals[variant % 3], QStringLiteral("="), &CalculatorEngine::DoFindAnswer);
    }

    void clear() { press(QStringLiteral("\x1b"), QStringLiteral("Clear"), &CalculatorEngine::Clear); }

    // CE has no typed key.
    void clearEntry() { click(QStringLiteral("CE"), &CalculatorEngine::ClearEntry); }

    // √ or |x|, both of which have a typed key.
    void functionKey(bool root)
    {
        if (root)
            press(QStringLiteral("√"), QStringLiteral("√"), &CalculatorEngine::DoSqrt);
        else
            press(QStringLiteral("|"), QStringLiteral("|x|"), &CalculatorEngine::DoAbs);
    }

    // A key typed or clicked, as this keyer keys.
    void press(const QString &typedKey, const QString &caption, void (CalculatorEngine::*operation)())
    {
        if (typed)
            type(typedKey);
        else
            click(caption, operation);
    }

    void click(const QString &caption, void (CalculatorEngine::*operation)())
    {
        log += QLatin1Char('[') + caption + QLatin1Char(']');
        (engine.*operation)();
    }

    void type(const QString &key)
    {
        log += key == QLatin1String("\r")  ? QStringLiteral("⏎")
            : key == QLatin1String("\x03") ? QStringLiteral("⌤")
            : key == QLatin1String("\x1b") ? QStringLiteral("⎋")
                                           : key;
        engine.HandleKeyDown(key);
    }

private:
    void numberKey(const QString &caption)
    {
        log += caption;
        engine.NumberKey(caption);
    }

    CalculatorEngine &engine;
    const bool typed;
};

bool sameValue(double a, double b)
{
    return (std::isnan(a) && std::isnan(b))
        || std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

QString describe(double x)
{
    return std::isnan(x) ? QStringLiteral("NaN") : CodeFormat(x, ExpressionMask);
}

// One case, keyed on one calculator: the start state, then (for a
// continuation) an operator, then the calculation and "=". Returns the value
// that the keys mean.
struct Case
{
    Start start;
    Tokens before; // the calculation that makes the start state, where it has one
    bool beforeEquals = true; // "=" after it (a function key may follow the keys directly)
    bool rootKey = true; // the start's function key: √, else |x|
    int nonFinite = 0; // 1 ÷ 0, 0 - 1 ÷ 0 or 0 ÷ 0
    int entered = 0; // paste, π, e, Random or memory
    double pasted = 0;
    double randomValue = 0;
    int enteredRegister = 0;
    bool continues = false; // an operator continues from the start's value
    Kind continuation = Kind::Plus;
    Tokens calculation;
    int equalsVariant = 0;
    std::array<double, 26> memories {};
    bool withMemories = false;
};

// The value on the display once the start state is reached, as the keys
// mean it: what an operator then continues from. Nullopt where the start
// state leaves no such value.
std::optional<double> startValue(const Case &c)
{
    auto finite
        = [](double x) { return std::isfinite(x) ? x : 0.0; }; // an operator after INF or NaN starts from 0
    const double before = c.before.empty() ? 0 : Reference(c.before, c.memories).value();
    switch (c.start) {
    case Start::Fresh:
    case Start::AfterEqualsThenClear:
    case Start::AfterNonFiniteResult:
        return 0.0;
    case Start::AfterEquals:
        return finite(before);
    case Start::AfterEqualsThenClearEntry:
        return std::nullopt;
    case Start::AfterFunctionKey:
        return finite(c.rootKey ? std::sqrt(before) : std::fabs(before));
    case Start::AfterValueEntered: {
        static const double constants[] = { 0, std::numbers::pi, std::numbers::e };
        const double value = c.entered == 0 ? c.pasted
            : c.entered < 3                 ? constants[c.entered]
            : c.entered == 3                ? c.randomValue
                                            : c.memories[c.enteredRegister];
        return finite(value);
    }
    }
    return std::nullopt;
}

void keyStart(const Case &c, Calculator &calculator, Keyer &keyer)
{
    if (c.withMemories) {
        // The memories are set from the display, and the calculator then
        // cleared: the memories outlive Clear.
        for (int reg = 0; reg < 26; ++reg) {
            calculator.engine.EnterConstant(c.memories[reg]);
            calculator.engine.DoSetMem(reg);
        }
        calculator.engine.Clear();
    }
    switch (c.start) {
    case Start::Fresh:
        break;
    case Start::AfterEquals:
    case Start::AfterEqualsThenClear:
    case Start::AfterEqualsThenClearEntry:
        keyer.keys(c.before);
        keyer.equals(c.equalsVariant + 1);
        if (c.start == Start::AfterEqualsThenClear)
            keyer.clear();
        else if (c.start == Start::AfterEqualsThenClearEntry)
            keyer.clearEntry();
        break;
    case Start::AfterFunctionKey:
        keyer.keys(c.before);
        if (c.beforeEquals)
            keyer.equals(c.equalsVariant + 2);
        keyer.functionKey(c.rootKey);
        break;
    case Start::AfterNonFiniteResult: {
        const Tokens tokens[] = {
            { { Kind::Number, QStringLiteral("1") }, { Kind::Divide, {} },
                { Kind::Number, QStringLiteral("0") } },
            { { Kind::Number, QStringLiteral("0") }, { Kind::Minus, {} },
                { Kind::Number, QStringLiteral("1") }, { Kind::Divide, {} },
                { Kind::Number, QStringLiteral("0") } },
            { { Kind::Number, QStringLiteral("0") }, { Kind::Divide, {} },
                { Kind::Number, QStringLiteral("0") } },
        };
        keyer.keys(tokens[c.nonFinite]);
        keyer.equals(c.equalsVariant);
        break;
    }
    case Start::AfterValueEntered:
        if (!c.before.empty()) {
            keyer.keys(c.before);
            keyer.equals(c.equalsVariant);
        }
        switch (c.entered) {
        case 0:
            // Paste hands the value it read to EnterConstant.
            keyer.log += QStringLiteral("[Paste %1]").arg(describe(c.pasted));
            calculator.engine.EnterConstant(c.pasted);
            break;
        case 1:
            keyer.key({ Kind::Pi, {} });
            break;
        case 2:
            keyer.key({ Kind::E, {} });
            break;
        case 3:
            calculator.engine.SetRandomSource([value = c.randomValue] { return value; });
            keyer.click(QStringLiteral("Random"), &CalculatorEngine::DoGetRandom);
            break;
        default:
            keyer.key({ Kind::Memory, {}, c.enteredRegister });
            break;
        }
        break;
    }
}

Case randomCase(Generator &generator)
{
    Case c;
    c.start = static_cast<Start>(generator.below(StartCount));
    c.withMemories = generator.chance(30);
    if (c.withMemories)
        for (double &memory : c.memories)
            memory = generator.anyValue();
    const bool hasBefore = c.start == Start::AfterEquals || c.start == Start::AfterEqualsThenClear
        || c.start == Start::AfterEqualsThenClearEntry || c.start == Start::AfterFunctionKey
        || (c.start == Start::AfterValueEntered && generator.chance(50));
    if (hasBefore)
        c.before = generator.calculation(c.withMemories);
    c.beforeEquals = generator.chance(50);
    c.rootKey = generator.chance(50);
    c.nonFinite = generator.below(3);
    c.entered = generator.below(c.withMemories ? 5 : 4);
    c.pasted = generator.anyValue();
    c.randomValue = generator.fraction();
    c.enteredRegister = generator.below(26);
    c.continues = c.start != Start::AfterEqualsThenClearEntry && generator.chance(40);
    static const Kind operators[] = { Kind::Plus, Kind::Minus, Kind::Times, Kind::Divide };
    c.continuation = operators[generator.below(4)];
    c.calculation = generator.calculation(c.withMemories);
    c.equalsVariant = generator.below(3);
    return c;
}

struct Outcome
{
    QString log;
    QString expression;
    QString display;
    QString history;
    double result;
};

Outcome keyCase(const Case &c, bool typed)
{
    Calculator calculator;
    Keyer keyer(calculator, typed);
    keyStart(c, calculator, keyer);
    calculator.view.history.clear();
    if (c.continues)
        keyer.key({ c.continuation, {} });
    keyer.keys(c.calculation);
    keyer.equals(c.equalsVariant);
    const CalculatorState &state = calculator.state();
    return { keyer.log, state.currentCodeString, calculator.engine.GetPresentedString(state.CurrentNumber),
        calculator.view.history, state.CurrentNumber };
}

double expectedValue(const Case &c)
{
    if (!c.continues)
        return Reference(c.calculation, c.memories).value();
    Tokens tokens { { Kind::Value, {}, 0, *startValue(c) }, { c.continuation, {} } };
    tokens.insert(tokens.end(), c.calculation.begin(), c.calculation.end());
    return Reference(tokens, c.memories).value();
}

} // namespace

class TestKeyedCalculations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Ordinary calculations right after a result, clicked and typed.
    void calculationsAfterAResult_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("expected");
        // clang-format off
        QTest::newRow("brackets after =") << "2 + 3 = ( 1 + 2 ) * 3 =" << "2+3=(1+2)*3=" << 9.0;
        QTest::newRow("brackets after = and Clear") << "2 + 3 = Clear ( 4 - 1 ) * 3 =" << "2+3=C(4-1)*3=" << 9.0;
        QTest::newRow("pi in brackets after =") << "2 + 3 = ( π + 1 ) * 2 =" << "2+3=(π+1)*2=" << (std::numbers::pi + 1) * 2;
        QTest::newRow("mod continues the result") << "2 + 3 = mod 3 =" << "2+3=mod 3=" << 2.0;
        QTest::newRow("bracket after a function key") << "2 + 7 = √ ( 1 + 2 ) * 4 =" << "2+7=√(1+2)*4=" << 12.0;
        QTest::newRow("digit after a function key") << "9 √ 4 + 1 =" << "9√4+1=" << 5.0;
        QTest::newRow("operator after a function key") << "9 √ + 1 =" << "9√+1=" << 4.0;
        QTest::newRow("digit after CE after =") << "2 + 3 = CE 4 + 1 =" << "2+3=" "\x01" "4+1=" << 5.0;
        QTest::newRow("bracket after CE after =") << "2 + 3 = CE ( 4 ) * 2 =" << "2+3=" "\x01" "(4)*2=" << 8.0;
        QTest::newRow("digit after an infinite result") << "1 ÷ 0 = 4 + 1 =" << "1/0=4+1=" << 5.0;
        QTest::newRow("digit after a value entered") << "π 4 + 1 =" << "π4+1=" << 5.0;
        QTest::newRow("value after an operator adds") << "2 + π =" << "2+π=" << 2 + std::numbers::pi;
        QTest::newRow("operator after CE after an infinite result") << "1 ÷ 0 = CE + 5 =" << "1/0=" "\x01" "+5=" << 5.0;
        QTest::newRow("typed number too large goes on") << "4 EE 5 3 1 + 1 =" << "4E531+1=" << std::numeric_limits<double>::infinity();
        QTest::newRow("value after a value replaces") << "2 + π e =" << "2+πe=" << std::numbers::e;
        // clang-format on
    }

    void calculationsAfterAResult()
    {
        QFETCH(QString, clicked);
        QFETCH(QString, typed);
        QFETCH(double, expected);

        Calculator onScreen;
        onScreen.press(clicked);
        QCOMPARE(onScreen.state().CurrentNumber, expected);

        // The typed keys; "\x01" stands for the on-screen CE, which has no
        // typed key, and "mod " for the on-screen mod key.
        Calculator keyboard;
        QString rest = typed;
        while (!rest.isEmpty()) {
            if (rest.startsWith(QLatin1String("mod "))) {
                keyboard.press(QStringLiteral("mod"));
                rest.remove(0, 4);
            } else if (rest.startsWith(QChar(u'\x01'))) {
                keyboard.press(QStringLiteral("CE"));
                rest.remove(0, 1);
            } else {
                keyboard.type(rest.left(1));
                rest.remove(0, 1);
            }
        }
        QCOMPARE(keyboard.state().CurrentNumber, expected);
        QCOMPARE(keyboard.view.history, onScreen.view.history);
    }

    void withAMemoryInBracketsAfterAResult()
    {
        Calculator calculator;
        calculator.press(QStringLiteral("5"));
        calculator.engine.DoSetMem(0);
        calculator.press(QStringLiteral("2 + 3 = ("));
        calculator.engine.DoUseMem(0);
        calculator.press(QStringLiteral("+ 1 ) * 2 ="));
        QCOMPARE(calculator.state().CurrentNumber, 12.0);
    }

    // A key refused where it was pressed says so on the status line, and the
    // keys after it go on from the same expression.
    void refusedKeysShowOnTheStatusLine_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QStringList>("spoken");
        // clang-format off
        QTest::newRow("digit after a closing bracket") << "( 1 + 2 ) 5" << "(1+2)" << QStringList { "!5", "!Not entered" };
        QTest::newRow("second point") << "1 . 5 ." << "1.5" << QStringList { "!.", "!Not entered" };
        QTest::newRow("closing bracket with none open") << "1 + 2 )" << "1+2" << QStringList { "!You cannot put a close bracket here" };
        QTest::newRow("opening bracket after a closing one") << "( 1 ) (" << "(1)" << QStringList { "!You cannot put an open bracket here" };
        QTest::newRow("second exponent") << "5 EE 2 EE" << "5e2" << QStringList { "!Cannot exponentiate twice in one number" };
        // clang-format on
    }

    void refusedKeysShowOnTheStatusLine()
    {
        QFETCH(QString, keys);
        QFETCH(QString, expression);
        QFETCH(QStringList, spoken);
        Calculator calculator;
        const QStringList captions = keys.split(QLatin1Char(' '));
        calculator.press(captions.mid(0, captions.size() - 1).join(QLatin1Char(' ')));
        calculator.preferences.speakEverythingElse = true;
        calculator.takeSpoken();
        const int redraws = calculator.view.redraws;
        calculator.press(captions.last());
        QCOMPARE(calculator.state().currentCodeString, expression);
        QCOMPARE(calculator.state().flagString, QStringLiteral("Not entered"));
        QCOMPARE(calculator.takeSpoken(), spoken);
        QVERIFY(calculator.view.redraws > redraws);
    }

    void randomCalculationsComputeWhatWasKeyed()
    {
        const QByteArray seedText = qgetenv("ZORVANE_KEYED_SEED");
        const QByteArray countText = qgetenv("ZORVANE_KEYED_COUNT");
        const std::uint64_t seed = seedText.isEmpty() ? 20261213 : seedText.toULongLong();
        const int count = countText.isEmpty() ? DefaultCount : countText.toInt();
        Generator generator(seed);
        for (int n = 0; n < count; ++n) {
            const Case c = randomCase(generator);
            const double expected = expectedValue(c);
            const Outcome clicked = keyCase(c, false);
            const Outcome typed = keyCase(c, true);
            const QString where = QStringLiteral("seed %1, case %2, %3%4: ")
                                      .arg(seed)
                                      .arg(n)
                                      .arg(QLatin1String(startName(c.start)),
                                          c.continues ? QStringLiteral(", continued") : QString());
            QVERIFY2(sameValue(clicked.result, expected),
                qPrintable(where + clicked.log + QStringLiteral(" gives ") + describe(clicked.result)
                    + QStringLiteral(", the keys mean ") + describe(expected)));
            QVERIFY2(sameValue(typed.result, expected),
                qPrintable(where + typed.log + QStringLiteral(" gives ") + describe(typed.result)
                    + QStringLiteral(", the keys mean ") + describe(expected)));
            QVERIFY2(clicked.expression == typed.expression && clicked.display == typed.display
                    && clicked.history == typed.history,
                qPrintable(where + clicked.log + QStringLiteral(" and ") + typed.log
                    + QStringLiteral(" differ: ") + clicked.history + QStringLiteral(" | ") + typed.history));
        }
    }
};

QTEST_GUILESS_MAIN(TestKeyedCalculations)
#include "tst_keyedcalculations.moc"
