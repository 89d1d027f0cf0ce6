// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app.h"
#include "app/winpreferences.h"
#include "engine/calculatorengine.h"
#include "help/winabout.h"
#include "help/winhelp.h"
#include "tests/appfixture.h"
#include "tools/recordingspeaker.h"
#include "window/winnormalcalculator.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Collects only the calculator windows that are visible, so a calculator that was closed but not
// yet deleted does not count. qobject_cast gives null for every other kind of top-level widget,
// which skips help, about and plain windows.
QList<winNormalCalculator *> openCalculators()
{
    QList<winNormalCalculator *> open;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (auto *calculator = qobject_cast<winNormalCalculator *>(window);
            calculator && calculator->isVisible())
            open.append(calculator);
    return open;
}

} // namespace

// Each test gets a fresh app from init and closes it in cleanup. The preferences file lives in a
// temporary folder that belongs to that one test, so a test can tell from the file alone whether
// quitting wrote it.
class TestApp : public QObject, protected AppFixture
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    // This is the path the app is opened with in init. It reads dir, so it is valid only between
    // init and cleanup.
    QString preferencesPath() const { return dir->filePath(QStringLiteral("Zorvane Preferences")); }

    QByteArray preferencesFile() const
    {
        QFile file(preferencesPath());
        // A missing file gives an empty array, so a byte comparison fails cleanly rather than
        // reading nothing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Looks an action up by its object name. Callers use the result without a null check, so the
    // name must match an existing item.
    QAction *item(const char *name) { return app->menu().Item(QString::fromUtf8(name)); }

    // Menu enabling follows the active window, so the helper waits until the window system reports
    // the window active before it recomputes the items.
    void activate(QWidget *window)
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Enabling is recomputed here by hand, so enabledItems and isEnabled read the state for
        // this window without waiting for an activation event.
        app->EnableMenuItems();
    }

    // The items enabled now, by name.
    QStringList enabledItems()
    {
        // The list keeps the order of app->menu().Items(), so a comparison against a fixed list
        // checks that order as well as the enabling.
        QStringList enabled;
        for (QAction *action : app->menu().Items())
            if (action->isEnabled())
                enabled.append(action->objectName());
        return enabled;
    }

private Q_SLOTS:
    void init()
    {
        // The folder has to exist before openApp, because preferencesPath is built from it.
        dir = std::make_unique<QTemporaryDir>();
        openApp(preferencesPath(), std::make_unique<RecordingSpeaker>());
    }

    void cleanup()
    {
        // The app is closed while its folder still exists. Resetting dir first would remove the
        // folder that any write during closing goes to.
        closeApp();
        dir.reset();
    }

    void startsWithTheFirstWindow()
    {
        QCOMPARE(app->normalCalcArray.size(), 1);
        // Slot 0 of normalCalcArray stays null even though the first calculator is open with
        // calcID 0. That window is reached through SharedInstance and not through the list.
        QVERIFY(app->normalCalcArray[0].isNull());
        winNormalCalculator *first = winNormalCalculator::SharedInstance();
        QCOMPARE(first->calcID, 0);
        QCOMPARE(openCalculators(), QList<winNormalCalculator *> { first });
        QCOMPARE(first->windowTitle(), QStringLiteral("Zorvane"));
        QVERIFY(QGuiApplication::applicationDisplayName() == QCoreApplication::applicationName());
        // The 360 x 370 content area lies below the menu bar.
        QVERIFY(first->menuBar()->isVisible());
        QCOMPARE(first->centralWidget()->size(), QSize(360, 370));
        QCOMPARE(first->centralWidget()->y(), first->menuBar()->height());
        // The preferences are written only on quit, so the file must be absent at start.
        QVERIFY(!QFile::exists(preferencesPath())); // nothing is written before quit
        // The unit tables are loaded: each holds units behind its empty entry.
        for (const UnitClassInfo &unitClass : UnitClasses()) {
            const UnitList &units = app->unitTables().ConversionList(unitClass.unitClass);
            QVERIFY(!units.first().has_value());
            QVERIFY2(units.size() > 1, unitClass.listName.data());
        }
    }

    // Reads the direct child menus of the first calculator's menu bar. Each separator is recorded
    // as "-", so the test checks where the separators sit as well as the item texts.
    void theMenuBarHoldsEveryItem()
    {
        const QList<QMenu *> menus = winNormalCalculator::SharedInstance()->menuBar()->findChildren<QMenu *>(
            QString(), Qt::FindDirectChildrenOnly);
        QStringList titles;
        QStringList texts;
        for (const QMenu *menu : menus) {
            titles.append(menu->title());
            for (const QAction *action : menu->actions())
                texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        QCOMPARE(titles, (QStringList { "File", "Edit", "Help" }));
        QCOMPARE(texts,
            (QStringList { "New Calculator", "Close Calculator", "Preferences", "Quit", "Undo", "-", "Cut",
                "Copy", "Paste", "Clear", "Show Zorvane help", "-", "About Zorvane..." }));
    }

    // Each row gives an item, a shortcut it must carry, and whether that shortcut fires while the
    // first calculator is active. Undo is disabled there, so its shortcut fires nothing. Help has
    // two rows, one for Ctrl+? and one for F1.
    void theItemsAnswerTheirShortcuts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("new") << "FileNewCalculator" << QKeySequence(Qt::CTRL | Qt::Key_N) << true;
        QTest::newRow("close") << "FileCloseCalculator" << QKeySequence(Qt::CTRL | Qt::Key_W) << true;
        QTest::newRow("preferences") << "FilePreferences" << QKeySequence(Qt::CTRL | Qt::Key_Comma) << true;
        QTest::newRow("quit") << "FileQuit" << QKeySequence(Qt::CTRL | Qt::Key_Q) << true;
        QTest::newRow("undo") << "EditUndo" << QKeySequence(Qt::CTRL | Qt::Key_Z) << false;
        QTest::newRow("cut") << "EditCut" << QKeySequence(Qt::CTRL | Qt::Key_X) << true;
        QTest::newRow("copy") << "EditCopy" << QKeySequence(Qt::CTRL | Qt::Key_C) << true;
        QTest::newRow("paste") << "EditPaste" << QKeySequence(Qt::CTRL | Qt::Key_V) << true;
        QTest::newRow("help") << "HelpShowZorvanehelp" << QKeySequence(Qt::CTRL | Qt::Key_Question) << true;
        QTest::newRow("help key") << "HelpShowZorvanehelp" << QKeySequence(Qt::Key_F1) << true;
    }

    void theItemsAnswerTheirShortcuts()
    {
        QFETCH(QString, name);
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, enabled);
        QAction *action = app->menu().Item(name);
        // The shortcut only has to be among the action's shortcuts, not its first one. This is how
        // one item can answer both Ctrl+? and F1.
        QVERIFY2(action->shortcuts().contains(shortcut), qPrintable(shortcut.toString()));
        winNormalCalculator *calculator = winNormalCalculator::SharedInstance();
        activate(calculator);
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keySequence(calculator, shortcut);
        // A disabled action does not trigger, so the spy counts 1 for enabled rows and 0 for Undo.
        QCOMPARE(triggered.size(), enabled ? 1 : 0);
    }

    void menuEnablingFollowsTheFrontmostWindow()
    {
        // These are the items left enabled when the active window is none that the app manages.
        // Every other check here adds items to this set.
        const QStringList always { "FileNewCalculator", "FilePreferences", "FileQuit", "HelpShowZorvanehelp",
            "AppleAboutZorvane" };
        activate(winNormalCalculator::SharedInstance());
        // With a calculator in front, Close and the four edit items are added to the set, and Undo
        // stays off.
        QCOMPARE(enabledItems(),
            (QStringList { "FileNewCalculator", "FileCloseCalculator", "FilePreferences", "FileQuit",
                "EditCut", "EditCopy", "EditPaste", "EditClear", "HelpShowZorvanehelp",
                "AppleAboutZorvane" }));
        // The help window can be closed from the menu, but it gets none of the edit items.
        activate(winHelp::SharedInstance());
        QCOMPARE(enabledItems(),
            (QStringList { "FileNewCalculator", "FileCloseCalculator", "FilePreferences", "FileQuit",
                "HelpShowZorvanehelp", "AppleAboutZorvane" }));
        activate(winAbout::SharedInstance());
        QVERIFY(item("FileCloseCalculator")->isEnabled());
        QVERIFY(!item("EditCopy")->isEnabled());
        // Any other window (a dialog, for example) can be closed by its own
        // means only.
        QWidget other;
        activate(&other);
        // A plain widget gets only the items that are always on, so Close Calculator is off too.
        QCOMPARE(enabledItems(), always);
    }

    void closeCalculatorClosesTheFrontmostWindow()
    {
        activate(winHelp::SharedInstance());
        item("FileCloseCalculator")->trigger();
        // Closing can finish later in the event loop, so the test retries until OpenInstance no
        // longer finds a help window. The calculator behind it must stay open.
        QTRY_VERIFY(!winHelp::OpenInstance<winHelp>());
        QVERIFY(winNormalCalculator::SharedInstance()->isVisible());
    }

    // Each New Calculator appends one slot, and a window's index equals its calcID. Closing a
    // window nulls its slot and does not reuse it: after 1 → 2 → 3 slots, closing slot 1 and
    // adding again gives slot 3 with calcID 3. The second window stays in slot 2.
    void newCalculatorNumbersItsWindows()
    {
        item("FileNewCalculator")->trigger();
        item("FileNewCalculator")->trigger();
        QCOMPARE(app->normalCalcArray.size(), 3);
        winNormalCalculator *first = app->normalCalcArray[1];
        winNormalCalculator *second = app->normalCalcArray[2];
        QCOMPARE(first->calcID, 1);
        QCOMPARE(second->calcID, 2);
        QVERIFY(first->isVisible() && second->isVisible());

        activate(first);
        item("FileCloseCalculator")->trigger();
        QVERIFY(app->normalCalcArray[1].isNull());
        QVERIFY(!first || !first->isVisible());
        item("FileNewCalculator")->trigger();
        QCOMPARE(app->normalCalcArray.size(), 4);
        QCOMPARE(app->normalCalcArray[3]->calcID, 3);
        QVERIFY(app->normalCalcArray[1].isNull());
        QCOMPARE(app->normalCalcArray[2], QPointer(second));
    }

    void closingTheFirstWindowLeavesTheListAlone()
    {
        // Closing the first window neither shrinks nor renumbers the list: slot 0 stays null and
        // the new calculator keeps slot 1 with calcID 1.
        item("FileNewCalculator")->trigger();
        activate(winNormalCalculator::SharedInstance());
        item("FileCloseCalculator")->trigger();
        QCOMPARE(app->normalCalcArray.size(), 2);
        QVERIFY(app->normalCalcArray[0].isNull());
        QCOMPARE(app->normalCalcArray[1]->calcID, 1);
        // The zero wait lets any quit that was deferred to the event loop run before the test
        // checks that no file was written.
        QTest::qWait(0);
        QVERIFY(!QFile::exists(preferencesPath())); // a calculator is still open
    }

    // The edit items act on whichever calculator is active. 77 is typed and copied in the second
    // window, then pasted into the first.
    void editItemsGoToTheFrontmostCalculator()
    {
        item("FileNewCalculator")->trigger();
        winNormalCalculator *second = app->normalCalcArray[1];
        activate(second);
        QTest::keyClicks(second, QStringLiteral("77"));
        item("EditCopy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("77"));
        activate(winNormalCalculator::SharedInstance());
        item("EditPaste")->trigger();
        QCOMPARE(winNormalCalculator::SharedInstance()->engine().State().CurrentNumber, 77.0);
        // A shortcut reaches the item without reaching the calculator's keys.
        QTest::keyClick(winNormalCalculator::SharedInstance(), Qt::Key_X, Qt::ControlModifier);
        // Ctrl+X ran Cut on the first calculator, which leaves 0 as its current number rather than
        // typing an X.
        QCOMPARE(winNormalCalculator::SharedInstance()->engine().State().CurrentNumber, 0.0);
    }

    // Quit must write the preferences, with the RPN setting changed, byte for byte as below.
    // Afterwards no calculator is visible. The file is then removed and Close is called again; the
    // file must not come back, so it is written exactly once.
    void quittingWritesThePreferencesOnce()
    {
        app->thePreferences().usingRPNMode = true;
        item("FileQuit")->trigger();
        QCOMPARE(preferencesFile(),
            QByteArray::fromHex("00000002010000"
                                "3F800000"
                                "00"));
        QVERIFY(openCalculators().isEmpty());
        QVERIFY(QFile::remove(preferencesPath()));
        app->Close();
        // Gives any write that was deferred to the event loop the chance to happen before the
        // check.
        QTest::qWait(0);
        QVERIFY(!QFile::exists(preferencesPath()));
    }

    void closingTheLastWindowQuits()
    {
        activate(winHelp::SharedInstance());
        // Closing the first calculator while the help window is open does not quit. Only closing
        // that last window writes the file.
        winNormalCalculator::SharedInstance()->close();
        QTest::qWait(0);
        QVERIFY(!QFile::exists(preferencesPath())); // the help window is still open
        winHelp::OpenInstance<winHelp>()->close();
        // The file is written after the close is handled, so QTRY polls until it appears with the
        // 12 bytes that quitting writes.
        QTRY_COMPARE(preferencesFile().size(), 12);
    }

    // Turning transparency on in the preferences window and setting the slider to 30 must leave
    // every calculator at opacity 0.7, while the preferences window itself stays opaque.
    // Triggering the item again must bring the same window forward, and Close Calculator must
    // close it.
    void thePreferencesWindowSetsEveryCalculatorsTransparency()
    {
        item("FileNewCalculator")->trigger();
        item("FilePreferences")->trigger();
        // The item gives no pointer back, so the window is found among the top-level widgets; the
        // last match wins.
        winPreferences *preferencesWindow = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<winPreferences *>(window))
                preferencesWindow = found;
        QVERIFY(preferencesWindow && preferencesWindow->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(preferencesWindow));
        QTest::mouseClick(
            preferencesWindow->findChild<QRadioButton *>(QStringLiteral("radWindowTransparencyOn")),
            Qt::LeftButton);
        preferencesWindow->findChild<QSlider *>(QStringLiteral("sliWindowTransparency"))->setValue(30);
        // The window system keeps opacity in steps of 1/255.
        QVERIFY(qAbs(winNormalCalculator::SharedInstance()->windowOpacity() - 0.7) < 0.005);
        QVERIFY(qAbs(app->normalCalcArray[1]->windowOpacity() - 0.7) < 0.005);
        QCOMPARE(preferencesWindow->windowOpacity(), 1.0);
        // Asking again brings the same window forward.
        activate(winNormalCalculator::SharedInstance());
        item("FilePreferences")->trigger();
        QVERIFY(QTest::qWaitForWindowActive(preferencesWindow));
        // Close Calculator closes it.
        app->EnableMenuItems();
        QVERIFY(item("FileCloseCalculator")->isEnabled());
        QVERIFY(!item("EditCopy")->isEnabled());
        // QPointer turns null once the window is deleted, so QTRY waits for deletion and not only
        // for hiding.
        const QPointer<winPreferences> closing = preferencesWindow;
        item("FileCloseCalculator")->trigger();
        QTRY_VERIFY(!closing);
        QVERIFY(winNormalCalculator::SharedInstance()->isVisible());
    }

    void transparencyReachesEveryCalculatorWindow()
    {
        item("FileNewCalculator")->trigger();
        winHelp *help = winHelp::SharedInstance();
        help->show();
        // setAllWindowAlpha applies windowAlpha only while windowAlphaUsed is set, and it changes
        // calculator windows only. Help stays at 1.0, and clearing the flag brings calculators
        // back to 1.0.
        app->thePreferences().windowAlphaUsed = true;
        app->thePreferences().windowAlpha = 0.25f;
        app->setAllWindowAlpha();
        // The window system keeps opacity in steps of 1/255.
        QVERIFY(qAbs(winNormalCalculator::SharedInstance()->windowOpacity() - 0.25) < 0.005);
        QVERIFY(qAbs(app->normalCalcArray[1]->windowOpacity() - 0.25) < 0.005);
        QCOMPARE(help->windowOpacity(), 1.0);
        app->thePreferences().windowAlphaUsed = false;
        app->setAllWindowAlpha();
        QCOMPARE(app->normalCalcArray[1]->windowOpacity(), 1.0);
    }
};

// QTEST_MAIN creates a QApplication, which these tests need because they show real windows.
QTEST_MAIN(TestApp)
#include "tst_app.moc"
