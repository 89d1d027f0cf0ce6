// SPDX-License-Identifier: GPL-3.0-or-later
// What must hold between any two events of the randomized test of the
// windows (tst_monkey). Each check returns what it found wrong, or an empty
// text when all is well.
#pragma once

#include "app/app.h"
#include "app/preferences.h"
#include "constants/dlgconstants.h"
#include "conversion/dlgconvert.h"
#include "window/displaycanvas.h"
#include "window/winnormalcalculator.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace MonkeyInvariants {

inline QList<winNormalCalculator *> openCalculators()
{
    QList<winNormalCalculator *> open;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *calculator = qobject_cast<winNormalCalculator *>(window);
            calculator && calculator->isVisible())
            open.append(calculator);
    // By number, not in the application's own order, which changes from run to run.
    std::sort(open.begin(), open.end(),
        [](const winNormalCalculator *a, const winNormalCalculator *b) { return a->calcID < b->calcID; });
    return open;
}

inline QString nameOf(const winNormalCalculator &calculator)
{
    return QStringLiteral("calculator %1").arg(calculator.calcID);
}

// What a display text in the given base says about the number x, read
// independently of the engine's formatting: a number in one of the short
// bases is x cut toward zero to a saturated 32-bit integer (NaN: the lowest),
// written as its 32-bit pattern; a long-version number is the 64 bits of x;
// a denary one is x itself to within the nine fraction digits or thirteen
// significant digits shown, or the texts of the infinities and NaN.
inline bool displayTextShowsValue(const QString &baseText, const QString &shown, double x)
{
    bool ok = false;
    const auto saturated = [](double value) -> std::int32_t {
        if (std::isnan(value))
            return std::numeric_limits<std::int32_t>::min();
        const double whole = std::trunc(value);
        if (whole >= 2147483647.0)
            return std::numeric_limits<std::int32_t>::max();
        if (whole <= -2147483648.0)
            return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(whole);
    };
    const struct
    {
        const char *text;
        int radix;
        bool long64;
        int digits; // of a long version, "0x" not counted
    } bases[] = {
        { "2 (Binary)", 2, false, 0 },
        { "8 (Octal)", 8, false, 0 },
        { "16 (Hexadecimal)", 16, false, 0 },
        { "2 (Binary, Long version)", 2, true, 64 },
        { "8 (Octal, Long version)", 8, true, 22 },
        { "16 (Hexadecimal, Long version)", 16, true, 16 },
    };
    for (const auto &base : bases) {
        if (baseText != QLatin1String(base.text))
            continue;
        if (!base.long64) {
            if (shown != shown.toUpper())
                return false;
            const std::uint32_t pattern = shown.toUInt(&ok, base.radix);
            return ok && static_cast<std::int32_t>(pattern) == saturated(x);
        }
        QString digits = shown;
        if (base.radix == 16 && !digits.startsWith(QLatin1String("0x")))
            return false;
        if (base.radix == 16)
            digits = digits.mid(2);
        const std::uint64_t bits = digits.toULongLong(&ok, base.radix);
        return ok && digits.size() == base.digits && bits == std::bit_cast<std::uint64_t>(x);
    }
    if (baseText != QLatin1String("10 (Denary, normal)"))
        return shown.isEmpty();
    if (std::isnan(x))
        return shown == QLatin1String("NAN");
    if (std::isinf(x))
        return shown == QLatin1String(x > 0 ? "INF" : "-INF");
    const QLocale locale;
    QString plain = shown;
    plain.remove(locale.groupSeparator());
    plain.replace(locale.decimalPoint(), QLatin1String("."));
    const double read = QLocale::c().toDouble(plain, &ok);
    return ok && std::fabs(read - x) <= 1e-9 + 1e-12 * std::fabs(x);
}

// The display of calculator, as its canvas holds it and as a screen reader
// reads it, shows the engine's presented value: the number being typed, or
// GetPresentedString(CurrentNumber); and that text shows CurrentNumber in
// the base chosen in the window's popup.
inline QString displayShowsEngineValue(winNormalCalculator &calculator)
{
    const auto *canvas = calculator.findChild<DisplayCanvas *>(QStringLiteral("cnvDisplay"));
    const auto *popup = calculator.findChild<QComboBox *>(QStringLiteral("popDisplayBase"));
    const CalculatorState &state = calculator.engine().State();
    const QString shown = canvas->presentedNumber();
    const QString presented = calculator.engine().GetPresentedString(state.CurrentNumber);
    const QString where = nameOf(calculator);
    if (shown != presented)
        return QStringLiteral("%1's display shows '%2', its engine presents '%3'")
            .arg(where, shown, presented);
    if (QAccessibleInterface *accessible
        = QAccessible::queryAccessibleInterface(const_cast<DisplayCanvas *>(canvas))) {
        const QString read = accessible->text(QAccessible::Value);
        if (read != shown)
            return QStringLiteral("%1's display reads '%2' to a screen reader, shows '%3'")
                .arg(where, read, shown);
    }
    const QString base = popup->currentText();
    const QString &typed = state.EnteredNumberAsString;
    if (base == QLatin1String("10 (Denary, normal)") && !typed.isEmpty() && typed.size() < 12) {
        QString expected = typed;
        expected.replace(QLatin1Char('.'), QLocale().decimalPoint());
        if (shown != expected)
            return QStringLiteral("%1 shows '%2' while '%3' is typed").arg(where, shown, typed);
        return {};
    }
    if (!displayTextShowsValue(base, shown, state.CurrentNumber))
        return QStringLiteral("%1 shows '%2' in base '%3' for the number %4")
            .arg(where, shown, base, QString::number(state.CurrentNumber, 'g', 17));
    return {};
}

// The application's list holds exactly the open calculator windows other
// than the first one, each at the index of its calcID; index 0 stays empty.
// Checked where no event is under way, when closed windows have been deleted.
inline QString calculatorListMatchesOpenWindows(const App &app)
{
    const QList<QPointer<winNormalCalculator>> &list = app.normalCalcArray;
    if (list.isEmpty() || list[0])
        return QStringLiteral("the calculator list has no empty slot 0");
    for (qsizetype i = 1; i < list.size(); ++i) {
        if (!list[i])
            continue;
        if (list[i]->calcID != i)
            return QStringLiteral("slot %1 of the calculator list holds calculator %2")
                .arg(i)
                .arg(list[i]->calcID);
        if (!list[i]->isVisible())
            return QStringLiteral("slot %1 of the calculator list holds a closed window").arg(i);
    }
    for (winNormalCalculator *calculator : openCalculators()) {
        const int id = calculator->calcID;
        if (id == 0)
            continue;
        if (id < 0 || id >= list.size() || list[id] != calculator)
            return QStringLiteral("open %1 is missing from the calculator list").arg(nameOf(*calculator));
    }
    return {};
}

// The conversion dialog enters into an open calculator or has its Use
// disabled; a constants picker on the screen enters into the open
// calculator that owns it.
inline QString dialogsServeOpenCalculators()
{
    const QList<winNormalCalculator *> open = openCalculators();
    const auto isOpenEngine = [&open](const CalculatorEngine *engine) {
        for (winNormalCalculator *calculator : open)
            if (&calculator->engine() == engine)
                return true;
        return false;
    };
    if (dlgConvert *convert = dlgConvert::OpenInstance()) {
        const auto *use = convert->findChild<QPushButton *>(QStringLiteral("cmdUse"));
        CalculatorEngine *target = convert->sourceWindow();
        if (target && !isOpenEngine(target))
            return QStringLiteral("the conversion dialog serves a calculator that is closed");
        if (!target && use->isEnabled())
            return QStringLiteral("the conversion dialog has no calculator but Use is enabled");
    }
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *picker = qobject_cast<dlgConstants *>(window);
        if (!picker || !picker->isVisible())
            continue;
        auto *owner = qobject_cast<winNormalCalculator *>(picker->parentWidget());
        if (!owner || !owner->isVisible())
            return QStringLiteral("a constants picker shows while its calculator (%1) is closed")
                .arg(owner ? nameOf(*owner) : QStringLiteral("none"));
        if (picker->sourceWindow() != &owner->engine())
            return QStringLiteral("the constants picker of %1 enters elsewhere").arg(nameOf(*owner));
    }
    return {};
}

// A window that was closed is gone: no window that deletes itself on close
// lingers hidden (only a constants picker may be hidden while its calculator
// is open), and the focus and the active window are on the screen. Checked
// where no event is under way, when closed windows have been deleted.
inline QString closedWindowsUnreachable()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() || !window->testAttribute(Qt::WA_DeleteOnClose))
            continue;
        if (auto *picker = qobject_cast<dlgConstants *>(window))
            if (picker->parentWidget() && picker->parentWidget()->isVisible())
                continue;
        return QStringLiteral("a closed %1 still exists").arg(window->objectName());
    }
    // A popup's list (of a combo box) is Qt's own and not a window of the
    // program.
    if (QWidget *focus = QApplication::focusWidget();
        focus && !focus->isVisible() && focus->window()->windowType() != Qt::Popup)
        return QStringLiteral("the focus is on a hidden %1 '%2' in %3 '%4'")
            .arg(QString::fromUtf8(focus->metaObject()->className()), focus->objectName(),
                QString::fromUtf8(focus->window()->metaObject()->className()), focus->window()->objectName());
    if (QWidget *active = QApplication::activeWindow(); active && !active->isVisible())
        return QStringLiteral("the active window %1 is closed").arg(active->objectName());
    return {};
}

// The settings a preferences record holds, compared bit for bit.
struct PreferenceValues
{
    bool usingRPNMode;
    bool speakResults;
    bool speakEverythingElse;
    bool windowAlphaUsed;
    float windowAlpha;

    static PreferenceValues of(const Preferences &p)
    {
        return { p.usingRPNMode, p.speakResults, p.speakEverythingElse, p.windowAlphaUsed, p.windowAlpha };
    }
    bool operator==(const PreferenceValues &other) const
    {
        return usingRPNMode == other.usingRPNMode && speakResults == other.speakResults
            && speakEverythingElse == other.speakEverythingElse && windowAlphaUsed == other.windowAlphaUsed
            && std::bit_cast<std::uint32_t>(windowAlpha) == std::bit_cast<std::uint32_t>(other.windowAlpha);
    }
};

// The file read back gives the preferences in memory.
inline QString preferencesFileMatches(const QString &path, const Preferences &inMemory)
{
    if (!QFileInfo::exists(path))
        return QStringLiteral("no preferences file was written at quit");
    if (!(PreferenceValues::of(Preferences(path)) == PreferenceValues::of(inMemory)))
        return QStringLiteral("the preferences file read back differs from the preferences in memory");
    return {};
}

} // namespace MonkeyInvariants
