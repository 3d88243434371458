// quantix-cli --update-rates as a user runs it: the real programs on a temporary folder, both
// sources on a loopback server of the test's own, and a real window holding the folder.

#include "builtin/BuiltinCatalogue.h"
#include "model/Category.h"
#include "tests/ui/main/RateServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace quantix {
namespace {

// Runs the real command-line program as a child process and checks its exit status, its two output
// streams and the files it leaves behind. SetUp offers the two feeds on a loopback server,
// folder() makes a temporary package, and environment() points the child at both. run() starts the
// child and turns an event loop, because the server lives in the test's own process and must
// answer while the child waits. A path the server does not know, such as "/missing", stands for a
// source that is down.
struct Ran {
    // Stays -1 for a program that crashed or was killed; the tests expect 0, 1 or 2, so it can
    // match none of them.
    int status = -1;
    QString out, err;
};

class RateCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.listening());
        m_server.serveXml("/daily.xml", test::ecbDailyXml());
        m_server.serveJson("/world.json", test::worldRatesJson());
    }

    // A folder with one package in use holding Currency as installed from the default file.
    static std::unique_ptr<QTemporaryDir> folder() {
        // The folder is deleted from disk together with this object, so the caller has to hold the
        // pointer for as long as a program works in it.
        auto dir = std::make_unique<QTemporaryDir>();
        // The slash is needed because file names are appended directly, as in path + "Work.qx".
        const std::string path = dir->path().toStdString() + '/';
        TCategories package;
        package.PackageName = "Work";
        package.Active = true;
        std::deque<std::string> list{"Length", "Currency"};
        // Comes before SaveToFile, or the saved package would hold no categories for the program
        // to load.
        InstallCategories(package, list, path);
        package.SaveToFile(path + "Work.qx");
        return dir;
    }

    QProcessEnvironment environment(const QTemporaryDir& dir, const QByteArray& bank,
                                    const QByteArray& world) const {
        // Starts from the test's own environment so that the child still finds its libraries and
        // plug-ins; the entries below override what differs.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Lets the window program of the last test start on a machine without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUANTIX_PROGRAM_DIR", dir.path());
        env.insert("QUANTIX_RATES_URL", m_server.url(QString::fromLatin1(bank)).toString());
        env.insert("QUANTIX_WORLD_RATES_URL", m_server.url(QString::fromLatin1(world)).toString());
        return env;
    }

    // Runs the program to its end while this test's event loop serves the rates.
    static Ran run(const QString& program, const QStringList& args,
                   const QProcessEnvironment& env) {
        // The process outlives the loop below, so its exit code and output can still be read after
        // the loop has ended.
        QProcess process;
        process.setProcessEnvironment(env);
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        // A program that cannot be started reports an error and never sends finished; without this
        // connection the loop would turn until the watchdog fires.
        QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        // Only so that a program that never ends fails the test rather than hanging it.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, &loop, &QEventLoop::quit);
        watchdog.start(60000);
        process.start(program, args);
        // A blocking waitForFinished() here would stop the server from answering, and the child
        // would wait for rates that cannot come.
        loop.exec();
        // True when the watchdog ended the loop. The program is killed and waited for, so that no
        // child is left running and what it has printed so far can be read.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << program.toStdString() << " did not end";
        }
        // An exit code has a meaning only after a normal exit, so a crash is turned into -1.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    static std::string fileText(const QTemporaryDir& dir, const char* name) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::ReadOnly)) return "<none>";
        return file.readAll().toStdString();
    }

    test::RateServer m_server;
};

// The exit status counts the damage: 0 when both sources answered, 1 when one failed and the
// other's rates were still written, 2 when nothing was updated.
TEST_F(RateCliTest, UpdatesFromBothSourcesAndSaysWhatFailed) {
    const char* const world = "Rates By Exchange Rate API: The server answered with HTTP status "
                              "404 (Not Found).";
    const char* const bank = "European Central Bank: The server answered with HTTP status 404 "
                             "(Not Found).";
    struct Case {
        const char* name;
        QByteArray bank, world;
        int status;
        const char* out; // "" for nothing
        const char* err; // contained in standard error, "" for nothing
        const char* ngn; // the Nigerian naira's line afterwards, or its 1998 one
    };
    // The date printed is the later one of the sources that answered: 24 Dec with the world feed,
    // 23 Dec from the bank alone. The naira shows where rates come from, as the bank's feed does
    // not change it: with the world feed down it keeps 0.04566210.
    const Case cases[] = {
        {"both sources", "/daily.xml", "/world.json", 0,
         "Rates of 24 Dec 2026 for 62 currencies; 118 older (quantix-cli --define CODE)\n", "",
         "NGN Nigerian Naira                        0.0006471654"},
        {"the world feed down", "/daily.xml", "/missing", 1,
         "Rates of 23 Dec 2026 for 52 currencies; 123 older (quantix-cli --define CODE)\n", world,
         "NGN Nigerian Naira                        0.04566210"},
        {"the bank down", "/missing", "/world.json", 1,
         "Rates of 24 Dec 2026 for 35 currencies; 138 older (quantix-cli --define CODE)\n", bank,
         "NGN Nigerian Naira                        0.0006471654"},
        {"both down", "/missing", "/missing", 2, "", "the rates were not updated",
         "NGN Nigerian Naira                        0.04566210"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case; otherwise the rates written by one case would be the
        // starting point of the next.
        const std::unique_ptr<QTemporaryDir> dir = folder();
        const std::string before = fileText(*dir, "Currency.txt");
        const Ran ran = run(QStringLiteral(QUANTIX_CLI), {"--update-rates"},
                            environment(*dir, c.bank, c.world));
        EXPECT_EQ(ran.status, c.status) << ran.err.toStdString();
        EXPECT_EQ(ran.out.toStdString(), c.out);
        EXPECT_TRUE(ran.err.contains(QString::fromLatin1(c.err))) << ran.err.toStdString();
        const std::string after = fileText(*dir, "Currency.txt");
        EXPECT_NE(after.find(c.ngn), std::string::npos);
        // With no source left the rate file must be the same byte for byte and no record of an
        // update may appear. There are no new rates to look up, so the --names check is skipped.
        if (c.status == 2) {
            EXPECT_EQ(after, before);
            EXPECT_EQ(fileText(*dir, "CurrencyUpdate.txt"), "<none>");
            continue;
        }
        // The package in use holds the new rates: the command line reads them from there.
        const Ran names = run(QStringLiteral(QUANTIX_CLI), {"--names", "1", "EUR"},
                              environment(*dir, c.bank, c.world));
        EXPECT_EQ(names.status, 0) << names.err.toStdString();
        // The first line of --names ends with the sentence of the update, without its line break
        // and the program's name: "Rates of 24 Dec 2026 for 62 currencies; 118 older (--define
        // CODE)" in the first case.
        EXPECT_TRUE(names.out.section('\n', 0, 0)
                        .endsWith(QString::fromLatin1(c.out).trimmed().replace(
                            "quantix-cli --define", "--define")))
            << names.out.section('\n', 0, 0).toStdString();
    }
}

// The rows cover four origins of a rate: the world feed, the bank, the 1998 file where neither
// feed has the currency, and the dollar as the base. The yen is worked out from the bank's rates
// per euro: 1.0844 dollars / 168.84 yen = 0.006422649.
TEST_F(RateCliTest, DefineNamesTheDateAndSourceOfARate) {
    const std::unique_ptr<QTemporaryDir> dir = folder();
    const QProcessEnvironment env = environment(*dir, "/daily.xml", "/world.json");
    // The same environment, and so the same folder, serves the --define runs below; if this update
    // fails, the rows would mean nothing.
    ASSERT_EQ(run(QStringLiteral(QUANTIX_CLI), {"--update-rates"}, env).status, 0);
    const struct {
        const char* symbol;
        const char* line;
    } rows[] = {
        {"NGN", "NGN (Nigerian Naira): 0.0006471654 USD, rate of 24 Dec 2026, Rates By Exchange "
                "Rate API, https://www.exchangerate-api.com\n"},
        {"JPY", "JPY (Japanese Yen): 0.006422649 USD, rate of 23 Dec 2026, European Central "
                "Bank\n"},
        {"XAU", "XAU (Gold Ounces (New York)): 307.3 USD, rate of 16 Apr 1998, the rate file of "
                "1998\n"},
        {"USD", "USD (American Dollars): 1 USD, the base of the rates\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.symbol);
        const Ran ran = run(QStringLiteral(QUANTIX_CLI), {"--define", row.symbol}, env);
        EXPECT_EQ(ran.status, 0) << ran.err.toStdString();
        EXPECT_EQ(ran.out.toStdString(), row.line);
    }
}

TEST_F(RateCliTest, RefusedWhileTheWindowHoldsTheFolder) {
    const std::unique_ptr<QTemporaryDir> dir = folder();
    const QProcessEnvironment env = environment(*dir, "/daily.xml", "/world.json");
    QProcess window;
    window.setProcessEnvironment(env);
    window.start(QStringLiteral(QUANTIX_EXECUTABLE), {});
    // Tells only that the process exists. It takes the lock some time later, hence the wait below.
    ASSERT_TRUE(window.waitForStarted(10000));
    QElapsedTimer clock;
    clock.start();
    const QString lock = dir->filePath("Quantix.lock");
    // A new QFileInfo is made on each turn because one object may keep its first answer. A missing
    // file has size 0 too, so the loop goes on until the lock has content or 20 seconds have
    // passed.
    while (QFileInfo(lock).size() == 0 && clock.elapsed() < 20000)
        QThread::msleep(20);
    ASSERT_GT(QFileInfo(lock).size(), 0) << "the window never took the lock";

    const std::string before = fileText(*dir, "Currency.txt");
    // Counted once the window is up, so that a difference afterwards can be put down to the
    // command-line run.
    const int requests = m_server.requests();
    const Ran ran = run(QStringLiteral(QUANTIX_CLI), {"--update-rates"}, env);
    EXPECT_EQ(ran.status, 2);
    EXPECT_TRUE(ran.err.contains("the Quantix window is running on")) << ran.err.toStdString();
    EXPECT_EQ(m_server.requests(), requests) << "nothing is fetched without the lock";
    EXPECT_EQ(fileText(*dir, "Currency.txt"), before);

    // The window would run on for ever, so it is killed. The wait lets it end before the QProcess
    // and then the folder it works in are destroyed.
    window.kill();
    window.waitForFinished(10000);
}

} // namespace
} // namespace quantix
