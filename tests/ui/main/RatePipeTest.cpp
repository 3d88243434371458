// Rate sources that are no regular files (a pipe, a device), which only POSIX systems let a
// test make.

#include "tests/ui/main/RateCommandFixture.h"
#include "ui/main/RateDownload.h"
#include "ui/main/RateFetch.h"

#include <QDir>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quantix {
namespace {

// A named pipe that nobody writes to. Should a reader wait in open for a writer, the watchdog
// opens the other end after a while, so that the test fails instead of hanging.
class Pipe {
public:
    explicit Pipe(const std::string& path) : m_path(path) {
        m_made = ::mkfifo(path.c_str(), 0600) == 0;
        if (m_made) m_watchdog = std::thread([this] { watch(); });
    }
    ~Pipe() {
        WaitedForAWriter();
        if (m_made) ::unlink(m_path.c_str());
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool made() const { return m_made; }
    QUrl url() const { return QUrl::fromLocalFile(QString::fromStdString(m_path)); }

    // Ends the watch; true when a reader had to be released.
    bool WaitedForAWriter() {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        if (m_watchdog.joinable()) m_watchdog.join();
        return m_released;
    }

private:
    void watch() {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::seconds(10), [this] { return m_done; })) return;
        // A non-blocking open for writing succeeds only while a reader waits in its open.
        while (!m_done) {
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                m_released = true;
            }
            m_wake.wait_for(lock, std::chrono::milliseconds(50));
        }
    }

    std::string m_path;
    bool m_made = false;
    std::thread m_watchdog;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_released = false;
};

QString download(const QUrl& url) {
    TRateDownload download;
    QEventLoop loop;
    QObject::connect(&download, &TRateDownload::finished, &loop, &QEventLoop::quit);
    download.Start(url);
    if (download.IsBusy()) loop.exec();
    return download.Error();
}

using test::RateCommandTest;
class RatePipeTest : public test::GuiTest {};

TEST_F(RatePipeTest, PipesAndDevicesAreRefusedWithoutWaiting) {
    Pipe pipe(programDir() + "rates.xml");
    ASSERT_TRUE(pipe.made());
    // A device that never ends, and one that is always empty.
    for (const QUrl& url : {pipe.url(), QUrl::fromLocalFile("/dev/zero"),
                            QUrl::fromLocalFile("/dev/null")}) {
        SCOPED_TRACE(url.toString().toStdString());
        EXPECT_EQ(download(url), "The file " + url.toLocalFile() +
                                     " cannot be read: it is no regular file but a pipe or a "
                                     "device.");
    }
    EXPECT_FALSE(pipe.WaitedForAWriter()) << "the read waited for a writer";
}

TEST_F(RateCommandTest, APipeAsTheSourceIsRefusedAtOnce) {
    Pipe pipe(programDir() + "rates.fifo");
    ASSERT_TRUE(pipe.made());
    // Both sources: with the world feed still there, its rates would be taken.
    qputenv("QUANTIX_RATES_URL", pipe.url().toEncoded());
    qputenv("QUANTIX_WORLD_RATES_URL", pipe.url().toEncoded());
    const std::string text = fileText("Currency.txt");

    pressCtrlU(window().LBCategories);
    EXPECT_FALSE(pipe.WaitedForAWriter()) << "the command waited for a writer";
    ASSERT_EQ(boxes().entries.size(), 1u);
    EXPECT_EQ(boxes().entries[0].kind, MessageBoxRecorder::Kind::Error);
    const QString refused = "The file " + QString::fromStdString(programDir()) +
                            "rates.fifo cannot be read: it is no regular file but a pipe or a "
                            "device.";
    EXPECT_EQ(boxes().lastText(), "The currency rates were not updated. European Central Bank: " +
                                      refused + " Rates By Exchange Rate API: " + refused +
                                      " \"Currency.txt\" is unchanged.");
    EXPECT_EQ(fileText("Currency.txt"), text);
    EXPECT_FALSE(window().RateCommand->Fetch->IsBusy());

    // The next update is no "already running": it asks the server again.
    boxes().clear();
    const int requests = m_server.requests();
    qputenv("QUANTIX_RATES_URL", m_server.url("/daily.xml").toEncoded());
    qputenv("QUANTIX_WORLD_RATES_URL", m_server.url("/world.json").toEncoded());
    pressCtrlU(window().LBCategories);
    EXPECT_EQ(m_server.requests(), requests + 2);
    EXPECT_EQ(ratesPanel(), "Rates of 24 Dec 2026 for 62 currencies; 118 older (tool tips)");
}

} // namespace
} // namespace quantix
