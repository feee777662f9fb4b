#pragma once

// A stand-in for another media player: an executable script, named as the player it
// stands for ("mpv", "vlc"...), in a folder of its own, that writes the arguments it was
// started with to a file beside it and ends. Header-only, for the tests of "open in
// another player". Folder() can go first on PATH, so that the app finds it as it would
// find the real player.
//
//     StandInPlayer mpv("mpv");
//     ExternalPlayer(mpv.program()).start(media, title);
//     EXPECT_EQ(mpv.arguments(5000), expected);

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <string>

class StandInPlayer {
public:
    explicit StandInPlayer(const QString &name) : m_program(m_dir.filePath(name))
    {
        QFile script(m_program);
        if (!script.open(QIODevice::WriteOnly))
            return;
        // Each argument ends in a zero byte, so that any text comes back as it went in;
        // written aside and renamed, so that a reader never sees half of it.
        // The shell's own words and absolute paths only: a test may leave nothing else on PATH.
        script.write("#!/bin/sh\n"
                     "out=\"${0%/*}/arguments\"\n"
                     "printf '%s\\0' \"$@\" > \"$out.part\" && /bin/mv \"$out.part\" \"$out\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString folder() const { return m_dir.path(); }
    QString program() const { return m_program; }
    bool started() const { return QFile::exists(m_dir.filePath(QStringLiteral("arguments"))); }

    // The arguments of the start, once it came (within timeoutMs); empty when none came.
    QStringList arguments(int timeoutMs) const
    {
        if (!QTest::qWaitFor([this] { return started(); }, timeoutMs))
            return {};
        QFile file(m_dir.filePath(QStringLiteral("arguments")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList arguments;
        const QList<QByteArray> parts = file.readAll().split('\0');
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) // the last part follows the last zero byte
            arguments.append(QString::fromUtf8(parts[i]));
        return arguments;
    }

    // The arguments as one readable line, each between angle brackets, for comparisons.
    std::string argumentLine(int timeoutMs) const { return lineOf(arguments(timeoutMs)); }
    static std::string lineOf(const QStringList &arguments)
    {
        std::string line;
        for (const QString &argument : arguments)
            line += '<' + argument.toStdString() + '>';
        return line;
    }

private:
    QTemporaryDir m_dir;
    QString m_program;
};

// Puts a folder first on PATH for its lifetime, or PATH to exactly that folder.
class SearchPathOverride {
public:
    SearchPathOverride(const QString &folder, bool alone) : m_saved(qgetenv("PATH"))
    {
        qputenv("PATH", alone ? folder.toLocal8Bit() : folder.toLocal8Bit() + ':' + m_saved);
    }
    ~SearchPathOverride() { qputenv("PATH", m_saved); }

private:
    QByteArray m_saved;
};
