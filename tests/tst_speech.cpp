// SPDX-License-Identifier: GPL-3.0-or-later
// Speech heard end to end. The calculator opens as the program opens it,
// with the system's speech output; it speaks through Qt's speech-dispatcher
// plug-in to a speech-dispatcher with its espeak-ng module, into an audio
// server whose null sink is recorded (tests/speechstack.h). Typed keys must
// be heard when speech is on and nothing when it is off. A missing part of
// the stack fails the test: scripts/setup installs all of it.
#include "engine/calculatorengine.h"
#include "tests/appfixture.h"
#include "tests/speechstack.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Generous: a shared, busy machine may be slow to start and to speak, but no
// step takes anywhere near this long when it works.
constexpr int WaitMs = 60000;

} // namespace

class TestSpeech : public QObject, protected AppFixture
{
    Q_OBJECT

    SpeechStack stack;
    QTemporaryDir dir;

    void open(bool speak) { openSpeakingApp(dir.filePath(QStringLiteral("Zorvane Preferences")), speak); }

    void type(char key) { QTest::keyClick(app->SharedCalculator()->windowHandle(), key); }

    double result() { return app->SharedCalculator()->engine().State().CurrentNumber; }

    // Whether speech sounded from sample from on and then ended; the
    // processes' output and logs go to the test log when it did not.
    bool heardOut(qsizetype from)
    {
        const bool heard = QTest::qWaitFor([&] { return stack.soundedAndFellSilent(from); }, WaitMs);
        if (!heard)
            qWarning().noquote() << stack.diagnostics();
        return heard;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        const QString failure = stack.start();
        if (!failure.isEmpty())
            qWarning().noquote() << stack.diagnostics();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // The program finds this speech-dispatcher and no other.
        qputenv("SPEECHD_ADDRESS", stack.address());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(stack.runtimeFolder()));
    }

    void cleanup() { closeApp(); }

    void keysAndTheResultAreHeardWithSpeechOn()
    {
        open(true);
        const qsizetype start = stack.samples();
        // Each key is spoken ("2", "Plus", "3", then "Equals" and the result
        // as its expression text, "5.0e+0"); the next key waits until it has
        // been heard out.
        for (const char key : { '2', '+', '3', '=' }) {
            const qsizetype from = stack.samples();
            type(key);
            QVERIFY2(heardOut(from), qPrintable(QStringLiteral("nothing heard for the key %1").arg(key)));
            qInfo("key %c: %.2f s of speech", key, stack.soundSeconds(from, stack.samples()));
        }
        QCOMPARE(result(), 5.0);
        // Ten words ("two", "plus", "three", "equals", "five point zero e plus
        // zero") at espeak-ng's usual 170 words a minute take about 3.5 s
        // with the gaps between them: at least a second of sound, and far
        // less than ten, which only repeated or endless speech would reach.
        const double seconds = stack.soundSeconds(start, stack.samples());
        qInfo("speech heard: %.2f s in %.2f s recorded, peak %.1f dBFS", seconds,
            double(stack.samples() - start) / SpeechStack::SampleRate,
            stack.peakLevel(start, stack.samples()));
        QVERIFY2(seconds >= 1.0 && seconds <= 10.0, qPrintable(QString::number(seconds)));
    }

    void nothingIsHeardWithSpeechOff()
    {
        open(false);
        const qsizetype from = stack.samples();
        for (const char key : { '2', '+', '3', '=' })
            type(key);
        QCOMPARE(result(), 5.0);
        // Spoken keys sound within a fraction of a second; three seconds of
        // recording after the last key must hold no sound at all.
        const qsizetype until = stack.samples() + SpeechStack::samplesIn(3.0);
        QVERIFY(QTest::qWaitFor([&] { return stack.samples() >= until; }, WaitMs));
        const double peak = stack.peakLevel(from, until);
        qInfo("with speech off: %.2f s recorded, peak %.1f dBFS",
            double(until - from) / SpeechStack::SampleRate, peak);
        QVERIFY2(stack.soundSeconds(from, until) == 0 && peak < -60, qPrintable(QString::number(peak)));

        // The same speech output is heard when it is asked to speak: the
        // silence was the calculator's, not a stack gone quiet.
        const qsizetype marker = stack.samples();
        app->speaker().SpeakAndInterrupt(QStringLiteral("Five"));
        QVERIFY2(heardOut(marker), "nothing heard when the speech output was asked to speak");
    }
};

QTEST_MAIN(TestSpeech)
#include "tst_speech.moc"
