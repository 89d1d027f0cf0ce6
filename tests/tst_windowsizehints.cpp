// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator window's size limits as the X window system sees them. Run
// on a private X server (xvfb-run): the size hints that the window sets on
// its X window, read back with xprop as a window manager reads them, must
// carry the maximum size, the content's maximum plus the menu bar.
#include "app/menu.h"
#include "app/preferences.h"
#include "conversion/unittables.h"
#include "tools/recordingspeaker.h"
#include "window/windowlayout.h"
#include "window/winnormalcalculator.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// A size that xprop reports in the window's WM_NORMAL_HINTS, for example
// "program specified maximum size: 816 by 32022".
std::optional<QSize> sizeHint(WId window, const QString &which)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
        { QStringLiteral("-id"), QString::number(window), QStringLiteral("WM_NORMAL_HINTS") });
    if (!xprop.waitForFinished(30000) || xprop.exitCode() != 0)
        return std::nullopt;
    const QRegularExpression pattern(
        QStringLiteral("program specified %1 size: (\\d+) by (\\d+)").arg(which));
    const QRegularExpressionMatch match
        = pattern.match(QString::fromLocal8Bit(xprop.readAllStandardOutput()));
    if (!match.hasMatch())
        return std::nullopt;
    return QSize(match.captured(1).toInt(), match.captured(2).toInt());
}

} // namespace

class TestWindowSizeHints : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    void theWindowSystemKnowsTheMaximumSize()
    {
        QTemporaryDir dir;
        Preferences preferences(dir.filePath(QStringLiteral("Zorvane Preferences")));
        RecordingSpeaker speaker;
        UnitTables unitTables;
        Menu menu;
        winNormalCalculator window(preferences, speaker, unitTables, menu.CreateMenuBar());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QWidget *keypadKey = window.findChild<QWidget *>(QStringLiteral("bevAdd"));
        QVERIFY(keypadKey);
        const auto keypadMargin
            = [&] { return window.width() - keypadKey->mapTo(&window, QPoint(keypadKey->width(), 0)).x(); };
        const int designedMargin = keypadMargin();

        const int menuBarHeight = window.menuBar()->height();
        QVERIFY(menuBarHeight > 0);
        const QSize maximum = WindowLayout::MaximumSize + QSize(0, menuBarHeight);
        QCOMPARE(window.maximumSize(), maximum);
        QTRY_COMPARE(sizeHint(window.winId(), QStringLiteral("maximum")), std::optional<QSize>(maximum));
        QCOMPARE(sizeHint(window.winId(), QStringLiteral("minimum")),
            std::optional<QSize>(WindowLayout::DesignedSize + QSize(0, menuBarHeight)));

        // Asked to grow beyond, the window stops at its maximum: the content
        // fills it, with no empty band beside the keypad.
        window.resize(1000, 600);
        QTRY_COMPARE(window.width(), maximum.width());
        QCOMPARE(window.centralWidget()->width(), WindowLayout::MaximumSize.width());
        QCOMPARE(keypadMargin(), designedMargin);
    }
};

QTEST_MAIN(TestWindowSizeHints)
#include "tst_windowsizehints.moc"
