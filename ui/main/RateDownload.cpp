/*
 * Fetches one rate feed from an https:, loopback http: or file: address and hands back either its
 * bytes or a readable cause of failure. Start refuses or reads a file on the spot; otherwise
 * request sends the first hop, and the reply's signals lead through checkHeaders and readAvailable
 * to replyFinished, which follows a redirect with a new request or settles the outcome. Timeouts,
 * cancelling and oversized answers go through fail, which records the cause and aborts the reply.
 * These paths meet in finish, where m_busy lets only the first call through. The free functions
 * choose the configured address and judge whether it may be used.
 */
#include "ui/main/RateDownload.h"

#include "builtin/RateSources.h"
#include "builtin/RateUpdate.h"
#include "platform/FileSystem.h"
#include "platform/gui/Ansi.h"
#include "platform/gui/ConnectGuarded.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Settings.h"
#include "platform/gui/Translations.h"

#include <QDir>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#if QT_CONFIG(ssl)
#include <QSslError>
#endif

namespace quantix {

const char* const kEcbRatesUrl = "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml";

namespace {

QUrl urlFromText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (QDir::isAbsolutePath(trimmed) && !trimmed.contains(QLatin1String("://")))
        return QUrl::fromLocalFile(trimmed);
    return QUrl(trimmed, QUrl::StrictMode);
}

bool isLoopback(const QUrl& url) {
    QHostAddress address;
    // A name such as "localhost" is not taken: what it resolves to is not ours to vouch for.
    return address.setAddress(url.host()) && address.isLoopback();
}

// A user name and password written into the address are removed, so they do not turn up in
// messages.
QString shownUrl(const QUrl& url) {
    return QuotedName(url.toDisplayString(QUrl::RemoveUserInfo));
}

// Whole megabytes are shown as such, other sizes to the byte: 1048576 gives "1 MB", 1500000 gives
// "1500000 bytes". Rounding would misstate the limit.
QString sizeText(qint64 bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return TRateDownload::tr("%1 MB").arg(bytes / (1024 * 1024));
    return TRateDownload::tr("%1 bytes").arg(bytes);
}

// 20000 gives "20 seconds" and 1500 gives "1500 milliseconds", so a limit that is not a whole
// number of seconds is not cut short.
QString timeText(int ms) {
    if (ms % 1000 == 0) return TRateDownload::tr("%1 seconds").arg(ms / 1000);
    return TRateDownload::tr("%1 milliseconds").arg(ms);
}

} // namespace

QString clause(QString text) {
    // Trimming comes first, since a trailing space or line break would hide the full stop from
    // endsWith.
    text = text.trimmed();
    while (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

// A variable or setting that holds only blanks counts as unset and falls through to the next
// source. The result is not checked here; Start does that with RatesUrlRefusal.
QUrl RatesSourceUrl() {
    const QString fromEnvironment = qEnvironmentVariable("QUANTIX_RATES_URL").trimmed();
    if (!fromEnvironment.isEmpty()) return urlFromText(fromEnvironment);
    const QString fromSettings = RatesSourceSetting().trimmed();
    if (!fromSettings.isEmpty()) return urlFromText(fromSettings);
    return QUrl(QString::fromLatin1(kEcbRatesUrl));
}

QUrl WorldRatesSourceUrl() {
    const QString fromEnvironment = qEnvironmentVariable("QUANTIX_WORLD_RATES_URL").trimmed();
    if (!fromEnvironment.isEmpty()) return urlFromText(fromEnvironment);
    const QString fromSettings = WorldRatesSourceSetting().trimmed();
    if (!fromSettings.isEmpty()) return urlFromText(fromSettings);
    return QUrl(QString::fromLatin1(kWorldRatesUrl));
}

QString RatesUrlRefusal(const QUrl& url) {
    if (!url.isValid() || url.scheme().isEmpty())
        return TRateDownload::tr("\"%1\" is not a valid address.").arg(QuotedName(url.toString()));
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("file")) {
        if (!url.isLocalFile() || !url.host().isEmpty())
            return TRateDownload::tr("\"%1\" is not a file on this computer.").arg(shownUrl(url));
        return {};
    }
    if (scheme == QLatin1String("https")) {
        if (url.host().isEmpty())
            return TRateDownload::tr("\"%1\" names no server.").arg(shownUrl(url));
        return {};
    }
    if (scheme == QLatin1String("http")) {
        if (isLoopback(url)) return {};
        return TRateDownload::tr("\"%1\" is an unencrypted http: address; only https: addresses "
                                 "are used (http: only on this computer, 127.0.0.1 or ::1).")
            .arg(shownUrl(url));
    }
    return TRateDownload::tr("\"%1\" is neither an https: nor a file: address.").arg(shownUrl(url));
}

namespace {

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A hop a server chose: the rule of the first address, never a file of this computer, and
// never from https: down to an unencrypted address, not even this computer's.
QString redirectRefusal(const QUrl& from, const QUrl& to) {
    // This must come before RatesUrlRefusal, which accepts file: addresses because the user may
    // name one.
    if (to.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
        return TRateDownload::tr(
                   "\"%1\" is a file on this computer; a server may not send the request there.")
            .arg(shownUrl(to));
    if (from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
        to.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0)
        return TRateDownload::tr("\"%1\" is an unencrypted http: address; a request made over "
                                 "https: is not sent on to one.")
            .arg(shownUrl(to));
    return RatesUrlRefusal(to);
}

} // namespace

QString ParseRateFeed(const QByteArray& xml, TRateFeed& feed) {
    // The view borrows the bytes of xml without copying them, and the explicit size means no
    // terminating zero is relied on.
    return QString::fromStdString(ParseBankRates(
        std::string_view(xml.constData(), static_cast<std::size_t>(xml.size())), feed));
}

TRateDownload::TRateDownload(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    connectGuarded(&m_timer, &QTimer::timeout, this,
                   [this] { fail(timedOut()); });
}

TRateDownload::~TRateDownload() {
    if (m_reply) {
        // Disconnecting comes first: abort emits finished, which would otherwise run replyFinished
        // on an object that is being destroyed. Nothing is emitted to listeners on this path.
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply;
    }
}

void TRateDownload::Start(const QUrl& url) {
    if (m_busy) return;
    // Set before the checks below, because finish does nothing while m_busy is false and listeners
    // would then never hear of a refused address or a file.
    m_busy = true;
    m_cancelled = false;
    m_body.clear();
    m_error.clear();
    m_url = url;
    m_redirects = 0;
    if (const QString refusal = RatesUrlRefusal(url); !refusal.isEmpty()) {
        m_error = refusal;
        finish();
        return;
    }
    if (url.isLocalFile()) {
        readFile();
        finish();
        return;
    }
    request(url);
    // The timer is started once for the whole download and not again for each redirect, so
    // TimeoutMs limits the first request and its hops together.
    m_timer.start(TimeoutMs);
}

void TRateDownload::readFile() {
    // The network layer's own file reading would open a pipe, and wait for a writer, in this
    // thread; a device would never end.
    const QString path = m_url.toLocalFile();
    const QString shown = QDir::toNativeSeparators(path);
    const std::string utf8 = path.toStdString();
    try {
        // MaxBytes is passed on so that the reader stops at the limit itself; the size is not
        // tested again afterwards.
        const std::string bytes = ReadWholeFile(utf8, static_cast<std::uint64_t>(MaxBytes));
        m_body = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    } catch (const EFileTooLarge&) {
        m_error = tr("The file %1 is larger than %2.").arg(shown, sizeText(MaxBytes));
    } catch (const std::exception& e) {
        // The reader refuses every file that is not a regular one alike; say which it is.
        switch (KindOfPath(utf8)) {
        case PathKind::Folder:
            m_error = tr("The file %1 cannot be read: it is a folder.").arg(shown);
            break;
        case PathKind::Other:
            m_error = tr("The file %1 cannot be read: it is no regular file but a pipe or a "
                         "device.")
                          .arg(shown);
            break;
        default:
            m_error = tr("The file %1 cannot be read: %2.").arg(shown, CoreMessage(e.what()));
        }
    }
}

void TRateDownload::request(const QUrl& url) {
    // Redirect targets are resolved against m_current, and error texts take the host from it, so
    // it has to follow each hop while m_url keeps the address given to Start.
    m_current = url;
    m_certificateError.clear();
    QNetworkRequest request(url);
    // Every hop is followed here, so that each is checked and counted.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Quantix"));
    // A proxy is no use for this computer's own address, and would see the test traffic.
    m_manager.setProxy(isLoopback(url) ? QNetworkProxy(QNetworkProxy::NoProxy)
                                       : QNetworkProxy(QNetworkProxy::DefaultProxy));

    QNetworkReply* reply = m_manager.get(request);
    m_reply = reply;
    connectGuarded(reply, &QNetworkReply::metaDataChanged, this, &TRateDownload::checkHeaders);
    connectGuarded(reply, &QNetworkReply::readyRead, this, &TRateDownload::readAvailable);
    connectGuarded(reply, &QNetworkReply::finished, this, &TRateDownload::replyFinished);
#if QT_CONFIG(ssl)
    // The errors are only noted and not ignored, so the handshake still fails; replyError then
    // uses the first text as the cause.
    connectGuarded(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
        if (m_certificateError.isEmpty() && !errors.isEmpty())
            m_certificateError = errors.first().errorString();
    });
#endif
}

void TRateDownload::dropReply() {
    if (!m_reply) return;
    m_reply->disconnect(this);
    // The reply is often dropped from inside one of its own signals, where deleting it at once
    // would destroy an object still in use. deleteLater waits for the event loop, and the
    // disconnect keeps late signals out meanwhile.
    m_reply->deleteLater();
    m_reply = nullptr;
}

void TRateDownload::Cancel() {
    if (!m_busy) return;
    m_cancelled = true;
    fail(tr("The update was cancelled."));
}

void TRateDownload::checkHeaders() {
    if (!m_reply) return;
    // What a hop says of itself does not count; the body is the last answer's.
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && isRedirect(status.toInt())) return;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // A declared length over the limit ends the download before the body is collected. An answer
    // without a length passes here and is caught by the count in readAvailable.
    if (length.isValid() && length.toLongLong() > MaxBytes)
        fail(tr("The answer is larger than %1.").arg(sizeText(MaxBytes)));
}

void TRateDownload::readAvailable() {
    if (!m_reply || !m_error.isEmpty()) return;
    // One byte more than the limit is asked for, so an answer that is too long can be told from
    // one that fits exactly: with a limit of 1048576 and an empty buffer, up to 1048577 bytes are
    // read.
    m_body += m_reply->read(MaxBytes + 1 - m_body.size());
    if (m_body.size() > MaxBytes) fail(tr("The answer is larger than %1.").arg(sizeText(MaxBytes)));
}

void TRateDownload::replyFinished() {
    if (!m_reply) return;
    // When fail has already set the cause, the abort it made brought control here, and the reply's
    // own state must not replace that cause.
    if (m_error.isEmpty()) {
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QByteArray location = m_reply->rawHeader("Location");
        if (status.isValid() && isRedirect(status.toInt()) && !location.isEmpty()) {
            const QUrl target = m_current.resolved(QUrl::fromEncoded(location));
            if (const QString refusal = redirectRefusal(m_current, target); !refusal.isEmpty()) {
                m_error = tr("The server sent the request on to another address, which is not "
                             "followed: %1")
                              .arg(refusal);
            } else if (m_redirects == kMaxRedirects) {
                m_error = tr("The server sent the request on more than %1 times: too many "
                             "redirects.")
                              .arg(kMaxRedirects);
            } else {
                ++m_redirects;
                // readAvailable may have gathered the redirect's own page, which would otherwise
                // stand in front of the real answer.
                m_body.clear();
                dropReply();
                request(target);
                return;
            }
        } else if (status.isValid() && status.toInt() != 200) {
            const QString reason =
                m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            m_error = tr("The server answered with HTTP status %1%2.")
                          .arg(status.toInt())
                          .arg(reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason));
        } else if (m_reply->error() != QNetworkReply::NoError) {
            m_error = replyError();
        } else {
            // Takes what arrived since the last readyRead. It may still find the answer too large
            // and call fail; the finish below then does nothing if the download has already ended.
            readAvailable();
        }
    }
    finish();
}

// What failed on the way to the server, naming it.
QString TRateDownload::replyError() const {
    const QString host = QuotedName(m_current.host());
    if (m_reply->error() == QNetworkReply::TimeoutError) return timedOut();
    // The system's reason for refusing the certificate, rather than the handshake's failure.
    if (m_reply->error() == QNetworkReply::SslHandshakeFailedError && !m_certificateError.isEmpty())
        return tr("The certificate of %1 is not accepted: %2.").arg(host, clause(m_certificateError));
    return tr("No connection to %1: %2.").arg(host, clause(m_reply->errorString()));
}

QString TRateDownload::timedOut() const {
    return tr("No answer came from %1 within %2.")
        .arg(QuotedName(m_current.host()), timeText(TimeoutMs));
}

void TRateDownload::fail(const QString& cause) {
    // The first cause wins: a timeout or cancel that comes after another failure does not
    // overwrite it.
    if (!m_busy || !m_error.isEmpty()) return;
    m_error = cause;
    m_body.clear();
    if (m_reply) {
        m_reply->abort(); // emits finished, which ends the download
        return;
    }
    finish();
}

void TRateDownload::finish() {
    if (!m_busy) return;
    m_timer.stop();
    dropReply();
    if (!m_error.isEmpty()) m_body.clear();
    // Cleared before the signal, so a slot sees IsBusy() false and may call Start again straight
    // away.
    m_busy = false;
    emit finished();
}

} // namespace quantix
