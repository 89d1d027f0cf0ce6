// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator with speech on where no speech engine runs: it stays
// silent and works as ever, with no message about speech, and it gives up
// on speech after the first try instead of trying again on every key. The
// program speaks through Qt's speech-dispatcher plug-in, which starts
// speech-dispatcher when none answers; each case gives it a private runtime
// and configuration folder in which speech-dispatcher cannot serve.
#include "engine/calculatorengine.h"
#include "tests/appfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestNoSpeechEngine : public QObject, protected AppFixture
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    QString path(const QString &relative) const { return dir->filePath(relative); }

    bool write(const QString &relative, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile file(path(relative));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    void type(const char *keys)
    {
        for (; *keys; ++keys)
            QTest::keyClick(app->SharedCalculator()->windowHandle(), *keys);
    }

    // How many times speech-dispatcher was started: each start runs its one
    // output module, a script that notes the start and fails.
    int speechDispatcherStarts() const
    {
        QFile file(path(QStringLiteral("starts")));
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    }

    // The windows on screen besides the calculator: a message would be one.
    static QStringList otherWindows(const QWidget *calculator)
    {
        QStringList shown;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (const QWidget *window : windows)
            if (window != calculator && window->isVisible())
                shown.append(
                    QString::fromLatin1(window->metaObject()->className()) + u' ' + window->windowTitle());
        return shown;
    }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }

    void cleanup()
    {
        closeApp();
        dir.reset();
    }

    void calculatesSilentlyWithoutMessage_data()
    {
        QTest::addColumn<QByteArray>("configuration");
        QTest::addColumn<int>("starts");
        // The user's speech-dispatcher configuration forbids starting it.
        QTest::newRow("speech-dispatcher may not be started") << QByteArray("DisableAutoSpawn\n") << 0;
        // It starts, its only output module fails, and it ends: as on a
        // machine without speech-dispatcher-espeak-ng.
        QTest::newRow("speech-dispatcher without a working output module") << QByteArray() << 1;
    }

    void calculatesSilentlyWithoutMessage()
    {
        QFETCH(QByteArray, configuration);
        QFETCH(int, starts);
        const QByteArray module = QFile::encodeName(path(QStringLiteral("failing-module")));
        QVERIFY(write(QStringLiteral("failing-module"),
            "#!/bin/sh\necho started >> '" + QFile::encodeName(path(QStringLiteral("starts")))
                + "'\nexit 1\n"));
        QVERIFY(QFile::setPermissions(
            path(QStringLiteral("failing-module")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(write(QStringLiteral("config/speech-dispatcher/speechd.conf"),
            configuration + "AddModule \"failing\" \"" + module + "\" \"\"\n"));
        QVERIFY(QDir().mkpath(path(QStringLiteral("run"))));
        QVERIFY(QFile::setPermissions(
            path(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The plug-in looks for speech-dispatcher's socket in the runtime
        // folder, and a speech-dispatcher it starts reads the configuration
        // folder.
        qunsetenv("SPEECHD_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path(QStringLiteral("run"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config"))));

        openSpeakingApp(path(QStringLiteral("Zorvane Preferences")), true);
        winNormalCalculator *calculator = app->SharedCalculator();

        type("2+3=");
        QCOMPARE(calculator->engine().State().CurrentNumber, 5.0);
        type("*4=");
        QCOMPARE(calculator->engine().State().CurrentNumber, 20.0);
        QCOMPARE(otherWindows(calculator), QStringList());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // Starting speech-dispatcher holds up the key that asks for it; the
        // program asked once for all seven spoken keys, not once per key.
        QCOMPARE(speechDispatcherStarts(), starts);
    }
};

QTEST_MAIN(TestNoSpeechEngine)
#include "tst_nospeechengine.moc"
