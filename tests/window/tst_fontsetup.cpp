// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's way that window/fontsetupreadahead works around, on the
// Qt this runs on: Qt reads fontconfig's setup only as it first lays out a
// text, not while the application starts. Should Qt read it sooner, the
// read-ahead buys nothing and goes. fontconfig's reading is seen as the
// opening of its configuration file, which the test gives it.

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTest>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>

namespace {

// Tells whether a file has been opened since the watch began.
class OpenWatch
{
public:
    explicit OpenWatch(const QString &path)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0 && inotify_add_watch(m_fd, QFile::encodeName(path), IN_OPEN) < 0) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~OpenWatch()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    bool works() const { return m_fd >= 0; }

    bool opened() const
    {
        alignas(inotify_event) std::array<char, 4096> events;
        return read(m_fd, events.data(), events.size()) > 0;
    }

private:
    int m_fd;
};

// The machine's own configuration, through a file of the test's.
QString writeConfig(const QTemporaryDir &folder)
{
    const QString path = folder.filePath(QStringLiteral("fonts.conf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("<?xml version=\"1.0\"?>\n"
               "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
               "<fontconfig>\n"
               "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
               "</fontconfig>\n");
    return path;
}

} // namespace

class TestFontSetup : public QObject
{
    Q_OBJECT

public:
    explicit TestFontSetup(const OpenWatch &watch)
        : m_watch(watch)
    {}

private slots:
    void qtReadsTheFontSetupOnlyForItsFirstText();

private:
    const OpenWatch &m_watch;
};

void TestFontSetup::qtReadsTheFontSetupOnlyForItsFirstText()
{
    if (!m_watch.works())
        QSKIP("inotify cannot watch the test's fontconfig file");
    QVERIFY2(!m_watch.opened(), "Qt read fontconfig's setup as the application started");
    QVERIFY(QFontMetrics(QApplication::font()).height() > 0);
    QVERIFY2(m_watch.opened(), "Qt laid a text out without reading fontconfig's setup");
}

int main(int argc, char *argv[])
{
    // Before the application, so that nothing reads fontconfig unwatched.
    const QTemporaryDir folder;
    const QString config = writeConfig(folder);
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config));
    const OpenWatch watch(config);
    QApplication application(argc, argv);
    TestFontSetup test(watch);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fontsetup.moc"
