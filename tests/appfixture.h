// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of the whole program share: the application object opened
// as the program opens it, on a preferences file of the test's own, and
// closed again together with every window it left open.
#pragma once

#include "app/app.h"
#include "app/preferences.h"
#include "window/winnormalcalculator.h"

#include <QApplication>
#include <QTest>

#include <memory>

class AppFixture
{
protected:
    std::unique_ptr<App> app;

    // Opens the program on the preferences file at preferencesPath. It
    // speaks through speaker or, without one, through the system's speech
    // output, as the program does.
    void openApp(const QString &preferencesPath, std::unique_ptr<Speaker> speaker = nullptr)
    {
        app = std::make_unique<App>(preferencesPath, std::move(speaker));
        app->Open();
        QVERIFY(QTest::qWaitForWindowExposed(app->SharedCalculator()));
    }

    // Stores "Speak results" and "Speak everything else" as given, as if
    // the user had chosen them in an earlier run, and opens the program with
    // the system's speech output.
    void openSpeakingApp(const QString &preferencesPath, bool speak)
    {
        Preferences stored(preferencesPath);
        stored.speakResults = speak;
        stored.speakEverythingElse = speak;
        QVERIFY(stored.WriteToDisk());
        openApp(preferencesPath);
    }

    void closeApp()
    {
        app.reset();
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows)
            window->close();
        QTest::qWait(0);
    }
};
