// Downloading and reading the rate file, against a loopback server the tests start.

#include "ui/main/RateDownload.h"

#include "builtin/RateUpdate.h"
#include "platform/gui/Settings.h"
#include "tests/support/GuiFixture.h"
#include "tests/ui/main/RateServer.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#if QT_CONFIG(ssl)
#include <QSslSocket>
#endif

#include <gtest/gtest.h>

#include <vector>

namespace quantix {
namespace {

using test::RateServer;

// Outcome of one fetch. An empty error means that both the download and the reading succeeded;
// when the download itself fails, feed keeps its default state, because the parser is not run
// then.
struct Fetched {
    QString error;
    TRateFeed feed;
    bool cancelled = false;
};

// Downloads `url` and reads the answer as the command does; the error of the first step that
// refuses.
Fetched fetch(const QUrl& url, int timeoutMs = 2000, qint64 maxBytes = 1024 * 1024) {
    TRateDownload download;
    download.TimeoutMs = timeoutMs;
    download.MaxBytes = maxBytes;
    QEventLoop loop;
    // Connected before Start, so that the signal cannot be missed once the loop runs.
    QObject::connect(&download, &TRateDownload::finished, &loop, &QEventLoop::quit);
    download.Start(url);
    // A download that is already over when Start returns has sent its finished signal to a loop
    // that was not running yet, where quit has no effect. Without this check exec would then wait
    // for a second signal that does not come.
    if (download.IsBusy()) loop.exec();
    Fetched result;
    result.cancelled = download.Cancelled();
    result.error = download.Error();
    // The body is read only after a download without error. Otherwise the parser's complaint about
    // an empty or partial body would hide the real cause.
    if (result.error.isEmpty()) result.error = ParseRateFeed(download.Body(), result.feed);
    return result;
}

// Googletest builds a new fixture for each test, so the served paths and the request counter start
// afresh. A test adds its own paths to m_server; "/daily.xml" with the thirty default rates is
// there from the start.
class RateDownloadTest : public test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a missing port shows up
        // here and not as a row of connection errors.
        ASSERT_TRUE(m_server.listening());
        m_server.serveXml("/daily.xml", test::ecbDailyXml());
    }
    RateServer m_server;
};

TEST_F(RateDownloadTest, TheBanksDailyFile) {
    const Fetched f = fetch(m_server.url("/daily.xml"));
    ASSERT_EQ(f.error, "");
    EXPECT_EQ(f.feed.Date, "2026-12-23");
    EXPECT_EQ(f.feed.Source, "European Central Bank");
    // Must stay an ASSERT: the lines below index up to 19 and would read past the end of a shorter
    // list.
    ASSERT_EQ(f.feed.Rates.size(), 30u);
    EXPECT_EQ(f.feed.Rates[0].first, "USD");
    // Compared without a tolerance, against a long double literal.
    EXPECT_EQ(f.feed.Rates[0].second, 1.0844L);
    // IDR is the twentieth entry of the default file, so index 19 also shows that the rates keep
    // the order of the file.
    EXPECT_EQ(f.feed.Rates[19].first, "IDR");
    EXPECT_EQ(f.feed.Rates[19].second, 17371.05L);
}

// Each path serves an answer with one defect, and the table below expects the full sentence for
// it. The bodies are otherwise complete enough that no other check refuses them first; that is why
// most of the broken rate lists still carry a USD entry.
TEST_F(RateDownloadTest, EveryRefusalNamesItsCause) {
    // One byte more than the limit fetch sets by default: 1048577 against 1048576.
    const QByteArray big(1024 * 1024 + 1, ' ');
    m_server.serve("/missing", {"HTTP/1.1 404 Not Found", "gone"});
    // Held back for 3000 ms, ten times the 300 ms the loop below allows.
    m_server.serve("/slow", {"HTTP/1.1 200 OK", test::ecbDailyXml(), 3000});
    m_server.serve("/big", {"HTTP/1.1 200 OK", big});
    // The last value leaves out the Content-Length header. For "/big" the size is announced in the
    // headers; here it shows only as the bytes arrive, and both must end in the same message.
    m_server.serve("/big-unannounced", {"HTTP/1.1 200 OK", big, 0, false});
    m_server.serveXml("/malformed", test::ecbDailyXml().left(400));
    m_server.serveXml("/html", "<html><body>Maintenance</body></html>");
    m_server.serveXml("/text", "USD 1.08\nJPY 160\n");
    // An empty day makes ecbDailyXml write the inner Cube without its time attribute.
    m_server.serveXml("/nodate", test::ecbDailyXml(""));
    m_server.serveXml("/baddate", test::ecbDailyXml("23.12.2026"));
    // The XML comment stands in for an empty list: ecbDailyXml takes an empty argument as a wish
    // for its thirty default rates, and the file would then be accepted.
    m_server.serveXml("/norates", test::ecbDailyXml("2026-12-23", "\t\t\t<!-- none -->\n"));
    // The rates stand beside the dated Cube, not inside it. They must not be taken as rates of
    // that day, so the answer counts as having none.
    m_server.serveXml("/undated",
                      "<gesmes:Envelope xmlns:gesmes='http://www.gesmes.org/xml/2002-08-01'>"
                      "<Cube><Cube currency='USD' rate='1.08'/><Cube currency='JPY' rate='160'/>"
                      "<Cube time='2026-12-23'></Cube></Cube></gesmes:Envelope>");
    m_server.serveXml("/negative",
                      test::ecbDailyXml("2026-12-23", "<Cube currency='USD' rate='1.08'/>"
                                                      "<Cube currency='JPY' rate='-1.5'/>"));
    m_server.serveXml("/word", test::ecbDailyXml("2026-12-23", "<Cube currency='USD' rate='1.08'/>"
                                                               "<Cube currency='JPY' rate='n/a'/>"));
    m_server.serveXml("/code", test::ecbDailyXml("2026-12-23", "<Cube currency='USD' rate='1.08'/>"
                                                               "<Cube currency='jp' rate='160'/>"));
    m_server.serveXml("/nodollar",
                      test::ecbDailyXml("2026-12-23", "<Cube currency='JPY' rate='160'/>"));
    m_server.serve("/away", {"HTTP/1.1 302 Found\r\nLocation: http://192.0.2.7/daily.xml", ""});
    m_server.serve("/to-ftp", {"HTTP/1.1 301 Moved\r\nLocation: ftp://127.0.0.1/daily.xml", ""});
    // A server never gets to read a file of this computer.
    m_server.serve("/to-file", {"HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname", ""});

    // A port that nobody listens on any more.
    QUrl closed;
    {
        RateServer gone;
        // The address has to be taken while the server still listens, since a closed one reports
        // port 0. When the block ends the port is closed, and connecting to it is refused.
        closed = gone.url("/daily.xml");
    }

    struct Case {
        QUrl url;
        QString error;
    };
    // The expected texts are compared whole, so a change of wording in the download or the parser
    // has to be repeated here.
    const std::vector<Case> cases = {
        {m_server.url("/missing"), "The server answered with HTTP status 404 (Not Found)."},
        {m_server.url("/slow"), "No answer came from 127.0.0.1 within 300 milliseconds."},
        {m_server.url("/big"), "The answer is larger than 1 MB."},
        {m_server.url("/big-unannounced"), "The answer is larger than 1 MB."},
        {m_server.url("/malformed"),
         "The answer is not well-formed XML: Premature end of document (line 10)."},
        {m_server.url("/html"),
         "The answer is not the euro reference rate file: it begins with <html>."},
        {m_server.url("/text"), "The answer is not XML: Start tag expected."},
        {m_server.url("/nodate"), "The answer holds no date of the rates."},
        {m_server.url("/baddate"),
         "The date of the rates, \"23.12.2026\", is not a date of the form yyyy-mm-dd."},
        {m_server.url("/norates"), "The answer holds no rates."},
        {m_server.url("/undated"), "The answer holds no rates."},
        {m_server.url("/negative"), "The rate of JPY, \"-1.5\", is not a positive number."},
        {m_server.url("/word"), "The rate of JPY, \"n/a\", is not a positive number."},
        {m_server.url("/code"), "\"jp\" is not a currency code of three capital letters."},
        {m_server.url("/nodollar"),
         "The answer has no rate for the US dollar, in which \"Currency.txt\" counts."},
        {m_server.url("/away"),
         "The server sent the request on to another address, which is not followed: "
         "\"http://192.0.2.7/daily.xml\" is an unencrypted http: address; only https: addresses "
         "are used (http: only on this computer, 127.0.0.1 or ::1)."},
        {m_server.url("/to-ftp"),
         "The server sent the request on to another address, which is not followed: "
         "\"ftp://127.0.0.1/daily.xml\" is neither an https: nor a file: address."},
        {m_server.url("/to-file"),
         "The server sent the request on to another address, which is not followed: "
         "\"file:///etc/hostname\" is a file on this computer; a server may not send the "
         "request there."},
        {closed, "No connection to 127.0.0.1: Connection refused."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toString().toStdString());
        // The 300 ms apply to all cases, not just to "/slow", whose message quotes the number.
        EXPECT_EQ(fetch(c.url, 300).error, c.error);
    }
}

// A rate that is a number but lies outside 0.000001 to 1000000000 does not spoil the file: its
// code goes to OutOfRange and the other rates are kept. The exception is the dollar, whose loss
// refuses the whole answer.
TEST_F(RateDownloadTest, RatesOutOfRangeAreSetAsideAndNamed) {
    // A 1 and 3999 zeros, that is 10 to the power 3999 written out in full. It tests a huge value
    // without an exponent, next to the 1e4000 of JPY.
    const QByteArray digits4000 = "1" + QByteArray(3999, '0');
    m_server.serveXml("/absurd", test::ecbDailyXml("2026-12-23",
                                                   "<Cube currency='USD' rate='1.0844'/>"
                                                   "<Cube currency='JPY' rate='1e4000'/>"
                                                   "<Cube currency='GBP' rate='1e-4000'/>"
                                                   "<Cube currency='CHF' rate='0'/>"
                                                   "<Cube currency='SEK' rate='1.5e9'/>"
                                                   "<Cube currency='NOK' rate='1e-7'/>"
                                                   "<Cube currency='IDR' rate='" +
                                                   digits4000 + "'/>"
                                                   "<Cube currency='KRW' rate='1e9'/>"
                                                   "<Cube currency='BGN' rate='0.000001'/>"));
    const Fetched f = fetch(m_server.url("/absurd"));
    ASSERT_EQ(f.error, "");
    // Nine entries are served: three are kept and six set aside.
    ASSERT_EQ(f.feed.Rates.size(), 3u);
    EXPECT_EQ(f.feed.Rates[0], (std::pair<std::string, Extended>("USD", 1.0844L)));
    // KRW and BGN sit exactly on the two bounds and are kept, so the range includes its ends; SEK
    // at 1.5e9 and NOK at 1e-7 fall just outside.
    EXPECT_EQ(f.feed.Rates[1], (std::pair<std::string, Extended>("KRW", 1e9L)));
    EXPECT_EQ(f.feed.Rates[2], (std::pair<std::string, Extended>("BGN", 1e-6L)));
    // Listed in the order of the file. CHF with a rate of 0 belongs here, whereas a negative rate
    // such as -1.5 refuses the whole file.
    EXPECT_EQ(f.feed.OutOfRange,
              (std::vector<std::string>{"JPY", "GBP", "CHF", "SEK", "NOK", "IDR"}));

    // Without the dollar's rate nothing can be counted; a text that is no decimal is no rate.
    const QByteArray code300(300, 'A');
    struct Case {
        QByteArray cubes;
        QString error;
    };
    // The last two cases fix the order of the checks. With the rate 1e4000 the overlong code is
    // what gets refused, so the code is checked before the range; with a rate that is no number
    // the rate is named, so that is checked before the code. The rate is shortened like the code:
    // "x1" and 77 zeros make 79 characters.
    const std::vector<Case> cases = {
        {"<Cube currency='USD' rate='1e4000'/><Cube currency='JPY' rate='160'/>",
         "The rate of the US dollar, in which \"Currency.txt\" counts, is out of range "
         "(0.000001 to 1000000000 dollars per euro)."},
        {"<Cube currency='USD' rate='1.08'/><Cube currency='JPY' rate='inf'/>",
         "The rate of JPY, \"inf\", is not a positive number."},
        {"<Cube currency='USD' rate='1.08'/><Cube currency='JPY' rate='nan'/>",
         "The rate of JPY, \"nan\", is not a positive number."},
        {"<Cube currency='USD' rate='1.08'/><Cube currency='" + code300 + "' rate='1e4000'/>",
         "\"" + QString(79, 'A') + QChar(0x2026) +
             "\" is not a currency code of three capital letters."},
        {"<Cube currency='USD' rate='1.08'/><Cube currency='" + code300 + "' rate='x" +
             digits4000 + "'/>",
         "The rate of " + QString(79, 'A') + QChar(0x2026) + ", \"x1" + QString(77, '0') +
             QChar(0x2026) + "\", is not a positive number."},
    };
    for (const Case& c : cases) {
        // Cut to 70 characters, since the last case holds a rate of 4001.
        SCOPED_TRACE(c.cubes.left(70).toStdString());
        // Serving the same path again replaces the answer of the case before.
        m_server.serveXml("/case", test::ecbDailyXml("2026-12-23", c.cubes));
        EXPECT_EQ(fetch(m_server.url("/case")).error, c.error);
    }
}

// A redirect may give a complete address or only a path, which is then resolved against the
// address that was asked.
TEST_F(RateDownloadTest, RedirectOnThisComputerIsFollowed) {
    m_server.serve("/moved",
                   {"HTTP/1.1 302 Found\r\nLocation: " + m_server.url("/daily.xml").toEncoded(), ""});
    m_server.serve("/relative", {"HTTP/1.1 301 Moved Permanently\r\nLocation: /daily.xml", ""});
    for (const char* path : {"/moved", "/relative"}) {
        SCOPED_TRACE(path);
        const int requests = m_server.requests();
        const Fetched f = fetch(m_server.url(path));
        EXPECT_EQ(f.error, "");
        EXPECT_EQ(f.feed.Rates.size(), 30u);
        // Two requests: one for the redirect and one for the file it points to.
        EXPECT_EQ(m_server.requests(), requests + 2);
    }
}

TEST_F(RateDownloadTest, AtMostFiveRedirectsAreFollowed) {
    // /hop1 .. /hop6: each sends the request on to the next, the last to the bank's file.
    for (int i = 1; i <= 6; ++i)
        m_server.serve("/hop" + QByteArray::number(i),
                       {"HTTP/1.1 302 Found\r\nLocation: " +
                            (i == 6 ? QByteArray("/daily.xml")
                                    : "/hop" + QByteArray::number(i + 1)),
                        ""});
    // Points to itself, so only the limit on redirects ends it.
    m_server.serve("/loop", {"HTTP/1.1 301 Moved Permanently\r\nLocation: /loop", ""});
    const QString tooMany =
        "The server sent the request on more than 5 times: too many redirects.";
    struct Case {
        const char* path;
        int requests;
        QString error;
    };
    // From "/hop2" the requests are hop2, hop3, hop4, hop5, hop6 and daily.xml: six requests over
    // five redirects. From "/hop1" the sixth request is hop6, and its redirect would be one too
    // many.
    const std::vector<Case> cases = {
        {"/hop2", 6, ""},      // five hops
        {"/hop1", 6, tooMany}, // six: the sixth is not asked
        {"/loop", 6, tooMany},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The server counts over the whole test, so each case looks at the difference.
        const int before = m_server.requests();
        const Fetched f = fetch(m_server.url(c.path));
        EXPECT_EQ(f.error, c.error);
        EXPECT_EQ(m_server.requests() - before, c.requests);
        if (c.error.isEmpty()) {
            EXPECT_EQ(f.feed.Rates.size(), 30u);
        }
    }
}

TEST_F(RateDownloadTest, AFailureAfterARedirectNamesTheHostThatFailed) {
    RateServer second(QStringLiteral("127.0.0.2"));
    if (!second.listening()) GTEST_SKIP() << "127.0.0.2 cannot be listened on here";
    // 410 and not 404, which RateServer answers for any path it does not know: the status proves
    // that this very entry was reached.
    second.serve("/missing", {"HTTP/1.1 410 Gone", ""});
    QUrl closed;
    {
        RateServer gone(QStringLiteral("127.0.0.2"));
        closed = gone.url("/daily.xml");
    }
    m_server.serve("/to-second", {"HTTP/1.1 307 Temporary Redirect\r\nLocation: " +
                                      second.url("/daily.xml").toEncoded(), ""});
    m_server.serve("/to-gone", {"HTTP/1.1 302 Found\r\nLocation: " + closed.toEncoded(), ""});
    m_server.serve("/to-missing", {"HTTP/1.1 302 Found\r\nLocation: " +
                                       second.url("/missing").toEncoded(), ""});
    // A date other than the default, so that the feed shows which server it came from.
    second.serveXml("/daily.xml", test::ecbDailyXml("2026-11-30"));
    second.serve("/slow", {"HTTP/1.1 200 OK", test::ecbDailyXml(), 3000});
    m_server.serve("/to-slow", {"HTTP/1.1 302 Found\r\nLocation: " +
                                    second.url("/slow").toEncoded(), ""});

    EXPECT_EQ(fetch(m_server.url("/to-second")).feed.Date, "2026-11-30");
    EXPECT_EQ(fetch(m_server.url("/to-gone")).error,
              "No connection to 127.0.0.2: Connection refused.");
    EXPECT_EQ(fetch(m_server.url("/to-missing")).error,
              "The server answered with HTTP status 410 (Gone).");
    EXPECT_EQ(fetch(m_server.url("/to-slow"), 300).error,
              "No answer came from 127.0.0.2 within 300 milliseconds.");
}

#if QT_CONFIG(ssl)
TEST_F(RateDownloadTest, HttpsFollowsToAnotherHostButNeverDownToHttp) {
    // Qt may be built with TLS support and still find no usable library at run time, which the
    // preprocessor check cannot tell.
    if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS here";
    RateServer first(QStringLiteral("127.0.0.1"), RateServer::Scheme::Https);
    RateServer second(QStringLiteral("127.0.0.2"), RateServer::Scheme::Https);
    // The certificate names 127.0.0.1 and 127.0.0.2 only.
    RateServer unnamed(QStringLiteral("127.0.0.3"), RateServer::Scheme::Https);
    if (!first.listening() || !second.listening() || !unnamed.listening())
        GTEST_SKIP() << "127.0.0.2 and 127.0.0.3 cannot be listened on here";
    for (RateServer* server : {&first, &second, &unnamed})
        server->serveXml("/daily.xml", test::ecbDailyXml());
    // The three redirects lead to another host with a valid certificate, to plain http: on this
    // computer, and to a host the certificate does not name.
    first.serve("/elsewhere", {"HTTP/1.1 302 Found\r\nLocation: " +
                                   second.url("/daily.xml").toEncoded(), ""});
    first.serve("/down", {"HTTP/1.1 302 Found\r\nLocation: " +
                              m_server.url("/daily.xml").toEncoded(), ""});
    first.serve("/unnamed", {"HTTP/1.1 302 Found\r\nLocation: " +
                                 unnamed.url("/daily.xml").toEncoded(), ""});

    // Not trusted yet: the certificate is refused with the reason the system gives. Wine's TLS
    // (for the Windows build's suites) serves no handshake at all, so there is nothing to test.
    const QString untrusted = fetch(first.url("/daily.xml")).error;
    if (untrusted == QLatin1String("No connection to 127.0.0.1: Connection closed."))
        GTEST_SKIP() << "this system's TLS serves no handshake on the loopback";
    EXPECT_EQ(untrusted,
              "The certificate of 127.0.0.1 is not accepted: The certificate is self-signed, "
              "and untrusted.");

    // Needs a name: a temporary would put the old configuration back at the end of this line. It
    // stays in force for all the cases below.
    const test::TrustedCertificate trusted;
    struct Case {
        QUrl url;
        QString error;
        int secondRequests;
    };
    const std::vector<Case> cases = {
        {first.url("/daily.xml"), "", 0},
        {first.url("/elsewhere"), "", 1},
        {first.url("/down"),
         "The server sent the request on to another address, which is not followed: \"" +
             m_server.url("/daily.xml").toString() +
             "\" is an unencrypted http: address; a request made over https: is not sent on "
             "to one.",
         0},
        {first.url("/unnamed"),
         "The certificate of 127.0.0.3 is not accepted: The host name did not match any of the "
         "valid hosts for this certificate.",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toString().toStdString());
        // Taken before each case, to show that the redirect to http: is refused without a request
        // to the plain server.
        const int plain = m_server.requests();
        const int before = second.requests();
        const Fetched f = fetch(c.url);
        EXPECT_EQ(f.error, c.error);
        if (c.error.isEmpty()) {
            EXPECT_EQ(f.feed.Rates.size(), 30u);
        }
        EXPECT_EQ(second.requests() - before, c.secondRequests);
        EXPECT_EQ(m_server.requests(), plain) << "nothing was asked over http:";
    }
}
#endif

TEST_F(RateDownloadTest, SavedCopyReadFromAFileAddress) {
    QTemporaryDir dir;
    QFile file(dir.filePath("eurofxref-daily.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::ecbDailyXml("2026-11-30"));
    // Closing writes out what QFile still buffers; fetch opens the file by its name and would
    // otherwise find it incomplete.
    file.close();

    const Fetched f = fetch(QUrl::fromLocalFile(file.fileName()));
    EXPECT_EQ(f.error, "");
    EXPECT_EQ(f.feed.Date, "2026-11-30");

    // The reason after the colon comes from the system and differs between platforms, so only the
    // beginning of the sentence is compared.
    const Fetched missing = fetch(QUrl::fromLocalFile(dir.filePath("none.xml")));
    // The path as the system writes it, and the sentence ends with one full stop.
    EXPECT_TRUE(missing.error.startsWith("The file " + QDir::toNativeSeparators(dir.filePath("none.xml")) +
                                         " cannot be read: "))
        << missing.error.toStdString();
    EXPECT_FALSE(missing.error.endsWith("..")) << missing.error.toStdString();
}

TEST_F(RateDownloadTest, AFileAddressTakesARegularFileOfAtMostTheLimit) {
    QTemporaryDir dir;
    const QByteArray xml = test::ecbDailyXml("2026-11-30");
    QFile file(dir.filePath("daily.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml);
    file.close();
    // A folder with the name of a rate file, so that only its kind can give it away.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.xml"));
    const QString shown = QDir::toNativeSeparators(dir.path());

    struct Case {
        const char* name;
        qint64 maxBytes;
        QString error;
    };
    // The limit itself is still allowed: a file of exactly maxBytes is read, and with one byte
    // less allowed it is refused. That limit is no whole number of megabytes, and the message
    // gives it in bytes.
    const std::vector<Case> cases = {
        {"daily.xml", xml.size(), ""},
        {"daily.xml", xml.size() - 1,
         "The file " + QDir::toNativeSeparators(dir.filePath("daily.xml")) + " is larger than " +
             QString::number(xml.size() - 1) + " bytes."},
        {"folder.xml", 1024 * 1024,
         "The file " + QDir::toNativeSeparators(dir.filePath("folder.xml")) +
             " cannot be read: it is a folder."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Fetched f = fetch(QUrl::fromLocalFile(dir.filePath(c.name)), 2000, c.maxBytes);
        EXPECT_EQ(f.error, c.error);
        if (c.error.isEmpty()) {
            EXPECT_EQ(f.feed.Date, "2026-11-30");
        }
    }
}

TEST_F(RateDownloadTest, CancelEndsTheDownload) {
    m_server.serve("/slow", {"HTTP/1.1 200 OK", test::ecbDailyXml(), 3000});
    TRateDownload download;
    int finished = 0;
    QObject::connect(&download, &TRateDownload::finished, [&] { ++finished; });
    download.Start(m_server.url("/slow"));
    // The answer is held back for three seconds, so the download must still be running; otherwise
    // there would be nothing to cancel and the loop below could wait forever.
    ASSERT_TRUE(download.IsBusy());
    // Runs from the event loop, long before the answer is due at 3000 ms.
    QTimer::singleShot(50, &download, &TRateDownload::Cancel);
    QEventLoop loop;
    QObject::connect(&download, &TRateDownload::finished, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(download.IsBusy());
    EXPECT_TRUE(download.Cancelled());
    EXPECT_EQ(download.Error(), "The update was cancelled.");
    EXPECT_TRUE(download.Body().isEmpty());
    // Gives events still in the queue time to arrive, so that a second finished signal would be
    // counted.
    QTest::qWait(20);
    EXPECT_EQ(finished, 1);
}

TEST_F(RateDownloadTest, OnlyHttpsFileAndThisComputersHttp) {
    const std::vector<std::pair<QString, bool>> cases = {
        {"https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml", true},
        {"file:///home/user/rates.xml", true},
        {"http://127.0.0.1:8080/rates.xml", true},
        {"http://[::1]:8080/rates.xml", true},
        {"http://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml", false},
        {"http://localhost/rates.xml", false},
        {"http://10.0.0.1/rates.xml", false},
        {"ftp://127.0.0.1/rates.xml", false},
        {"file://server/share/rates.xml", false},
        {"https:///rates.xml", false},
        {"rates.xml", false},
        {"", false},
    };
    for (const auto& [text, allowed] : cases) {
        SCOPED_TRACE(text.toStdString());
        // An empty refusal means that the address may be used.
        EXPECT_EQ(RatesUrlRefusal(QUrl(text)).isEmpty(), allowed) << RatesUrlRefusal(QUrl(text)).toStdString();
    }
}

TEST_F(RateDownloadTest, AddressFromEnvironmentThenSettingThenTheBank) {
    QTemporaryDir dir;
    // Each call opens the same file anew, so a value written later in the test is seen. The
    // function refers to dir and must be replaced before dir is gone.
    const SettingsSource previous = SetCalculatorSettingsSource([&] {
        return std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat);
    });
    const QByteArray environment = qgetenv("QUANTIX_RATES_URL");
    // A value set in the environment of the test run would win over the setting and the default
    // checked next.
    qunsetenv("QUANTIX_RATES_URL");

    EXPECT_EQ(RatesSourceUrl(), QUrl(QString::fromLatin1(kEcbRatesUrl)));
    {
        // The block matters: QSettings writes its changes to the file at the latest when it is
        // destroyed, before the next line reads them.
        QSettings settings(dir.filePath("settings.ini"), QSettings::IniFormat);
        settings.setValue("RatesSource", "/srv/rates/daily.xml");
    }
    // A plain path in the setting becomes a file: address.
    EXPECT_EQ(RatesSourceUrl(), QUrl::fromLocalFile("/srv/rates/daily.xml"));
    qputenv("QUANTIX_RATES_URL", "http://127.0.0.1:1/x.xml");
    // The setting is still there, so this shows that the environment goes first.
    EXPECT_EQ(RatesSourceUrl(), QUrl("http://127.0.0.1:1/x.xml"));

    // qgetenv gives a null array for a variable that was not set and an empty one for a variable
    // set to nothing; isNull keeps the two apart, isEmpty would not.
    if (environment.isNull())
        qunsetenv("QUANTIX_RATES_URL");
    else
        qputenv("QUANTIX_RATES_URL", environment);
    SetCalculatorSettingsSource(previous);
}

} // namespace
} // namespace quantix
