/*
 * Answers HTTP requests on a loopback address with fixed replies and builds the rate files to put
 * into them. A test registers an Answer under a path, asks for its address with url, and compares
 * the request counter before and after. A connection passes from the listener through accept to
 * read, which gathers the request, looks up the path and sends the reply from a timer. With TLS
 * only the listener differs; the rest handles both kinds of socket alike. All of it runs on
 * signals, so nothing is answered unless the thread that made the server runs its event loop.
 */
#pragma once

// A loopback HTTP server for the rate update tests, and answers shaped like the bank's file.

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#if QT_CONFIG(ssl)
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

#include "tests/ui/main/TestCertificate.h"
#endif

#include <memory>
#include <string>

namespace quantix::test {

// The daily file as the bank publishes it, for one day of 30 currencies.
inline QByteArray ecbDailyXml(const QByteArray& day = "2026-12-23",
                              const QByteArray& cubes = QByteArray()) {
    // An empty argument means the default list. To get a file without rates, pass something that
    // is not empty and holds no Cube, such as an XML comment.
    const QByteArray rates = cubes.isEmpty() ? QByteArray(
        "\t\t\t<Cube currency='USD' rate='1.0844'/>\n"
        "\t\t\t<Cube currency='JPY' rate='168.84'/>\n"
        "\t\t\t<Cube currency='BGN' rate='1.9558'/>\n"
        "\t\t\t<Cube currency='CZK' rate='25.015'/>\n"
        "\t\t\t<Cube currency='DKK' rate='7.4613'/>\n"
        "\t\t\t<Cube currency='GBP' rate='0.85510'/>\n"
        "\t\t\t<Cube currency='HUF' rate='388.53'/>\n"
        "\t\t\t<Cube currency='PLN' rate='4.2718'/>\n"
        "\t\t\t<Cube currency='RON' rate='4.9775'/>\n"
        "\t\t\t<Cube currency='SEK' rate='11.6345'/>\n"
        "\t\t\t<Cube currency='CHF' rate='0.9839'/>\n"
        "\t\t\t<Cube currency='ISK' rate='149.90'/>\n"
        "\t\t\t<Cube currency='NOK' rate='11.5960'/>\n"
        "\t\t\t<Cube currency='TRY' rate='34.9471'/>\n"
        "\t\t\t<Cube currency='AUD' rate='1.6286'/>\n"
        "\t\t\t<Cube currency='BRL' rate='5.5573'/>\n"
        "\t\t\t<Cube currency='CAD' rate='1.4790'/>\n"
        "\t\t\t<Cube currency='CNY' rate='7.8470'/>\n"
        "\t\t\t<Cube currency='HKD' rate='8.4706'/>\n"
        "\t\t\t<Cube currency='IDR' rate='17371.05'/>\n"
        "\t\t\t<Cube currency='ILS' rate='4.0226'/>\n"
        "\t\t\t<Cube currency='INR' rate='90.3375'/>\n"
        "\t\t\t<Cube currency='KRW' rate='1474.68'/>\n"
        "\t\t\t<Cube currency='MXN' rate='18.2283'/>\n"
        "\t\t\t<Cube currency='MYR' rate='5.0809'/>\n"
        "\t\t\t<Cube currency='NZD' rate='1.7670'/>\n"
        "\t\t\t<Cube currency='PHP' rate='60.876'/>\n"
        "\t\t\t<Cube currency='SGD' rate='1.4576'/>\n"
        "\t\t\t<Cube currency='THB' rate='36.766'/>\n"
        "\t\t\t<Cube currency='ZAR' rate='19.4565'/>\n") : cubes;
    // An empty day leaves the time attribute out altogether.
    const QByteArray dayOpen = day.isEmpty() ? QByteArray("\t\t<Cube>\n")
                                             : "\t\t<Cube time='" + day + "'>\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
           "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">\n"
           "\t<gesmes:subject>Reference rates</gesmes:subject>\n"
           "\t<gesmes:Sender>\n"
           "\t\t<gesmes:name>European Central Bank</gesmes:name>\n"
           "\t</gesmes:Sender>\n"
           "\t<Cube>\n" +
           dayOpen + rates +
           "\t\t</Cube>\n"
           "\t</Cube>\n"
           "</gesmes:Envelope>\n";
}

// The world feed as it is published, for one day of a few currencies (in US dollars), the
// bank's among them.
inline QByteArray worldRatesJson(const QByteArray& unixTime = "1798070551",
                                 const QByteArray& rates = QByteArray()) {
    // As with the daily file, an empty argument selects the default list. Otherwise the text goes
    // between the braces as it is and must be the inside of a JSON object.
    const QByteArray list = rates.isEmpty() ? QByteArray(
        "\"USD\":1,\"AED\":3.6725,\"ARS\":1030.5,\"EGP\":50.81,\"EUR\":0.9222,"
        "\"GBP\":0.7885,\"GHS\":15.1,\"JPY\":155.7,\"NGN\":1545.2,\"PKR\":278.4,"
        "\"RUB\":102.5,\"VES\":51.9,\"VND\":25450,\"BYN\":3.27") : rates;
    // unixTime is inserted without quotes, so it has to be written as a number. The default
    // 1798070551 is 00:02:31 UTC on 24 December 2026 and agrees with the text beside it; the other
    // times stay fixed when a caller passes another value.
    return "{\"result\":\"success\",\"provider\":\"https://www.exchangerate-api.com\","
           "\"documentation\":\"https://www.exchangerate-api.com/docs/free\","
           "\"terms_of_use\":\"https://www.exchangerate-api.com/terms\","
           "\"time_last_update_unix\":" + unixTime + ","
           "\"time_last_update_utc\":\"Thu, 24 Dec 2026 00:02:31 +0000\","
           "\"time_next_update_unix\":1798156951,"
           "\"time_next_update_utc\":\"Fri, 25 Dec 2026 00:02:31 +0000\","
           "\"time_eol_unix\":0,\"base_code\":\"USD\",\"rates\":{" + list + "}}\n";
}

#if QT_CONFIG(ssl)
// The listening socket of an encrypted server: each connection is a QSslSocket that shows the
// test certificate (tests/ui/main/TestCertificate.h).
class TlsListener : public QTcpServer {
protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        // Certificate and key have to be in place before startServerEncryption, which begins the
        // handshake with them.
        socket->setLocalCertificate(QSslCertificate(QByteArray(kServerCertificatePem)));
        socket->setPrivateKey(QSslKey(QByteArray(kServerKeyPem), QSsl::Rsa));
        // A client that refuses the certificate hangs up; nothing to answer then.
        QObject::connect(socket, &QSslSocket::sslErrors, socket, [] {});
        // Overriding incomingConnection takes over this duty from QTcpServer: without it
        // nextPendingConnection would not hand out the socket.
        addPendingConnection(socket);
        socket->startServerEncryption();
    }
};

// Trusts the test certificate for every request made while it lives.
class TrustedCertificate {
public:
    // Changes the default for the whole process and keeps the former one for the destructor. The
    // test certificate is self-signed, so it is added as its own authority. Objects whose lives
    // overlap must end in reverse order, or an older configuration is lost.
    TrustedCertificate() : m_previous(QSslConfiguration::defaultConfiguration()) {
        QSslConfiguration trusting = m_previous;
        trusting.addCaCertificate(QSslCertificate(QByteArray(kServerCertificatePem)));
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~TrustedCertificate() { QSslConfiguration::setDefaultConfiguration(m_previous); }
    TrustedCertificate(const TrustedCertificate&) = delete;
    TrustedCertificate& operator=(const TrustedCertificate&) = delete;

private:
    QSslConfiguration m_previous;
};
#endif

// Serves fixed answers by path on a loopback address (127.0.0.1 unless told) and a port of its
// own, over https: when told so. Every answer closes its connection.
class RateServer : public QObject {
public:
    struct Answer {
        // Further headers follow the status line after "\r\n", with no line break at the end; read
        // adds one.
        QByteArray head; // status line and headers, without the empty line
        QByteArray body;
        // Counted from the moment the request is complete; not even the headers are sent before.
        int delayMs = 0;
        // When false, no Content-Length is sent, and only the closing of the connection marks the
        // end of the body.
        bool withLength = true;
    };
    enum class Scheme { Http, Https };

    explicit RateServer(const QString& address = QStringLiteral("127.0.0.1"),
                        Scheme scheme = Scheme::Http)
        : m_address(address), m_scheme(scheme) {
#if QT_CONFIG(ssl)
        if (scheme == Scheme::Https) m_server = std::make_unique<TlsListener>();
#else
        // Without encryption an https: server does not listen at all.
        if (scheme == Scheme::Https) {
            m_server = std::make_unique<QTcpServer>();
            return;
        }
#endif
        if (!m_server) m_server = std::make_unique<QTcpServer>();
        QObject::connect(m_server.get(), &QTcpServer::newConnection, this, [this] { accept(); });
        // Port 0 lets the system choose a free port, so servers can run side by side. A failure is
        // not reported here; callers ask listening.
        m_server->listen(QHostAddress(address), 0);
    }

    bool listening() const { return m_server->isListening(); }
    // The port is known only while the server listens. The path is put in last, so that a percent
    // sign with a digit in it is not taken for a placeholder.
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("%1://%2:%3%4")
                        .arg(m_scheme == Scheme::Https ? "https" : "http", m_address)
                        .arg(m_server->serverPort())
                        .arg(path));
    }
    // Counts complete requests as they arrive, including those for unknown paths and those whose
    // answer is still held back.
    int requests() const { return m_requests; }

    // Replaces an earlier answer for the same path. The key must match the text in the request
    // line exactly, with its leading slash.
    void serve(const QByteArray& path, Answer answer) { m_answers[path] = std::move(answer); }
    void serveXml(const QByteArray& path, const QByteArray& body) {
        serve(path, {"HTTP/1.1 200 OK\r\nContent-Type: text/xml", body});
    }
    void serveJson(const QByteArray& path, const QByteArray& body) {
        serve(path, {"HTTP/1.1 200 OK\r\nContent-Type: application/json", body});
    }

private:
    void accept() {
        // One signal may stand for several waiting connections, so all of them are taken.
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            socket->setParent(this);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
            // Deleted from the event loop, since the socket is still sending its own signal at
            // this point.
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void read(QTcpSocket* socket) {
        // One answer per connection: anything sent after the first request is not read.
        if (socket->property("answered").toBool()) {
            socket->readAll();
            return;
        }
        // A request may arrive in pieces; what has come so far is kept as a property of the socket
        // until the empty line that ends the headers.
        const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n")) return;
        // Set before the delay starts, so that more data in the meantime neither counts as a
        // request nor starts a second answer.
        socket->setProperty("answered", true);
        ++m_requests;
        // "GET /daily.xml HTTP/1.1" splits into three parts, of which the second is the path.
        // value gives an empty path for a line without one, where an index would be out of range.
        const QByteArray path = request.split(' ').value(1);
        const Answer answer = m_answers.value(
            path, Answer{"HTTP/1.1 404 Not Found\r\nContent-Type: text/plain", "no such file"});
        // The client may give up during the delay, and the socket is then deleted; the guard turns
        // null and the answer is dropped.
        QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(answer.delayMs, this, [guarded, answer] {
            if (!guarded) return;
            QByteArray bytes = answer.head + "\r\nConnection: close\r\n";
            if (answer.withLength) bytes += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
            bytes += "\r\n" + answer.body;
            guarded->write(bytes);
            // Closes only after the bytes written above have been sent.
            guarded->disconnectFromHost();
        });
    }

    QString m_address;
    Scheme m_scheme;
    std::unique_ptr<QTcpServer> m_server;
    QMap<QByteArray, Answer> m_answers;
    int m_requests = 0;
};

} // namespace quantix::test
