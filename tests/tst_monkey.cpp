// SPDX-License-Identifier: GPL-3.0-or-later
// A randomized test of the whole program's windows: a user who does
// everything, in any order. The application runs in this process, off
// screen, with its preferences in a temporary folder; random events (clicks
// on every control, popups, typed keys and shortcuts, the menu commands,
// the clipboard, the conversion dialog, the constants picker, the help and
// preferences windows, resizes, windows opened, activated and closed, the
// self-test) arrive in random order, some of them while another event is
// still being handled (inside the self-test's passes and the key handlers'
// event processing). After every event the invariants of monkeyinvariants.h
// are checked; a broken one is reported with the seed, the step and the
// events that led to it.
//
// Environment: ZORVANE_MONKEY_SEED (first seed, 1 by default),
// ZORVANE_MONKEY_EVENTS (events per seed), ZORVANE_MONKEY_SECONDS (run seed
// after seed, each with that many events, until this many seconds have
// passed), ZORVANE_MONKEY_TRACE=1 (print every event as it happens). A run
// longer than five minutes also needs Qt Test's own limit on a test
// function raised: QTEST_FUNCTION_TIMEOUT, in milliseconds.
#include "app/app.h"
#include "app/preferences.h"
#include "appfixture.h"
#include "engine/speaker.h"
#include "monkeyinput.h"
#include "monkeyinvariants.h"
#include "window/winnormalcalculator.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <memory>

namespace {

using namespace MonkeyInput;

// Events per seed when ZORVANE_MONKEY_EVENTS is not set; the build chooses
// it so that the test stays well under a minute (the Debug build with the
// sanitizers is many times slower).
constexpr qint64 kDefaultEvents = ZORVANE_MONKEY_DEFAULT_EVENTS;
// At most this many calculator windows are open at once.
constexpr int kMaxCalculators = 6;
// Events handled inside the handling of another event nest at most this deep.
constexpr int kMaxDepth = 3;
// Resizes go up to this size; one in kRareResize goes to the true maximum
// (capped at kLargestSide, far beyond any screen).
constexpr int kUsualLargestSide = 1400;
constexpr int kLargestSide = 4000;
constexpr int kRareResize = 40;
// How many of the last events a failure report lists.
constexpr qsizetype kTrailLength = 40;

qint64 environmentNumber(const char *name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

class SilentSpeaker : public Speaker
{
public:
    void SpeakAndInterrupt(const QString &) override { }
    void SpeakQueued(const QString &) override { }
};

// Texts a user might have on the clipboard.
const char *const kClipboardTexts[] = { "0", "-0", "42", "3.14159", "-2.5e-3", "1e308", "1e309", "-1e400",
    "INF", "-inf", "NaN", "nan(123)", "1,234,567.89", " 12 345 ", "\u00A012\u202F345", "0x1F", "1e", "e5",
    ".", "-", "", "abc", "\u03C0", "\u0661\u0662\u0663", "1.7976931348623157e308", "4.9e-324",
    "2.2250738585072014e-308", "12abc", "--5", "+7", "1.2.3", "\t\n 9", "999999999999999999999999",
    "0.000000001", "-2147483649", "4294967296", "1e-7", "123456789012.5" };

// Characters typed as text; the calculator maps some of them to keys.
const QString kTypedCharacters
    = QStringLiteral("0123456789.,eE+-*/\\^%()=!;: aAcCsSxXzZqQ?#\u03C0\u221A\u00F7\u00D7\u2212\u00E9");

struct SpecialKey
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Keys that type no text, and the shortcuts (Quit among them, once).
const SpecialKey kSpecialKeys[] = {
    { Qt::Key_Return, {} },
    { Qt::Key_Enter, Qt::KeypadModifier },
    { Qt::Key_Escape, {} },
    { Qt::Key_Backspace, {} },
    { Qt::Key_Delete, {} },
    { Qt::Key_Tab, {} },
    { Qt::Key_Backtab, Qt::ShiftModifier },
    { Qt::Key_Left, {} },
    { Qt::Key_Right, {} },
    { Qt::Key_Up, {} },
    { Qt::Key_Down, {} },
    { Qt::Key_Home, {} },
    { Qt::Key_End, {} },
    { Qt::Key_PageUp, {} },
    { Qt::Key_PageDown, {} },
    { Qt::Key_Space, {} },
    { Qt::Key_F1, {} },
    { Qt::Key_F6, {} },
    { Qt::Key_F6, Qt::ShiftModifier },
    { Qt::Key_1, Qt::AltModifier },
    { Qt::Key_2, Qt::AltModifier },
    { Qt::Key_3, Qt::AltModifier },
    { Qt::Key_4, Qt::AltModifier },
    { Qt::Key_5, Qt::AltModifier },
    { Qt::Key_6, Qt::AltModifier },
    { Qt::Key_7, Qt::AltModifier },
    { Qt::Key_8, Qt::AltModifier },
    { Qt::Key_N, Qt::ControlModifier },
    { Qt::Key_W, Qt::ControlModifier },
    { Qt::Key_C, Qt::ControlModifier },
    { Qt::Key_V, Qt::ControlModifier },
    { Qt::Key_X, Qt::ControlModifier },
    { Qt::Key_Z, Qt::ControlModifier },
    { Qt::Key_Comma, Qt::ControlModifier },
    { Qt::Key_Question, Qt::ControlModifier },
    { Qt::Key_Q, Qt::ControlModifier },
};

// The menu items and how often each is chosen.
const std::pair<const char *, int> kMenuItems[] = { { "FileNewCalculator", 8 }, { "FileCloseCalculator", 3 },
    { "FilePreferences", 3 }, { "FileQuit", 1 }, { "EditUndo", 1 }, { "EditCut", 4 }, { "EditCopy", 5 },
    { "EditPaste", 5 }, { "EditClear", 3 }, { "HelpShowZorvanehelp", 3 }, { "AppleAboutZorvane", 3 } };

} // namespace

// Plays the user: one application session after another (each quit, by
// the menu or by closing the last window, ends one; the next starts with
// the preferences file the last one wrote), event after event.
class Monkey : public QObject, private AppFixture
{
    Q_OBJECT

public:
    Monkey(quint32 seed, const QString &folder)
        : seed(seed)
        , random(seed)
        , engineRandom(seed ^ 0x5A5A5A5Au)
        , preferencesPath(folder + QStringLiteral("/Zorvane Preferences"))
    {
        trace = qEnvironmentVariableIntValue("ZORVANE_MONKEY_TRACE") != 0;
        for (const char *scheme : { "http", "https", "mailto" })
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "openUrl");
        writeRandomPreferences();
    }

    ~Monkey() override
    {
        for (const char *scheme : { "http", "https", "mailto" })
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        endSession(false);
    }

    // Runs `events` events; false, with failure() telling why, when an
    // invariant broke.
    bool run(qint64 events)
    {
        startSession();
        running = true;
        postTurn();
        while (!failed && steps < events) {
            step();
            if (!failed)
                settle();
        }
        running = false;
        flush();
        return !failed;
    }

    QString failure() const { return failureText; }
    qint64 eventsRun() const { return steps; }
    int sessionsRun() const { return sessions; }

public Q_SLOTS:
    // Stands in for the browser and the mail program.
    void openUrl(const QUrl &url) { note(QStringLiteral("(a program opens %1)").arg(url.scheme())); }

private:
    using Action = bool (Monkey::*)();
    struct Choice
    {
        int weight;
        Action action;
    };

    // ---- Sessions ----

    void writeRandomPreferences()
    {
        Preferences preferences(preferencesPath);
        preferences.usingRPNMode = random.bounded(2);
        preferences.speakResults = random.bounded(2);
        preferences.speakEverythingElse = random.bounded(2);
        preferences.windowAlphaUsed = random.bounded(2);
        preferences.windowAlpha = static_cast<float>(1.0 - random.bounded(101) / 100.0);
        if (!preferences.WriteToDisk())
            fail(QStringLiteral("the first preferences file cannot be written"));
    }

    void startSession()
    {
        ++sessions;
        const Preferences onDisk(preferencesPath);
        openApp(preferencesPath, std::make_unique<SilentSpeaker>());
        using MonkeyInvariants::PreferenceValues;
        if (!(PreferenceValues::of(app->thePreferences()) == PreferenceValues::of(onDisk)))
            fail(QStringLiteral("the preferences read at start differ from the file"));
        // Only the quit writes the file again: its appearance marks the quit.
        QFile::remove(preferencesPath);
        settle();
    }

    // Ends the session after its quit: the file it wrote must give the
    // preferences in memory.
    void endSession(bool check)
    {
        if (!app)
            return;
        if (check)
            if (const QString broken
                = MonkeyInvariants::preferencesFileMatches(preferencesPath, app->thePreferences());
                !broken.isEmpty())
                fail(broken);
        closeApp();
        flush();
    }

    // Lets the posted events, the deferred deletions and the application's
    // quit check run, as an idle event loop would.
    static void flush()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Between two events: the quiet moment, the checks that need it, and a
    // new session after a quit.
    void settle()
    {
        flush();
        hookNewCalculators();
        const bool quit = QFileInfo::exists(preferencesPath);
        bool mainWindowOpen = false;
        for (QWidget *window : visibleWindows())
            mainWindowOpen = mainWindowOpen || isMainWindow(window);
        if (quit || !mainWindowOpen) {
            note(QStringLiteral("(the application has quit)"));
            if (!quit)
                fail(QStringLiteral("no window is open but the application has not quit"));
            endSession(true);
            if (!failed)
                startSession();
            return;
        }
        checkInvariants(true);
    }

    // A seeded random source for every calculator's Random key, so that a
    // seed replays its run.
    void hookNewCalculators()
    {
        for (winNormalCalculator *calculator : MonkeyInvariants::openCalculators()) {
            if (calculator->property("monkeyHooked").toBool())
                continue;
            calculator->setProperty("monkeyHooked", true);
            calculator->engine().SetRandomSource([this] { return engineRandom.generateDouble(); });
        }
    }

    // ---- Checks ----

    void checkInvariants(bool quiet)
    {
        QStringList broken;
        for (winNormalCalculator *calculator : MonkeyInvariants::openCalculators())
            if (!midOperation.contains(calculator))
                broken << MonkeyInvariants::displayShowsEngineValue(*calculator);
        broken << MonkeyInvariants::dialogsServeOpenCalculators();
        if (quiet) {
            broken << MonkeyInvariants::calculatorListMatchesOpenWindows(*app);
            broken << MonkeyInvariants::closedWindowsUnreachable();
        }
        broken.removeAll(QString());
        if (!broken.isEmpty())
            fail(broken.join(QStringLiteral("; ")));
    }

    void fail(const QString &what)
    {
        if (failed)
            return;
        failed = true;
        failureText = QStringLiteral("seed %1, step %2: %3\nThe last events, oldest first:\n  %4\n"
                                     "Replay with ZORVANE_MONKEY_SEED=%1 ZORVANE_MONKEY_EVENTS=%2 "
                                     "ZORVANE_MONKEY_TRACE=1.")
                          .arg(seed)
                          .arg(steps)
                          .arg(what, trail.join(QStringLiteral("\n  ")));
        // A running self-test ends at once when its window closes.
        if (selfTestWindow)
            selfTestWindow->close();
    }

    void note(const QString &what)
    {
        // Events sent while another is handled are indented under it.
        const QString indent(std::max(0, depth - 1) * 2, u' ');
        const QString line = indent + QStringLiteral("%1: %2").arg(steps).arg(what);
        trail.append(line);
        if (trail.size() > kTrailLength)
            trail.removeFirst();
        // Not through Qt's messages, of which a test may print only so many.
        if (trace)
            std::fprintf(stderr, "%s\n", qPrintable(line));
    }

    // ---- Events ----

    void step()
    {
        ++depth;
        ++steps;
        const Choice choices[] = {
            { 40, &Monkey::clickButton },
            { 10, &Monkey::choosePopupRow },
            { 30, &Monkey::typeKey },
            { 4, &Monkey::typeIntoField },
            { 12, &Monkey::menuCommand },
            { 6, &Monkey::activateWindow },
            { 2, &Monkey::closeWindow },
            { 5, &Monkey::pasteClipboardText },
            { 6, &Monkey::clickListRow },
            { 2, &Monkey::clickHeader },
            { 4, &Monkey::moveSlider },
            { 5, &Monkey::resizeWindow },
            { 3, &Monkey::dragMouse },
            { depth == 1 ? 1 : 0, &Monkey::runSelfTest },
        };
        // An event that has nothing to act on now is not sent; another is chosen.
        for (int tries = 0; tries < 100; ++tries)
            if ((this->*weighted(choices, [](const Choice &choice) { return choice.weight; }).action)())
                break;
        hookNewCalculators();
        if (depth > 1 && !failed)
            checkInvariants(false);
        if (depth == 1)
            midOperation.clear();
        --depth;
    }

    // One turn of whichever event loop runs: a posted call that posts itself
    // again, so that it comes once in every pass over the posted events, at
    // the same points of a run whatever the timing.
    void postTurn()
    {
        if (running)
            QMetaObject::invokeMethod(this, &Monkey::duringEvent, Qt::QueuedConnection);
    }

    // Runs at every turn of an event loop, also while an event is being
    // handled (a message box's loop, the self-test's passes, the event
    // processing of a key press): answers a message box, or now and then
    // sends another event.
    void duringEvent()
    {
        postTurn();
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            box && box->isVisible()) {
            answer(box);
            return;
        }
        if (QWidget *modal = QApplication::activeModalWidget()) {
            fail(QStringLiteral("an unexpected modal window %1 is open").arg(describe(modal)));
            modal->close();
            return;
        }
        if (failed || depth == 0 || depth >= kMaxDepth || !app)
            return;
        if (random.bounded(selfTestWindow ? 12 : 80) == 0)
            step();
    }

    void answer(QMessageBox *box)
    {
        // The calculator whose operation showed the box finishes that
        // operation only after the box: until then its display may still
        // show the value from before.
        midOperation.append(box->parentWidget());
        const QString text = box->text().left(50).replace(QLatin1Char('\n'), QLatin1Char(' '));
        const int choice = random.bounded(10);
        QAbstractButton *sendEmail = nullptr;
        for (QAbstractButton *button : box->buttons())
            if (button->text() == QLatin1String("Send Email..."))
                sendEmail = button;
        if (choice == 0 && sendEmail) {
            note(QStringLiteral("answer '%1' with Send Email...").arg(text));
            sendEmail->click();
        } else if (choice == 1) {
            note(QStringLiteral("answer '%1' with Escape").arg(text));
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            note(QStringLiteral("answer '%1' with OK").arg(text));
            box->button(QMessageBox::Ok)->click();
        }
    }

    template <class T> T *pickFrom(const QList<T *> &list)
    {
        return list.isEmpty() ? nullptr : list[random.bounded(static_cast<int>(list.size()))];
    }

    QWidget *pickWindow() { return pickFrom(visibleWindows()); }

    // An entry of entries, each as often as weightOf gives.
    template <class Entry, std::size_t size, class WeightOf>
    const Entry &weighted(const Entry (&entries)[size], WeightOf weightOf)
    {
        int total = 0;
        for (const Entry &entry : entries)
            total += weightOf(entry);
        int pick = random.bounded(total);
        for (const Entry &entry : entries) {
            if (pick < weightOf(entry))
                return entry;
            pick -= weightOf(entry);
        }
        Q_UNREACHABLE();
    }

    // One in `odds` a text of up to `longest` random characters, otherwise
    // one of the texts a user might have on the clipboard.
    QString someText(int odds, int longest)
    {
        if (random.bounded(odds) == 0)
            return randomText(longest);
        return QString::fromUtf8(
            kClipboardTexts[random.bounded(static_cast<int>(std::size(kClipboardTexts)))]);
    }

    // The controls of type T that a user can reach in a window.
    template <class T> QList<T *> reachable(QWidget *window, bool enabledOnly = true)
    {
        QList<T *> found;
        if (!window)
            return found;
        for (T *control : window->findChildren<T *>())
            if (control->isVisible() && (!enabledOnly || control->isEnabled()) && control->window() == window)
                found.append(control);
        return found;
    }

    bool clickButton()
    {
        QWidget *window = pickWindow();
        QAbstractButton *button = pickFrom(reachable<QAbstractButton>(window));
        if (!button)
            return false;
        note(QStringLiteral("click %1 '%2' in %3")
                 .arg(button->objectName(), button->text(), describe(window)));
        clickWidget(button, button->rect().center());
        return true;
    }

    bool choosePopupRow()
    {
        QWidget *window = pickWindow();
        QComboBox *popup = pickFrom(reachable<QComboBox>(window));
        if (!popup || popup->count() == 0)
            return false;
        const int row = random.bounded(popup->count());
        const QModelIndex index = popup->model()->index(row, popup->modelColumn(), popup->rootModelIndex());
        if (!(popup->model()->flags(index) & Qt::ItemIsEnabled))
            return false;
        note(QStringLiteral("choose '%1' in %2 of %3")
                 .arg(popup->itemText(row), popup->objectName(), describe(window)));
        // What choosing a row in the open popup does.
        popup->setCurrentIndex(row);
        Q_EMIT popup->activated(row);
        Q_EMIT popup->textActivated(popup->itemText(row));
        return true;
    }

    QString randomText(int longest)
    {
        QString text;
        const int length = random.bounded(longest + 1);
        for (int i = 0; i < length; ++i)
            text += kTypedCharacters[random.bounded(static_cast<int>(kTypedCharacters.size()))];
        return text;
    }

    // The key that types a character: its own code for printable ASCII,
    // Return for a line break, Tab for a tab; other keys carry only text.
    static Qt::Key keyCode(QChar typed)
    {
        if (typed == u'\n')
            return Qt::Key_Return;
        if (typed == u'\t')
            return Qt::Key_Tab;
        if (typed.unicode() >= 0x20 && typed.unicode() < 0x7F)
            return Qt::Key(typed.toUpper().unicode());
        return Qt::Key_unknown;
    }

    bool typeKey()
    {
        QWidget *window = random.bounded(4) == 0 ? pickWindow() : QApplication::activeWindow();
        if (!window || !window->isVisible() || !window->windowHandle())
            return false;
        if (random.bounded(3) == 0) {
            const SpecialKey &key = kSpecialKeys[random.bounded(static_cast<int>(std::size(kSpecialKeys)))];
            note(
                QStringLiteral("key %1 in %2")
                    .arg(QKeySequence(QKeyCombination(key.modifiers, key.key)).toString(), describe(window)));
            const char ascii = QTest::keyToAscii(key.key);
            clickKey(window->windowHandle(), key.key, ascii ? QString(QLatin1Char(ascii)) : QString(),
                key.modifiers);
        } else {
            const QChar typed = kTypedCharacters[random.bounded(static_cast<int>(kTypedCharacters.size()))];
            note(QStringLiteral("type '%1' in %2").arg(typed).arg(describe(window)));
            clickKey(window->windowHandle(), keyCode(typed), QString(typed), {});
        }
        return true;
    }

    bool typeIntoField()
    {
        QWidget *window = pickWindow();
        QList<QLineEdit *> fields;
        for (QLineEdit *field : reachable<QLineEdit>(window))
            if (!field->isReadOnly())
                fields.append(field);
        QLineEdit *field = pickFrom(fields);
        if (!field)
            return false;
        const QString text = someText(2, 12);
        note(QStringLiteral("select all in %1 of %2 and type '%3'")
                 .arg(field->objectName(), describe(window), text));
        const QPointer<QLineEdit> alive(field);
        clickWidget(field, field->rect().center());
        if (alive)
            field->selectAll();
        for (const QChar typed : text)
            if (alive && alive->window()->windowHandle())
                clickKey(alive->window()->windowHandle(), keyCode(typed), QString(typed), {});
        return true;
    }

    bool menuCommand()
    {
        const char *name = weighted(kMenuItems, [](const auto &item) { return item.second; }).first;
        QAction *item = app->menu().Item(QString::fromLatin1(name));
        if (!item->isEnabled())
            return false;
        if (item->objectName() == QLatin1String("FileNewCalculator")
            && MonkeyInvariants::openCalculators().size() >= kMaxCalculators)
            return false;
        const QWidget *front = QApplication::activeWindow();
        note(QStringLiteral("menu %1 with %2 in front")
                 .arg(item->text(), front ? describe(front) : QStringLiteral("nothing")));
        item->trigger();
        return true;
    }

    bool activateWindow()
    {
        QWidget *window = pickWindow();
        if (!window)
            return false;
        note(QStringLiteral("bring %1 to the front").arg(describe(window)));
        window->raise();
        window->activateWindow();
        return true;
    }

    bool closeWindow()
    {
        QWidget *window = pickWindow();
        if (!window)
            return false;
        note(QStringLiteral("close box of %1").arg(describe(window)));
        window->close();
        return true;
    }

    bool pasteClipboardText()
    {
        const QString text = someText(3, 30);
        note(QStringLiteral("the clipboard holds '%1'").arg(text));
        QGuiApplication::clipboard()->setText(text);
        QAction *paste = app->menu().Item(QStringLiteral("EditPaste"));
        if (paste->isEnabled() && random.bounded(2)) {
            note(QStringLiteral("menu Paste"));
            paste->trigger();
        }
        return true;
    }

    bool clickListRow()
    {
        QWidget *window = pickWindow();
        QAbstractItemView *list = pickFrom(reachable<QAbstractItemView>(window));
        if (!list || !list->model() || list->model()->rowCount(list->rootIndex()) == 0)
            return false;
        const int row = random.bounded(list->model()->rowCount(list->rootIndex()));
        const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
        const bool twice = random.bounded(2);
        note(QStringLiteral("%1 row %2 of %3 in %4")
                 .arg(twice ? QStringLiteral("double-click") : QStringLiteral("click"))
                 .arg(row)
                 .arg(list->objectName(), describe(window)));
        list->scrollTo(index);
        const QPoint centre = list->visualRect(index).center();
        clickWidget(list->viewport(), centre, twice);
        return true;
    }

    bool clickHeader()
    {
        QWidget *window = pickWindow();
        QHeaderView *header = pickFrom(reachable<QHeaderView>(window));
        if (!header || header->count() == 0)
            return false;
        const int section = random.bounded(header->count());
        note(QStringLiteral("click heading %1 of %2 in %3")
                 .arg(section)
                 .arg(header->objectName(), describe(window)));
        const int middle = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        const QPoint at = header->orientation() == Qt::Horizontal ? QPoint(middle, header->height() / 2)
                                                                  : QPoint(header->width() / 2, middle);
        clickWidget(header->viewport(), at);
        return true;
    }

    // The preferences' slider, and the scroll bars of lists and texts.
    bool moveSlider()
    {
        QWidget *window = pickWindow();
        QAbstractSlider *slider = pickFrom(reachable<QAbstractSlider>(window));
        if (!slider || slider->maximum() < slider->minimum())
            return false;
        const int value = slider->minimum() + random.bounded(slider->maximum() - slider->minimum() + 1);
        note(QStringLiteral("drag %1 of %2 to %3").arg(slider->objectName(), describe(window)).arg(value));
        slider->setSliderDown(true);
        slider->setSliderPosition(value);
        slider->setSliderDown(false);
        return true;
    }

    bool resizeWindow()
    {
        QWidget *window = pickWindow();
        if (!window)
            return false;
        QSize smallest = window->minimumSize();
        QSize largest = window->maximumSize();
        if (QLayout *layout = window->layout()) {
            smallest = smallest.expandedTo(layout->totalMinimumSize());
            largest = largest.boundedTo(layout->totalMaximumSize());
        }
        const int cap = random.bounded(kRareResize) == 0 ? kLargestSide : kUsualLargestSide;
        largest = largest.boundedTo(QSize(cap, cap)).expandedTo(smallest);
        if (smallest == largest)
            return false;
        const QSize size(smallest.width() + random.bounded(largest.width() - smallest.width() + 1),
            smallest.height() + random.bounded(largest.height() - smallest.height() + 1));
        note(QStringLiteral("resize %1 to %2 x %3")
                 .arg(describe(window))
                 .arg(size.width())
                 .arg(size.height()));
        window->resize(size);
        return true;
    }

    // A press, a few moves and a release anywhere in a window: a drag on
    // the background moves a calculator, on text selects it.
    bool dragMouse()
    {
        QWidget *window = pickWindow();
        if (!window)
            return false;
        const auto anywhere = [&] {
            return QPoint(
                random.bounded(std::max(1, window->width())), random.bounded(std::max(1, window->height())));
        };
        const QPoint from = anywhere();
        const QPoint to = anywhere();
        note(QStringLiteral("drag in %1 from %2,%3 to %4,%5")
                 .arg(describe(window))
                 .arg(from.x())
                 .arg(from.y())
                 .arg(to.x())
                 .arg(to.y()));
        const QPointer<QWidget> alive(window);
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, from);
        if (alive && alive->windowHandle())
            QTest::mouseMove(window->windowHandle(), (from + to) / 2);
        if (alive && alive->windowHandle())
            QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, to);
        return true;
    }

    // The debug page's "Test all", with a seeded source so that the run
    // replays; events keep arriving while it runs.
    bool runSelfTest()
    {
        winNormalCalculator *calculator = pickFrom(MonkeyInvariants::openCalculators());
        if (!calculator || selfTestWindow)
            return false;
        note(QStringLiteral("Test all in %1").arg(describe(calculator)));
        QRandomGenerator testRandom(random.generate());
        selfTestWindow = calculator;
        calculator->TEST_ALL([&testRandom] { return testRandom.generateDouble(); });
        selfTestWindow = nullptr;
        return true;
    }

    const quint32 seed;
    QRandomGenerator random;
    QRandomGenerator engineRandom;
    const QString preferencesPath;
    bool running = false;
    QPointer<winNormalCalculator> selfTestWindow;
    QList<QPointer<QWidget>> midOperation;
    int depth = 0;
    qint64 steps = 0;
    int sessions = 0;
    bool trace = false;
    bool failed = false;
    QString failureText;
    QStringList trail;
};

QtMessageHandler qtPreviousHandler = nullptr;

// The off-screen platform says for every raise and every grab that it
// cannot do it; those lines would bury the report.
void dropPlatformNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    qtPreviousHandler(type, context, message);
}

class TestMonkey : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { qtPreviousHandler = qInstallMessageHandler(&dropPlatformNotices); }

    void randomEventsKeepEveryInvariant()
    {
        const auto firstSeed = static_cast<quint32>(environmentNumber("ZORVANE_MONKEY_SEED", 1));
        const qint64 events = environmentNumber("ZORVANE_MONKEY_EVENTS", kDefaultEvents);
        const qint64 seconds = environmentNumber("ZORVANE_MONKEY_SECONDS", 0);
        QElapsedTimer clock;
        clock.start();
        quint32 seed = firstSeed;
        qint64 total = 0;
        int sessions = 0;
        do {
            QTemporaryDir folder;
            QVERIFY(folder.isValid());
            Monkey monkey(seed, folder.path());
            const bool held = monkey.run(events);
            total += monkey.eventsRun();
            sessions += monkey.sessionsRun();
            if (!held)
                qWarning().noquote() << monkey.failure();
            QVERIFY2(held, qPrintable(monkey.failure().section(QLatin1Char('\n'), 0, 0)));
            ++seed;
        } while (clock.elapsed() < seconds * 1000);
        const double elapsed = static_cast<double>(clock.elapsed()) / 1000.0;
        qInfo("%lld events in %d sessions, seeds %u to %u, in %.1f s: %.0f events per second", total,
            sessions, firstSeed, seed - 1, elapsed, static_cast<double>(total) / std::max(elapsed, 0.001));
    }
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
