// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/dlgconstants.h"
#include "conversion/dlgconvert.h"
#include "engine/calculatorengine.h"
#include "engine/codecreation.h"
#include "tests/calculatorwindowfixture.h"
#include "window/contactwebsite.h"
#include "window/displaycanvas.h"
#include "window/pagepanel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

// Drives the calculator's main window with Qt Test the way a user would, and checks what that
// input does. The inherited fixture holds the window and the preferences. It also offers the
// lookups used throughout: control by object name, state for the window's engine state, newWindow,
// and pressedModeButtons. The init slot runs before each case and makes fresh preferences and a
// fresh window, then waits until the window is shown; cleanup destroys both afterwards. Each case
// clicks keys by object name, types at the window, or calls its edit actions, then reads the
// result back from the engine state, the display's accessible value or picture, the history and
// source texts, and widget geometry. Cases that end in _data supply rows that the case of the same
// name fetches with QFETCH.
class TestWindow : public QObject, protected CalculatorWindowFixture
{
    Q_OBJECT

    void click(const char *name, winNormalCalculator *in = nullptr)
    {
        QAbstractButton *button = control<QAbstractButton>(name, in);
        // A mouse click on a disabled button does nothing, so a disabled key is reported by name
        // instead of silently missing. QVERIFY2 only returns from this helper, so the calling case
        // records the failure and goes on.
        QVERIFY2(button->isEnabled(), name);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Clicks the named keys in order, all in the fixture's window, because no window is passed on
    // to click.
    void clickKeys(const QStringList &names)
    {
        for (const QString &name : names)
            click(name.toUtf8().constData());
    }

private Q_SLOTS:
    void init()
    {
        // The preferences are made before the window, since a new window takes its entry mode and
        // transparency from them (see opensInTheStoredEntryModeAndTransparency).
        makePreferences();
        window = newWindow();
        // Key and mouse events are only sent once the window is really on screen; without this
        // wait, early clicks could be lost.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup()
    {
        // The window is destroyed first, while the preferences it was made with still exist.
        window.reset();
        preferences.reset();
    }

    void opensAsDesigned()
    {
        QCOMPARE(window->windowTitle(), QStringLiteral("Zorvane"));
        // The content opens at its minimum size of 360 by 370, which leaves room to grow up to 816
        // wide.
        QCOMPARE(window->centralWidget()->size(), QSize(360, 370));
        QCOMPARE(window->centralWidget()->minimumSize(), QSize(360, 370));
        QCOMPARE(window->centralWidget()->maximumSize(), QSize(816, 32000));
        QCOMPARE(control<PagePanel>("panMode")->currentPage(), 0);
        QCOMPARE(control<PagePanel>("panDisplay")->currentPage(), 0);
        // At first no mode button is pressed, although page 0 (the trig keys) is shown.
        QVERIFY(pressedModeButtons().isEmpty());
        // These controls are hidden in their own right, so they stay hidden on every page.
        for (const char *name : { "bevModeDebug", "bevModeComplexNumbers", "bevModeMatriciesAndVectors",
                 "bevPercent", "bevImaginary" })
            QVERIFY2(control(name)->isHidden(), name);
        for (const char *name : { "bevModeTrig", "bevHelp", "bevAdd", "bevSin", "popTrigMode", "cnvDisplay" })
            QVERIFY2(control(name)->isVisible(), name);
        // A new window opens in infix entry: Enter is off and Calculate is on.
        QVERIFY(!control("bevEnter")->isEnabled());
        QVERIFY(control("bevCalculate")->isEnabled());
        // The decimal key's caption follows the locale's separator instead of a fixed point.
        QCOMPARE(control<QAbstractButton>("bevDecimal")->text(), LocalDecimalSeparator());
        QCOMPARE(control<QComboBox>("popDisplayBase")->currentText(), QStringLiteral("10 (Denary, normal)"));
        QCOMPARE(control<QComboBox>("popTrigMode")->count(), 10);
        QCOMPARE(control<QComboBox>("popTrigMode")->currentText(), QStringLiteral("Radians"));
        QComboBox *memories = control<QComboBox>("popMemoryList");
        // There are 26 memory registers, labelled A to Z with their values, and all of them start
        // at 0.
        QCOMPARE(memories->count(), 26);
        QCOMPARE(memories->currentIndex(), 0);
        QCOMPARE(memories->itemText(0), QStringLiteral("A (0)"));
        QCOMPARE(memories->itemText(25), QStringLiteral("Z (0)"));
        QVERIFY(control<QRadioButton>("radRPNInactive")->isChecked());
        QVERIFY(!control<QRadioButton>("radRPNActive")->isChecked());
        // An empty RPN stack shows one italic row as a placeholder instead of an empty list.
        QTreeWidget *stack = control<QTreeWidget>("lsbRPNStack");
        QCOMPARE(stack->headerItem()->text(0), QStringLiteral("RPN Stack:"));
        QCOMPARE(stack->topLevelItemCount(), 1);
        QCOMPARE(stack->topLevelItem(0)->text(0), QStringLiteral("The RPN stack is empty"));
        QVERIFY(stack->topLevelItem(0)->font(0).italic());
        QCOMPARE(control("bevAdd")->toolTip(),
            QStringLiteral("Use this to add the current number to the next one you enter"));
        QCOMPARE(control("bevModeRPN")->toolTip(), QStringLiteral("Reverse Polish Notation mode"));
        // Help is the one key here checked to have no tool tip.
        QVERIFY(control("bevHelp")->toolTip().isEmpty());
    }

    void opensInTheStoredEntryModeAndTransparency()
    {
        // These changes come after init made the fixture's window, so only rpnWindow is opened
        // with them.
        preferences->usingRPNMode = true;
        preferences->windowAlphaUsed = true;
        preferences->windowAlpha = 0.5f;
        const auto rpnWindow = newWindow();
        // A window that opens in RPN entry has Enter on, and Calculate and both brackets off.
        QVERIFY(control<QRadioButton>("radRPNActive", rpnWindow.get())->isChecked());
        QVERIFY(!control<QRadioButton>("radRPNInactive", rpnWindow.get())->isChecked());
        QVERIFY(control("bevEnter", rpnWindow.get())->isEnabled());
        for (const char *name : { "bevCalculate", "bevOpenBracket", "bevCloseBracket" })
            QVERIFY2(!control(name, rpnWindow.get())->isEnabled(), name);
        // The window system keeps opacity in steps of 1/255.
        QVERIFY(qAbs(rpnWindow->windowOpacity() - 0.5) < 0.005);
        QCOMPARE(window->windowOpacity(), 1.0); // opened before the change
    }

    void everyKeyHasASpokenName()
    {
        // findChildren also returns hidden buttons, so even keys on pages not shown need a name
        // that a screen reader can speak.
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
            QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(button->objectName()));
        // The spoken name is a word, not the caption: the add key says "Plus", not "+".
        QCOMPARE(control("bevAdd")->accessibleName(), QStringLiteral("Plus"));
        QCOMPARE(control("bevSqrt")->accessibleName(), QStringLiteral("Square root of"));
        QCOMPARE(control("bevSin")->accessibleName(), QStringLiteral("Sine"));
        QCOMPARE(control("bevNumberKey7")->accessibleName(), QStringLiteral("7"));
    }

    void keysTakeNoFocus()
    {
        // Apart from the two text fields and their children (such as a viewport and scroll bars),
        // no widget may take focus by Tab; otherwise a key would steal keyboard input from the
        // calculator.
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            // The list of an open popup menu lies in a window of its own.
            if (widget->window() != window.get())
                continue;
            if (widget == control("txtHistory") || widget == control("txtSource")
                || widget->parent() == control("txtHistory") || widget->parent() == control("txtSource"))
                continue;
            QVERIFY2(!(widget->focusPolicy() & Qt::TabFocus), qPrintable(widget->objectName()));
        }
        // Clicking keys, including the memory page button and the memory store key, must leave the
        // window with no focus widget.
        clickKeys({ "bevNumberKey1", "bevModeMem", "bevMemSet" });
        QVERIFY(!window->focusWidget());
    }

    void calculationByMouse()
    {
        // 12 + 34 gives 46, and the click on Calculate leaves the flag that says the last command
        // was a calculation.
        clickKeys(
            { "bevNumberKey1", "bevNumberKey2", "bevAdd", "bevNumberKey3", "bevNumberKey4", "bevCalculate" });
        QCOMPARE(state().CurrentNumber, 46.0);
        QVERIFY(state().lastCommandWasToCalculate);
        // The history log holds the evaluated text and the result.
        QCOMPARE(control<QPlainTextEdit>("txtHistory")->toPlainText(), QStringLiteral("12+34\n= 46\n\n"));
        click("bevModeHistory");
        // Clearing the history empties the log entirely, with no blank lines left behind.
        click("bevClearHistory");
        QCOMPARE(control<QPlainTextEdit>("txtHistory")->toPlainText(), QString());
    }

    void numberKeysPassTheirCaption()
    {
        // A number key enters its caption, not a digit fixed by its name: the key named 7,
        // relabelled "3", enters "3".
        control<QAbstractButton>("bevNumberKey7")->setText(QStringLiteral("3"));
        click("bevNumberKey7");
        QCOMPARE(state().EnteredNumberAsString, QStringLiteral("3"));
    }

    // Calculations one after another in one window, each right after the
    // result of the one before, clicked with the mouse at the keys' centres
    // and read back from the display.
    void calculationsAfterAResultByMouse()
    {
        // Captions in this table map to key names; any other caption is a digit, so "4" becomes
        // bevNumberKey4.
        static const QHash<QString, const char *> keys { { "+", "bevAdd" }, { "-", "bevSubtract" },
            { "*", "bevMultiply" }, { "=", "bevCalculate" }, { "(", "bevOpenBracket" },
            { ")", "bevCloseBracket" }, { "Clear", "bevClear" } };
        // The display is read through its accessible Value, the text a screen reader would read
        // out.
        QAccessibleInterface *display = QAccessible::queryAccessibleInterface(control("cnvDisplay"));
        QVERIFY(display);
        const auto clickCaptions = [&](const QString &captions) {
            for (const QString &caption : captions.split(QLatin1Char(' '))) {
                const QByteArray name = keys.contains(caption)
                    ? QByteArray(keys.value(caption))
                    : QByteArray("bevNumberKey") + caption.toLatin1();
                QAbstractButton *button = control<QAbstractButton>(QString::fromLatin1(name));
                // Each key is clicked at its centre, where a user would click.
                QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            }
        };
        // After 2+3= gives 5, the opening bracket starts a new calculation, so (1+2)*3 gives 9
        // instead of building on the 5.
        clickCaptions(QStringLiteral("2 + 3 = ( 1 + 2 ) * 3 ="));
        QCOMPARE(display->text(QAccessible::Value), QStringLiteral("9"));
        // Clear comes between the result and the bracket, and (4-1)*3 gives 9 again.
        clickCaptions(QStringLiteral("2 + 3 = Clear ( 4 - 1 ) * 3 ="));
        QCOMPARE(display->text(QAccessible::Value), QStringLiteral("9"));
        const QString clickedHistory = control<QPlainTextEdit>("txtHistory")->toPlainText();

        // The same keys typed into a second window give the same history.
        window = newWindow();
        // Assigning to window replaces the first window, and the second window is awaited just as
        // init awaits the first.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::keyClicks(window.get(), QStringLiteral("2+3=(1+2)*3="));
        // On the keyboard, "C" stands for the Clear key.
        QTest::keyClicks(window.get(), QStringLiteral("2+3=C(4-1)*3="));
        QCOMPARE(state().CurrentNumber, 9.0);
        // The history text matches the clicked one, so mouse and keyboard input made the same
        // calculations.
        QCOMPARE(control<QPlainTextEdit>("txtHistory")->toPlainText(), clickedHistory);
    }

    void backspaceTakesBackTypedCharacters()
    {
        QAccessibleInterface *display = QAccessible::queryAccessibleInterface(control("cnvDisplay"));
        QVERIFY(display);
        // Typing 123 and two backspaces leaves "1" in both the display and the source text.
        QTest::keyClicks(window.get(), QStringLiteral("123"));
        QTest::keyClick(window.get(), Qt::Key_Backspace);
        QTest::keyClick(window.get(), Qt::Key_Backspace);
        QCOMPARE(display->text(QAccessible::Value), QStringLiteral("1"));
        QCOMPARE(control<QPlainTextEdit>("txtSource")->toPlainText(), QStringLiteral("1"));
        // 1+5 gives 6, so the erased digits are gone from the expression and not only from the
        // display.
        QTest::keyClicks(window.get(), QStringLiteral("+5="));
        QCOMPARE(display->text(QAccessible::Value), QStringLiteral("6"));
        // With nothing typed it does nothing.
        QTest::keyClick(window.get(), Qt::Key_Backspace);
        // Right after a result, Backspace leaves the 6 in place, and the next line calculates on
        // with it: 6*2 gives 12.
        QCOMPARE(display->text(QAccessible::Value), QStringLiteral("6"));
        QTest::keyClicks(window.get(), QStringLiteral("*2="));
        QCOMPARE(state().CurrentNumber, 12.0);
    }

    void calculationByKeyboard()
    {
        QTest::keyClicks(window.get(), QStringLiteral("123+456"));
        // Before "=", the source field shows the expression just as it was typed.
        QCOMPARE(control<QPlainTextEdit>("txtSource")->toPlainText(), QStringLiteral("123+456"));
        QTest::keyClick(window.get(), '=');
        QCOMPARE(state().CurrentNumber, 579.0);
        // After "=", the source field shows the engine's own code string for the calculation.
        QCOMPARE(control<QPlainTextEdit>("txtSource")->toPlainText(), state().currentCodeString);
        // Return after "=" calculates again, as a second "=" does.
        QTest::keyClick(window.get(), Qt::Key_Return);
        QCOMPARE(state().CurrentNumber, 579.0);
        // A digit typed after a result starts a new calculation.
        QTest::keyClicks(window.get(), QStringLiteral("7"));
        QCOMPARE(state().currentCodeString, QStringLiteral("7"));
        QCOMPARE(control<QPlainTextEdit>("txtSource")->toPlainText(), QStringLiteral("7"));
        // A minus right after the exponent's "E" is the exponent's sign.
        QTest::keyClicks(window.get(), QStringLiteral("E-3="));
        // 7E-3 is 0.007; QCOMPARE compares doubles fuzzily, so a rounding error in the last bits
        // still passes.
        QCOMPARE(state().CurrentNumber, 0.007);
        // The keypad's Enter calculates as "=" does.
        QTest::keyClicks(window.get(), QStringLiteral("*2"));
        QTest::keyClick(window.get(), Qt::Key_Enter, Qt::KeypadModifier);
        // 0.007 times 2 gives 0.014.
        QCOMPARE(state().CurrentNumber, 0.014);
    }

    void modifiersAndShortcutsDoNotReachTheCalculator()
    {
        // After 2+3= the flag says the last command was a calculation; any key the calculator took
        // would clear it, so the flag shows which keys got through.
        QTest::keyClicks(window.get(), QStringLiteral("2+3="));
        QVERIFY(state().lastCommandWasToCalculate);
        QTest::keyClick(window.get(), Qt::Key_Shift);
        QTest::keyClick(window.get(), Qt::Key_Control);
        // Copy and paste shortcuts are taken by the window, not entered as the letters C and V.
        QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(state().lastCommandWasToCalculate);
        // Tab is a key of the calculator (it does nothing but redraw), and it
        // moves the focus nowhere.
        QTest::keyClick(window.get(), Qt::Key_Tab);
        QVERIFY(state().lastCommandWasToCalculate);
        QVERIFY(!window->focusWidget());
        // Escape clears.
        QTest::keyClicks(window.get(), QStringLiteral("42"));
        // Escape throws away the typed 42 and leaves the code string empty.
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QCOMPARE(state().currentCodeString, QString());
    }

    void aFocusedEditFieldKeepsTheKeys()
    {
        click("bevModeHistory");
        QPlainTextEdit *history = control<QPlainTextEdit>("txtHistory");
        // A click on the history's viewport gives focus to the plain text edit itself.
        QTest::mouseClick(history->viewport(), Qt::LeftButton);
        QCOMPARE(window->focusWidget(), history);
        QTest::keyClicks(history, QStringLiteral("12"));
        // Digits typed into the focused edit go into its text; the calculation stays empty.
        QCOMPARE(state().currentCodeString, QString());
    }

    void aChoiceInAPopupGivesTheKeysBackToTheCalculator_data()
    {
        QTest::addColumn<QString>("popup");
        QTest::addColumn<int>("row");
        QTest::newRow("display base") << "popDisplayBase" << 0;
        // Each row's index lies inside its list: 5 of the 10 angle modes, 3 of the 26 registers.
        QTest::newRow("angle mode") << "popTrigMode" << 5;
        QTest::newRow("memory") << "popMemoryList" << 3;
    }

    void aChoiceInAPopupGivesTheKeysBackToTheCalculator()
    {
        QFETCH(QString, popup);
        QFETCH(int, row);
        click("bevModeHistory");
        QPlainTextEdit *history = control<QPlainTextEdit>("txtHistory");
        QTest::mouseClick(history->viewport(), Qt::LeftButton);
        QCOMPARE(window->focusWidget(), history);
        QComboBox *chooser = control<QComboBox>(popup.toUtf8().constData());
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // signal is emitted by hand next.
        chooser->setCurrentIndex(row);
        Q_EMIT chooser->activated(row); // as a choice by the user does
        // Making a choice takes the focus away from the history edit, so the typed 12 lands in the
        // calculation.
        QVERIFY(!window->focusWidget());
        QTest::keyClicks(window.get(), QStringLiteral("12"));
        QCOMPARE(state().currentCodeString, QStringLiteral("12"));
    }

    void everyPageIsReachedByItsModeButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("shown"); // a control of that page
        // Each row pairs a mode button with the page index it shows and one control from that
        // page.
        QTest::newRow("trig") << "bevModeTrig" << 0 << "bevSin";
        QTest::newRow("memory") << "bevModeMem" << 1 << "popMemoryList";
        QTest::newRow("misc") << "bevModeMisc" << 2 << "bevMod";
        QTest::newRow("matrices") << "bevModeMatriciesAndVectors" << 3 << "StaticText1";
        QTest::newRow("history") << "bevModeHistory" << 5 << "txtHistory";
        QTest::newRow("debug") << "bevModeDebug" << 6 << "txtSource";
        QTest::newRow("rpn") << "bevModeRPN" << 7 << "lsbRPNStack";
        QTest::newRow("complex") << "bevModeComplexNumbers" << 8 << "popComplexDisplayMode";
    }

    void everyPageIsReachedByItsModeButton()
    {
        QFETCH(QString, button);
        QFETCH(int, page);
        QFETCH(QString, shown);
        // Hidden mode buttons cannot be clicked by the mouse: press them in code.
        control<QAbstractButton>(button.toUtf8().constData())->click();
        // Each button shows its own page in the shared page panel, even for buttons that are
        // hidden.
        QCOMPARE(control<PagePanel>("panMode")->currentPage(), page);
        QVERIFY(control(shown.toUtf8().constData())->isVisible());
        // The pages do not show at once: page 0's keys are gone unless it is page 0.
        QCOMPARE(control("bevSin")->isVisible(), page == 0);
        // Controls hidden in their own right stay hidden on their page.
        QVERIFY(control("bevImaginary")->isHidden());
    }

    void modeButtonsPressAndRelease()
    {
        // The mode buttons work as one group: pressing one releases any other.
        click("bevModeTrig");
        QCOMPARE(pressedModeButtons(), QStringList { QStringLiteral("bevModeTrig") });
        click("bevModeMem");
        QCOMPARE(pressedModeButtons(), QStringList { QStringLiteral("bevModeMem") });
        QCOMPARE(control<PagePanel>("panMode")->currentPage(), 1);
        // A pressed button clicked again is released; its page stays.
        click("bevModeMem");
        QVERIFY(pressedModeButtons().isEmpty());
        QCOMPARE(control<PagePanel>("panMode")->currentPage(), 1);
        // Constants presses its button and releases the page's, without
        // changing the page.
        click("bevModeMisc");
        // Constants is pressed on top of the Misc page and releases Misc, while panMode stays on
        // page 2.
        click("bevModeConst");
        QCOMPARE(pressedModeButtons(), QStringList { QStringLiteral("bevModeConst") });
        QCOMPARE(control<PagePanel>("panMode")->currentPage(), 2);
        click("bevModeConst"); // hides the picker again
        click("bevModeHistory");
        // Help leaves the mode buttons as they are.
        click("bevHelp");
        QCOMPARE(pressedModeButtons(), QStringList { QStringLiteral("bevModeHistory") });
        QCOMPARE(control<PagePanel>("panMode")->currentPage(), 5);
        // Visible top-level windows opened by the clicks above are closed, so none is left on
        // screen for later cases.
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *other : windows)
            if (other != window.get() && other->isVisible())
                other->close();
    }

    void theConstantsButtonShowsAndHidesThisWindowsPicker()
    {
        // A second window shows that each window has its own picker, not a shared one.
        const auto other = newWindow();
        click("bevModeConst");
        // The picker is a child of the window that opened it, so findChild on that window finds
        // it.
        auto *picker = window->findChild<dlgConstants *>();
        QVERIFY(picker && picker->isVisible());
        // The picker works on the engine of the window that opened it.
        QCOMPARE(picker->sourceWindow(), &window->engine());
        click("bevModeConst");
        QVERIFY(!picker->isVisible());
        click("bevModeConst");
        // Hiding the picker keeps it: pressing the button again shows the same object.
        QCOMPARE(window->findChild<dlgConstants *>(), picker); // the same picker again
        QVERIFY(picker->isVisible());
        // The other window gets a picker of its own.
        click("bevModeConst", other.get());
        auto *otherPicker = other->findChild<dlgConstants *>();
        QVERIFY(otherPicker && otherPicker != picker);
        QCOMPARE(otherPicker->sourceWindow(), &other->engine());
        // A closed picker is gone; the next press makes a fresh one.
        const QPointer<dlgConstants> closed = picker;
        // Closing a picker destroys it, and this may happen later through the event loop, so
        // QTRY_VERIFY polls until the guarded pointer turns null.
        picker->close();
        QTRY_VERIFY(!closed);
        click("bevModeConst");
        QVERIFY(window->findChild<dlgConstants *>());
        QVERIFY(window->findChild<dlgConstants *>()->isVisible());
    }

    void thePickerClosesWithItsWindow()
    {
        // Also when the window lives on after its close, as it does until its
        // self-test returns: no picker is left to type into it.
        click("bevModeConst");
        // A QPointer lets the check below pass whether closing the window deleted the picker or
        // only hid it.
        const QPointer<dlgConstants> picker = window->findChild<dlgConstants *>();
        QVERIFY(picker && picker->isVisible());
        window->close();
        QVERIFY(!picker || !picker->isVisible());
    }

    void theConversionButtonTargetsTheSharedDialogAtThisWindow()
    {
        const auto other = newWindow();
        // 2.5 is typed first so that the dialog's source field can show the number handed over.
        QTest::keyClicks(window.get(), QStringLiteral("2.5"));
        click("bevModeConvert");
        // The conversion dialog is one shared instance, which OpenInstance returns once it is
        // open.
        dlgConvert *dialog = dlgConvert::OpenInstance();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->sourceWindow(), &window->engine());
        QCOMPARE(
            dialog->findChild<QLineEdit *>(QStringLiteral("txtSource"))->text(), QStringLiteral("2.5e+0"));
        click("bevModeConvert", other.get());
        // The second window's button moves the same dialog over to that window's engine instead of
        // opening another one.
        QCOMPARE(dlgConvert::OpenInstance(), dialog);
        QCOMPARE(dialog->sourceWindow(), &other->engine());
        // The shared dialog is closed here, since neither window owns it.
        dialog->close();
    }

    void theConversionDialogLetsGoOfAClosedWindow()
    {
        // A closed window can live on for a while (its self-test keeps it
        // until the test returns): the dialog it opened no longer enters
        // into it.
        QTest::keyClicks(window.get(), QStringLiteral("7"));
        click("bevModeConvert");
        dlgConvert *dialog = dlgConvert::OpenInstance();
        QVERIFY(dialog);
        // The window is closed but still exists, so state() below still reads its engine.
        window->close();
        QCOMPARE(dialog->sourceWindow(), nullptr);
        auto *use = dialog->findChild<QPushButton *>(QStringLiteral("cmdUse"));
        // With no window to enter into, Use is off, and clicking it leaves the 7 as it was.
        QVERIFY(!use->isEnabled());
        QTest::mouseClick(use, Qt::LeftButton);
        QCOMPARE(state().CurrentNumber, 7.0);
        // Losing its window does not close the dialog or replace it.
        QCOMPARE(dlgConvert::OpenInstance(), dialog);
        dialog->close();
    }

    void resizingMovesTheKeypadAndStretchesTheStretchingGroup()
    {
        QHash<QString, QRect> before;
        // The positions and sizes of the central widget's direct children are recorded before the
        // resize, to compare with afterwards.
        for (QWidget *widget : window->centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            before.insert(widget->objectName(), widget->geometry());
        // The window grows by 100 by 50, so the content goes from 360 by 370 to 460 by 420.
        window->resize(window->width() + 100, window->height() + 50);
        QCOMPARE(window->centralWidget()->size(), QSize(460, 420));

        // These grow by the full 100 by 50.
        const QStringList stretching { "grpMode", "panMode", "txtSource" };
        const QStringList keypadOnPage8 { "bevComplexConjugate", "bevReal", "BevelButton1", "BevelButton2",
            "bevImaginary" };
        // The keypad table of the window, by name.
        QStringList keypad { "bevOpenBracket", "bevCloseBracket", "bevEnter", "bevConstPi", "bevConstE",
            "bevClearEntry", "bevEE", "bevFactorial", "bevClear", "bevPercent", "bevAbsolute", "bevSqrt",
            "bevIntegerDivide", "bevDivide", "bevMultiply", "bevSubtract", "bevAdd", "bevDecimal", "bevSign",
            "bevCalculate" };
        for (int digit = 0; digit <= 9; ++digit)
            keypad.append(QStringLiteral("bevNumberKey%1").arg(digit));
        // The complex-number keys of page 8 belong to the keypad too and move with it.
        keypad += keypadOnPage8;

        // Worked numbers: bevAdd was at x 325 and is now at 425; the display grew from 330 to 430
        // wide; grpMode grew from 220 by 214 to 320 by 264.
        QCOMPARE(control("bevAdd")->geometry(), QRect(425, 305, 20, 20));
        QCOMPARE(control("cnvDisplay")->geometry(), QRect(15, 15, 430, 40));
        QCOMPARE(control("grpMode")->geometry(), QRect(15, 141, 320, 264));
        QCOMPARE(control("panMode")->geometry(), QRect(20, 150, 310, 250));
        QCOMPARE(control("txtSource")->geometry(), QRect(31, 171, 288, 99));
        QVERIFY(before.contains(QStringLiteral("bevSin")) && before.contains(QStringLiteral("lsbRPNStack")));
        // Every other child must keep its exact place and size.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const QRect now = control(it.key().toUtf8().constData())->geometry();
            QRect expected = it.value();
            if (keypad.contains(it.key()))
                expected.translate(100, 0);
            else if (stretching.contains(it.key()))
                expected.adjust(0, 0, 100, 50);
            else if (it.key() == QStringLiteral("cnvDisplay"))
                expected.adjust(0, 0, 100, 0);
            QVERIFY2(now == expected, qPrintable(it.key()));
        }
    }

    void theWindowKeepsItsSizeLimits()
    {
        // Without a menu bar the window's maximum is the content's.
        QCOMPARE(window->maximumSize(), QSize(816, 32000));
        // A request for 2000 by 100 is clamped to the largest width, 816, and the smallest height,
        // 370.
        window->resize(2000, 100);
        QCOMPARE(window->size(), QSize(816, 370));
        QCOMPARE(window->centralWidget()->size(), QSize(816, 370));
    }

    void displayBaseAndAngleModeRedrawAtOnce()
    {
        // The canvas keeps the picture it last drew, and that picture is compared pixel for pixel
        // with a freshly composed one.
        DisplayCanvas *display = control<DisplayCanvas>("cnvDisplay");
        QTest::keyClicks(window.get(), QStringLiteral("16"));
        // The expected picture is composed from the number, an empty second field, the infix entry
        // note and the angle mode, at the canvas's size and pixel ratio.
        const auto expectedPicture = [&](const QString &number, const QString &angleMode) {
            DisplayRenderer renderer;
            return renderer
                .Compose({ number, QString(), QStringLiteral("[Infix]"), angleMode }, display->size(),
                    display->currentState().devicePixelRatio())
                .copy();
        };
        QCOMPARE(display->currentState(), expectedPicture(QStringLiteral("16"), QStringLiteral("Radians")));
        control<QComboBox>("popDisplayBase")->setCurrentText(QStringLiteral("16 (Hexadecimal)"));
        // 16 in hexadecimal is "10", and the display redraws as soon as the base changes, with no
        // key pressed.
        QCOMPARE(display->currentState(), expectedPicture(QStringLiteral("10"), QStringLiteral("Radians")));
        control<QComboBox>("popTrigMode")->setCurrentText(QStringLiteral("Degrees"));
        // Changing the angle mode also redraws at once and changes only the angle text.
        QCOMPARE(display->currentState(), expectedPicture(QStringLiteral("10"), QStringLiteral("Degrees")));
    }

    void theEntryModeNoteFollowsThePreference()
    {
        DisplayCanvas *display = control<DisplayCanvas>("cnvDisplay");
        click("bevModeRPN");
        click("radRPNActive");
        DisplayRenderer renderer;
        // In RPN entry the note reads "[RPN]" followed by two spaces, where infix shows "[Infix]".
        const QImage expected = renderer.Compose(
            { QStringLiteral("0"), QString(), QStringLiteral("[RPN]  "), QStringLiteral("Radians") },
            display->size(), display->currentState().devicePixelRatio());
        QCOMPARE(display->currentState(), expected);
    }

    void errorDialogsOfferToSendAnEmail_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("sendEmail");
        QTest::newRow("send") << "Send Email..." << true;
        QTest::newRow("ok") << "OK" << false;
    }

    void errorDialogsOfferToSendAnEmail()
    {
        QFETCH(QString, button);
        QFETCH(bool, sendEmail);
        QString shownExplanation;
        // ShowErrorDialog blocks in the dialog's own event loop, so this zero-delay timer runs
        // while the dialog is open; it records the text and clicks the button this row names.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->icon(), QMessageBox::Critical);
            shownExplanation = dialog->informativeText();
            // Ampersands are removed before comparing, so a button whose text has a shortcut
            // marker still matches its plain caption.
            for (QAbstractButton *choice : dialog->buttons())
                if (choice->text().remove(QLatin1Char('&')) == button)
                    choice->click();
        });
        // ShowErrorDialog returns true only when Send Email was chosen.
        const bool chosen = window->ShowErrorDialog(CalculatorView::ErrorIcon::Stop,
            QStringLiteral("Furball"), QStringLiteral("The exact error is: \r\u0003On line number 1"));
        QCOMPARE(chosen, sendEmail);
        // A carriage return and the character 3 end a paragraph.
        QCOMPARE(shownExplanation, QStringLiteral("The exact error is: \nOn line number 1"));
    }

    void aBugReportIsAPreFilledEmail()
    {
        // The report is a mailto URL addressed to the bug mailbox.
        const QUrl url = ContactWebsite::BugReportUrl(QStringLiteral("Sqrt(2+3) x"));
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(), QStringLiteral("bugs@zorvane.org"));
        // The body ends with the text passed in and a version in brackets; the decoded query shows
        // the words as they were, not escaped.
        QCOMPARE(url.query(QUrl::FullyDecoded),
            QStringLiteral(
                "Subject=Bug in Zorvane&Body=The following is meaningful for debugging and does not "
                "reveal personal details. Sqrt(2+3) x (v1.1.0)"));
    }

    void copyFollowsTheDisplayBase()
    {
        QTest::keyClicks(window.get(), QStringLiteral("4096"));
        // 4096 is 1000 in base 16 and 1 followed by twelve zeros in base 2, so copying follows the
        // base that is shown.
        control<QComboBox>("popDisplayBase")->setCurrentText(QStringLiteral("16 (Hexadecimal)"));
        window->EditCopy_Action();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1000"));
        control<QComboBox>("popDisplayBase")->setCurrentText(QStringLiteral("2 (Binary)"));
        // Cut copies in the new base and then clears, leaving an empty code string and 0.
        window->EditCut_Action();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1000000000000"));
        QCOMPARE(state().currentCodeString, QString());
        QCOMPARE(state().CurrentNumber, 0.0);
    }

    void copyInRPNEntryTakesTheTopOfTheStack()
    {
        click("bevModeRPN");
        click("radRPNActive");
        QVERIFY(preferences->usingRPNMode);
        QTest::keyClicks(window.get(), QStringLiteral("7"));
        // Return pushes the 7 onto the stack; the 9 typed after it is only being entered.
        QTest::keyClick(window.get(), Qt::Key_Return);
        QTest::keyClicks(window.get(), QStringLiteral("9"));
        window->EditCopy_Action();
        // The top of the stack, not the 9 being typed after it.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("7"));
        // With an empty stack there is nothing to copy: the clipboard keeps
        // its text, and Cut still clears.
        click("bevClear");
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        window->EditCopy_Action();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        QTest::keyClicks(window.get(), QStringLiteral("5"));
        // With the stack empty, Cut copies nothing, yet it still drops the 5 being typed.
        window->EditCut_Action();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        QCOMPARE(state().currentCodeString, QString());
    }

    void pasteReadsTheLeadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("entered");
        // A comma is read as a group separator, not as a decimal point, so "1,5" enters 15.
        QTest::newRow("comma") << "1,5" << 15.0;
        QTest::newRow("blank") << "1 2" << 12.0;
        // No-break, thin and narrow no-break spaces between digits are skipped like plain blanks.
        QTest::newRow("no-break space") << QStringLiteral("1\u00A0234.5") << 1234.5;
        QTest::newRow("thin spaces") << QStringLiteral("1\u2009000\u202F000") << 1000000.0;
        // Reading stops at the first text that is not part of a number; text with no number at the
        // start enters 0.
        QTest::newRow("trailing text") << "42 apples" << 42.0;
        QTest::newRow("no number") << "apples" << 0.0;
        QTest::newRow("negative exponent") << "-2.5e-3" << -0.0025;
    }

    void pasteReadsTheLeadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, entered);
        QGuiApplication::clipboard()->setText(text);
        window->EditPaste_Action();
        QCOMPARE(state().CurrentNumber, entered);
        // The engine's code string becomes the number's expression text, built by CodeFormat with
        // ExpressionMask.
        QCOMPARE(state().currentCodeString, CodeFormat(entered, ExpressionMask));
    }

    void pasteInRPNEntryPushes()
    {
        click("bevModeRPN");
        click("radRPNActive");
        QGuiApplication::clipboard()->setText(QStringLiteral("1,5"));
        // In RPN entry, paste pushes the number: the stack holds just 15, and the stack list shows
        // it.
        window->EditPaste_Action();
        QCOMPARE(state().rpnStack, QList<double> { 15.0 });
        QCOMPARE(control<QTreeWidget>("lsbRPNStack")->topLevelItem(0)->text(0), QStringLiteral("15"));
    }

    void clearEmptiesTheCalculation()
    {
        QTest::keyClicks(window.get(), QStringLiteral("12+3"));
        // The Clear action drops the whole expression "12+3" and resets the number to 0.
        window->EditClear_Action();
        QCOMPARE(state().currentCodeString, QString());
        QCOMPARE(state().CurrentNumber, 0.0);
    }

    void memoryKeysWorkOnTheSelectedRegister()
    {
        click("bevModeMem");
        QComboBox *memories = control<QComboBox>("popMemoryList");
        // Register index 2 is C.
        memories->setCurrentIndex(2);
        QTest::keyClicks(window.get(), QStringLiteral("5"));
        click("bevMemSet");
        QCOMPARE(state().memoryValue[2], 5.0);
        // Storing updates the register's label to "C (5)" and keeps C selected.
        QCOMPARE(memories->itemText(2), QStringLiteral("C (5)"));
        QCOMPARE(memories->currentIndex(), 2);
        click("bevClearAllMem");
        QCOMPARE(state().memoryValue[2], 0.0);
        // Clearing all registers sets C back to 0 and still keeps C selected.
        QCOMPARE(memories->currentIndex(), 2);
    }

    void switchingEntryModeUpdatesOnlyTheSwitchingWindow()
    {
        // Both windows share the preferences, but only the window whose radio button was clicked
        // changes its keys.
        const auto other = newWindow();
        click("bevModeRPN");
        click("radRPNActive");
        QVERIFY(preferences->usingRPNMode);
        QVERIFY(control("bevEnter")->isEnabled());
        QVERIFY(!control("bevCalculate")->isEnabled());
        QVERIFY(!control("bevOpenBracket")->isEnabled());
        QVERIFY(!control("bevCloseBracket")->isEnabled());
        // The other window keeps infix keys and its infix radio button, even though usingRPNMode
        // is now true.
        QVERIFY(!control("bevEnter", other.get())->isEnabled());
        QVERIFY(control("bevCalculate", other.get())->isEnabled());
        QVERIFY(control<QRadioButton>("radRPNInactive", other.get())->isChecked());
        // Switching back clears the preference and brings the infix keys back in this window.
        click("radRPNInactive");
        QVERIFY(!preferences->usingRPNMode);
        QVERIFY(!control("bevEnter")->isEnabled());
        QVERIFY(control("bevCalculate")->isEnabled());
    }

    void twoWindowsHaveIndependentState()
    {
        const auto other = newWindow();
        QTest::keyClicks(window.get(), QStringLiteral("12+"));
        // Typing in one window and clicking in the other keep two separate code strings.
        click("bevNumberKey9", other.get());
        QCOMPARE(state().currentCodeString, QStringLiteral("12+"));
        QCOMPARE(other->engine().State().currentCodeString, QStringLiteral("9"));
        control<QComboBox>("popTrigMode")->setCurrentText(QStringLiteral("Degrees"));
        // The angle mode belongs to each window, not to both.
        QCOMPARE(control<QComboBox>("popTrigMode", other.get())->currentText(), QStringLiteral("Radians"));
    }

    void draggingTheBackgroundMovesTheWindow()
    {
        // A point of the background: inside the group box, left of page 0's keys.
        QWidget *content = window->centralWidget();
        // (22, 330) in content coordinates lies on panMode's background, not on a key; the next
        // line checks this.
        const QPoint start = content->mapTo(window.get(), QPoint(22, 330));
        QCOMPARE(window->childAt(start), control("panMode"));
        const QPoint before = window->pos();
        QTest::mousePress(window.get(), Qt::LeftButton, {}, start);
        // QTest's mouseMove for widgets sends no pressed buttons, so the move is built by hand
        // with the left button held.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(30, 20)),
            window->mapToGlobal(QPointF(start + QPoint(30, 20))), Qt::NoButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(window.get(), &move);
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, start);
        // The window moves by exactly the drag offset, 30 by 20.
        QCOMPARE(window->pos(), before + QPoint(30, 20));
    }

    void aClickOnAKeyDoesNotMoveTheWindow()
    {
        const QPoint before = window->pos();
        // The same press, move and release on a key must not start a window drag.
        QWidget *key = control("bevNumberKey5");
        QTest::mousePress(key, Qt::LeftButton);
        QMouseEvent move(QEvent::MouseMove, QPointF(15, 15), key->mapToGlobal(QPointF(15, 15)), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(key, &move);
        QTest::mouseRelease(key, Qt::LeftButton);
        QCOMPARE(window->pos(), before);
    }
};

// QTEST_MAIN makes the application object that the widgets need, then runs each private slot as a
// case, with init and cleanup around each one.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
