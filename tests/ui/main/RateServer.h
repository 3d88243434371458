/*
 * Builds sample rate files and serves them, or any other fixed answer, over real loopback sockets.
 * A test registers answers by path and asks for the matching URL; the server collects the request
 * of each connection, looks up its path, and sends the answer after its delay before closing.
 * Everything runs on signals and timers of the thread that owns the server, so the test must keep
 * an event loop running while it waits. Answers have to be registered before their request
 * arrives, or the 404 fallback is sent.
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

#include <string>

namespace quantix::test {

// The daily file as the bank publishes it, for one day of 30 currencies.
inline QByteArray ecbDailyXml(const QByteArray& day = "2026-12-23",
                              const QByteArray& cubes = QByteArray()) {
    // Empty cubes select the 30 default rows, so a caller who wants none passes something harmless
    // such as an XML comment.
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
    // An empty day leaves out the time attribute but keeps the element, so the document stays
    // well-formed and lacks only its date.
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

// Serves fixed answers by path on 127.0.0.1 and a port of its own. Every answer closes its
// connection.
class RateServer : public QObject {
public:
    struct Answer {
        QByteArray head; // status line and headers, without the empty line
        QByteArray body;
        int delayMs = 0;
        // When false, no Content-Length is sent and only the closing of the connection marks the
        // end of the body.
        bool withLength = true;
    };

    RateServer() {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { accept(); });
        // Port 0 lets the system choose a free port, so several servers can run side by side. A
        // failure shows only through listening().
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    bool listening() const { return m_server.isListening(); }
    // The path follows the port directly and must therefore begin with a slash.
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    int requests() const { return m_requests; }

    // A second answer for the same path replaces the first.
    void serve(const QByteArray& path, Answer answer) { m_answers[path] = std::move(answer); }
    void serveXml(const QByteArray& path, const QByteArray& body) {
        serve(path, {"HTTP/1.1 200 OK\r\nContent-Type: text/xml", body});
    }

private:
    void accept() {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void read(QTcpSocket* socket) {
        // One answer per connection: anything sent after the first request is not read.
        if (socket->property("answered").toBool()) {
            socket->readAll();
            return;
        }
        // A request can arrive in pieces, so what came so far is kept on the socket until the
        // empty line that ends the headers.
        const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n")) return;
        // Set before the delay starts, so that data arriving meanwhile cannot set off a second
        // answer.
        socket->setProperty("answered", true);
        ++m_requests;
        // The second word of the request line: "GET /daily.xml HTTP/1.1" gives "/daily.xml".
        const QByteArray path = request.split(' ').value(1);
        const Answer answer = m_answers.value(
            path, Answer{"HTTP/1.1 404 Not Found\r\nContent-Type: text/plain", "no such file"});
        QPointer<QTcpSocket> guarded(socket);
        // The answer is captured by value, so a later serve() does not change one already under
        // way. With this as context, the timer does nothing once the server is gone.
        QTimer::singleShot(answer.delayMs, this, [guarded, answer] {
            // A client that timed out or cancelled has hung up by now, and its socket may already
            // be deleted.
            if (!guarded) return;
            QByteArray bytes = answer.head + "\r\nConnection: close\r\n";
            if (answer.withLength) bytes += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
            bytes += "\r\n" + answer.body;
            guarded->write(bytes);
            // The socket closes only after the bytes still waiting have been written, so a large
            // body is not cut off.
            guarded->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QMap<QByteArray, Answer> m_answers;
    int m_requests = 0;
};

} // namespace quantix::test
