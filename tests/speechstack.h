// SPDX-License-Identifier: GPL-3.0-or-later
// A speech stack of a test's own: a PulseAudio server whose one output is a
// null sink, a speech-dispatcher that speaks into it through its espeak-ng
// module, and a recorder of that sink's monitor. Everything runs from a
// temporary runtime folder; the processes stop with the object, and die with
// the test process if it ends early, so none is left running.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/prctl.h>

class SpeechStack
{
public:
    // The recording: 16-bit mono samples at this rate.
    static constexpr int SampleRate = 16000;

    SpeechStack() = default;
    SpeechStack(const SpeechStack &) = delete;
    SpeechStack &operator=(const SpeechStack &) = delete;
    ~SpeechStack() { stop(); }

    // Starts the audio server, speech-dispatcher and the recorder. Returns
    // what went wrong (diagnostics() tells more), or an empty text when all
    // three run.
    QString start()
    {
        if (!runtime.isValid())
            return QStringLiteral("no temporary folder");
        for (const char *program : { "pulseaudio", "parec", "speech-dispatcher" })
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                return QStringLiteral("%1 is not installed (scripts/setup installs it)").arg(program);
        QDir(runtime.path()).mkpath(QStringLiteral("home"));
        QDir(runtime.path()).mkpath(QStringLiteral("speech-dispatcher/modules"));

        // These modules and no default script: no sound card, no session
        // bus, and a socket of its own.
        write(QStringLiteral("pulseaudio.pa"),
            QStringLiteral("load-module module-null-sink sink_name=%1 rate=%2 channels=1\n"
                           "set-default-sink %1\n"
                           "load-module module-native-protocol-unix auth-anonymous=1 socket=%3\n")
                .arg(QLatin1String(SinkName))
                .arg(SampleRate)
                .arg(path(QStringLiteral("pulse.sock"))));
        startProcess(pulseaudio, QStringLiteral("pulseaudio"),
            { QStringLiteral("--daemonize=no"), QStringLiteral("--system=false"),
                QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                QStringLiteral("--disable-shm=yes"), QStringLiteral("--realtime=no"),
                QStringLiteral("--high-priority=no"), QStringLiteral("--log-target=stderr"),
                QStringLiteral("--log-level=error"), QStringLiteral("-n"), QStringLiteral("-F"),
                path(QStringLiteral("pulseaudio.pa")) });
        if (!waitForSocket(*pulseaudio, path(QStringLiteral("pulse.sock"))))
            return QStringLiteral("the audio server did not start");

        // The espeak-ng module with its built-in settings (an empty module
        // configuration) and no other module, so nothing else can speak.
        write(QStringLiteral("speech-dispatcher/speechd.conf"),
            QStringLiteral("CommunicationMethod \"unix_socket\"\n"
                           "SocketPath \"%1\"\n"
                           "AudioOutputMethod \"pulse\"\n"
                           "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
                           "DefaultModule espeak-ng\n")
                .arg(path(QStringLiteral("speechd.sock"))));
        write(QStringLiteral("speech-dispatcher/modules/espeak-ng.conf"), QString());
        startProcess(speechDispatcher, QStringLiteral("speech-dispatcher"),
            { QStringLiteral("--run-single"), QStringLiteral("--timeout"), QStringLiteral("0"),
                QStringLiteral("--config-dir"), path(QStringLiteral("speech-dispatcher")),
                QStringLiteral("--log-dir"), path(QStringLiteral("speech-dispatcher")),
                QStringLiteral("--pid-file"), path(QStringLiteral("speech-dispatcher/speechd.pid")) });
        if (!waitForSocket(*speechDispatcher, path(QStringLiteral("speechd.sock"))))
            return QStringLiteral("speech-dispatcher did not start (is its espeak-ng module installed?)");

        startProcess(recorder, QStringLiteral("parec"),
            { QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                QStringLiteral("--rate=%1").arg(SampleRate), QStringLiteral("--latency-msec=20"),
                QStringLiteral("--device=%1.monitor").arg(QLatin1String(SinkName)) });
        recorder->setReadChannel(QProcess::StandardOutput);
        QObject::connect(recorder.get(), &QProcess::readyReadStandardOutput, recorder.get(),
            [this] { recorded.append(recorder->readAllStandardOutput()); });
        // The monitor streams without pause, silence included.
        if (!QTest::qWaitFor(
                [this] { return samples() > 0 || recorder->state() == QProcess::NotRunning; }, 60000)
            || samples() == 0)
            return QStringLiteral("nothing recorded from the audio server");
        return QString();
    }

    // Where a speech-dispatcher client finds this one (SPEECHD_ADDRESS).
    QByteArray address() const
    {
        return "unix_socket:" + QFile::encodeName(path(QStringLiteral("speechd.sock")));
    }
    QString runtimeFolder() const { return runtime.path(); }

    // The number of samples recorded so far.
    qsizetype samples() const { return recorded.size() / 2; }
    static qsizetype samplesIn(double seconds) { return std::llround(seconds * SampleRate); }

    // Seconds of sound from sample from to sample to: the 20 ms frames whose
    // level is -40 dBFS or more. Speech is far above that, and the null
    // sink's silence is digital zero.
    double soundSeconds(qsizetype from, qsizetype to) const
    {
        double seconds = 0;
        for (qsizetype frame = from; frame + FrameSamples <= to; frame += FrameSamples)
            if (isSound(frame))
                seconds += double(FrameSamples) / SampleRate;
        return seconds;
    }

    // The loudest sample from sample from to sample to, in dBFS (-inf for
    // digital silence).
    double peakLevel(qsizetype from, qsizetype to) const
    {
        int peak = 0;
        for (qsizetype i = from; i < to; ++i)
            peak = std::max(peak, std::abs(int(sample(i))));
        return 20 * std::log10(peak / 32768.0);
    }

    // Whether sound was recorded from sample from on and has been followed
    // by a whole second of silence: speech started and has ended.
    bool soundedAndFellSilent(qsizetype from) const
    {
        qsizetype lastSound = -1;
        for (qsizetype frame = from; frame + FrameSamples <= samples(); frame += FrameSamples)
            if (isSound(frame))
                lastSound = frame;
        return lastSound >= 0 && samples() - (lastSound + FrameSamples) >= SampleRate;
    }

    // The end of each process's output and log, for a failure message.
    QString diagnostics() const
    {
        QString text;
        for (const char *name :
            { "pulseaudio.out", "speech-dispatcher.out", "speech-dispatcher/speech-dispatcher.log",
                "speech-dispatcher/espeak-ng.log", "parec.out" }) {
            QFile file(path(QString::fromLatin1(name)));
            if (file.open(QIODevice::ReadOnly))
                text += QStringLiteral("--- %1\n").arg(QLatin1String(name))
                    + QString::fromLocal8Bit(file.readAll().right(3000));
        }
        return text;
    }

private:
    static constexpr const char *SinkName = "zorvane_speech";
    static constexpr qsizetype FrameSamples = SampleRate / 50; // 20 ms

    QString path(const QString &relative) const { return QDir(runtime.path()).filePath(relative); }

    void write(const QString &relative, const QString &text) const
    {
        QFile file(path(relative));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }

    std::int16_t sample(qsizetype i) const
    {
        std::int16_t value;
        std::memcpy(&value, recorded.constData() + 2 * i, sizeof value); // little-endian, as asked of parec
        return value;
    }

    bool isSound(qsizetype frame) const
    {
        double energy = 0;
        for (qsizetype i = frame; i < frame + FrameSamples; ++i)
            energy += double(sample(i)) * sample(i);
        constexpr double threshold = 32768.0 * 0.01; // -40 dBFS
        return energy / FrameSamples >= threshold * threshold;
    }

    // Starts program with the private folders in place of the user's; it is
    // sent SIGTERM should the test process die first.
    void startProcess(
        std::unique_ptr<QProcess> &process, const QString &program, const QStringList &arguments)
    {
        process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("home")));
        environment.insert(
            QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + path(QStringLiteral("pulse.sock")));
        // Without a display no session bus is started on the side.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        process->setProcessEnvironment(environment);
        // What the recorder writes to its standard output is the recording.
        if (&process == &recorder) {
            process->setStandardErrorFile(path(program + QStringLiteral(".out")));
        } else {
            process->setProcessChannelMode(QProcess::MergedChannels);
            process->setStandardOutputFile(path(program + QStringLiteral(".out")));
        }
        process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process->start(program, arguments);
    }

    static bool waitForSocket(QProcess &process, const QString &socket)
    {
        return QTest::qWaitFor(
                   [&] { return QFileInfo::exists(socket) || process.state() == QProcess::NotRunning; },
                   60000)
            && process.state() == QProcess::Running;
    }

    void stop()
    {
        for (std::unique_ptr<QProcess> *process : { &recorder, &speechDispatcher, &pulseaudio }) {
            if (!*process || (*process)->state() == QProcess::NotRunning)
                continue;
            (*process)->terminate();
            if (!(*process)->waitForFinished(30000)) {
                (*process)->kill();
                (*process)->waitForFinished();
            }
        }
    }

    QTemporaryDir runtime;
    std::unique_ptr<QProcess> pulseaudio, speechDispatcher, recorder;
    QByteArray recorded;
};
