// SPDX-License-Identifier: GPL-3.0-or-later
// How the randomized test of the windows (tst_monkey) finds the windows a
// user sees and sends a user's keys and clicks to them.
#pragma once

#include "app/winpreferences.h"
#include "help/sharedwindow.h"
#include "monkeyinvariants.h"
#include "window/winnormalcalculator.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

namespace MonkeyInput {

// The windows a user sees: every visible top-level window, in the order
// they were first seen (the application keeps them in no fixed order), so
// that a seed replays its run.
inline QList<QWidget *> visibleWindows()
{
    static qint64 windowsSeen = 0;
    QList<QWidget *> shown;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isWindow() && !qobject_cast<QMenu *>(window)
            && window->windowType() != Qt::ToolTip && window->windowType() != Qt::Popup)
            shown.append(window);
    const auto stableName = [](const QWidget *window) {
        const auto *calculator = qobject_cast<const winNormalCalculator *>(window);
        return std::tuple(QString::fromUtf8(window->metaObject()->className()), window->objectName(),
            calculator ? calculator->calcID : -1);
    };
    std::sort(shown.begin(), shown.end(),
        [&](const QWidget *a, const QWidget *b) { return stableName(a) < stableName(b); });
    for (QWidget *window : shown)
        if (!window->property("monkeySeen").isValid())
            window->setProperty("monkeySeen", ++windowsSeen);
    std::stable_sort(shown.begin(), shown.end(), [](const QWidget *a, const QWidget *b) {
        return a->property("monkeySeen").toLongLong() < b->property("monkeySeen").toLongLong();
    });
    return shown;
}

// A window that keeps the application running: a calculator, help, about
// or the preferences.
inline bool isMainWindow(const QWidget *window)
{
    return qobject_cast<const winNormalCalculator *>(window) || qobject_cast<const SharedWindow *>(window)
        || qobject_cast<const winPreferences *>(window);
}

// The window as a failure report names it.
inline QString describe(const QWidget *window)
{
    if (auto *calculator = qobject_cast<const winNormalCalculator *>(window))
        return MonkeyInvariants::nameOf(*calculator);
    return window->objectName().isEmpty() ? QString::fromUtf8(window->metaObject()->className())
                                          : window->objectName();
}

// One key as the window system sends it: the modifiers go down, the key
// goes down and up, the modifiers come up. Each event goes out only while the
// window still exists (the key itself may close it, and other events arrive
// meanwhile), which QTest's own key clicks do not check for the modifiers.
inline void clickKey(QWindow *window, Qt::Key key, const QString &text, Qt::KeyboardModifiers modifiers)
{
    const QPointer<QWindow> alive(window);
    const std::pair<Qt::KeyboardModifier, Qt::Key> modifierKeys[]
        = { { Qt::ShiftModifier, Qt::Key_Shift }, { Qt::ControlModifier, Qt::Key_Control },
              { Qt::AltModifier, Qt::Key_Alt }, { Qt::MetaModifier, Qt::Key_Meta } };
    Qt::KeyboardModifiers down = modifiers & Qt::KeypadModifier;
    for (const auto &[modifier, modifierKey] : modifierKeys)
        if ((modifiers & modifier) && alive) {
            QTest::simulateEvent(window, true, modifierKey, down, QString(), false);
            down |= modifier;
        }
    if (alive)
        QTest::simulateEvent(window, true, key, modifiers, text, false);
    if (alive)
        QTest::simulateEvent(window, false, key, modifiers, text, false);
    for (auto it = std::rbegin(modifierKeys); it != std::rend(modifierKeys); ++it)
        if ((modifiers & it->first) && alive) {
            QTest::simulateEvent(window, false, it->second, down, QString(), false);
            down &= ~it->first;
        }
}

// A click, or a double click (a click, then the second press), at pos of
// widget; each press and release only while the widget still exists.
inline void clickWidget(QWidget *widget, QPoint pos, bool twice = false)
{
    const QPointer<QWidget> alive(widget);
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    if (alive)
        QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
    if (twice && alive)
        QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
    if (twice && alive)
        QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

} // namespace MonkeyInput
