#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkReply;

namespace quantix {

struct TRateFeed;

// The European Central Bank's daily euro reference rates.
extern const char* const kEcbRatesUrl;

// Where the rates come from: the environment variable QUANTIX_RATES_URL, else the setting
// "RatesSource" (platform/gui/Settings.h), else the bank's address. An absolute local path counts
// as a file: address.
QUrl RatesSourceUrl();

// The world feed, for the currencies the bank does not list: QUANTIX_WORLD_RATES_URL, else the
// setting "WorldRatesSource", else kWorldRatesUrl (builtin/RateSources.h), by the same rule.
QUrl WorldRatesSourceUrl();

// Why the program does not fetch from `url`, or "" when it may: only https: and file:
// addresses, and http: to the loopback host (127.0.0.1, ::1) alone.
QString RatesUrlRefusal(const QUrl& url);

// Reads the bank's XML answer through the core (ParseBankRates, builtin/RateSources.h): "" with
// `feed` filled, or the cause of the refusal.
QString ParseRateFeed(const QByteArray& xml, TRateFeed& feed);

// A toolkit's error text inside our sentence, without its own full stop (Windows' texts end
// with one), which would double ours.
QString clause(QString text);

// One download of the rate file, asynchronous, at most one at a time. Every way it can end
// emits `finished` once; then Body() holds the answer, or Error() says why there is none.
// A file: address is read at once through the program's own file reader: a regular file
// only, opened without waiting, at most MaxBytes. A server may send the request on at most
// kMaxRedirects times; each hop is checked as the first address is, and one made over https:
// never goes on to http:. Every failure names what failed: the host, the certificate, the
// HTTP status, the time waited.
class TRateDownload : public QObject {
    Q_OBJECT
public:
    explicit TRateDownload(QObject* parent = nullptr);
    ~TRateDownload() override;

    // The hops a server may send the request on; one more is refused.
    static constexpr int kMaxRedirects = 5;

    int TimeoutMs = 20000;
    qint64 MaxBytes = 1024 * 1024;

    // A refused address and a file end at once: IsBusy() is false again on return.
    void Start(const QUrl& url);
    void Cancel();

    bool IsBusy() const { return m_busy; }
    bool Cancelled() const { return m_cancelled; }
    const QByteArray& Body() const { return m_body; }
    const QString& Error() const { return m_error; }

signals:
    void finished();

private:
    void readFile();
    void request(const QUrl& url);
    void dropReply();
    void readAvailable();
    void checkHeaders();
    void replyFinished();
    QString replyError() const;
    QString timedOut() const;
    void fail(const QString& cause);
    void finish();

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timer;
    QUrl m_url;     // as the user gave it
    QUrl m_current; // the hop being asked
    int m_redirects = 0;
    QString m_certificateError; // the first reason the server's certificate was refused
    QByteArray m_body;
    QString m_error;
    bool m_busy = false;
    bool m_cancelled = false;
};

} // namespace quantix
