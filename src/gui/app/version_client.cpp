/*
 * Runs version checks as self-deleting Request objects that are children of the Version_Client and
 * share one network manager, made on first use. Check_Version counts each check in Running_ and
 * starts it. The request builds the service address from Base_Url, sends a GET and gathers the
 * reply up to a size limit. It follows at most one redirect to the same host and judges the body
 * with Is_Newer_Version. Every path ends in Finish, which stops the timer, drops the reply, lowers
 * Running_ and calls the callback only while its context object still exists.
 */
#include "gui/app/version_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace zvz {

namespace {

QNetworkRequest Version_Request_To(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setRawHeader("Accept", Version_Accept);
    request.setRawHeader("User-Agent", QByteArray("Zivizazida/") + Program_Version);
    // Redirects are judged here, cookies are neither sent nor kept.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // Each request goes to the network and stores nothing in the cache, so a check never answers
    // from an old copy.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    return request;
}

bool Is_Web_Url(const QUrl& url)
{
    // Only http or https addresses with a host count; anything else fails the check before any
    // request is sent.
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

// A redirect is followed only to the same host, and never from HTTPS down to plain HTTP.
bool Same_Host(const QUrl& from, const QUrl& to)
{
    if (!Is_Web_Url(to) || to.host().compare(from.host(), Qt::CaseInsensitive) != 0)
        return false;
    if (from.scheme() == "https" && to.scheme() != "https")
        return false;
    return to.scheme() != from.scheme() || to.port() == from.port();
}

} // namespace

// One check: its own time-out over the whole exchange, at most one redirect, the reply's
// bytes. It reports once and then removes itself.
class Version_Client::Request : public QObject {
public:
    Request(Version_Client* client, QObject* context, std::function<void(bool)> done)
        : QObject(client), Client(client), Context(context), Done(std::move(done))
    {
    }

    ~Request() override { Drop_Reply(); }

    void Start()
    {
        QUrl url(Client->Base_Url);
        if (!Is_Web_Url(url)) {
            // Reported from the event loop like every other outcome.
            QTimer::singleShot(0, this, [this] { Finish(false); });
            return;
        }
        url.setPath(Version_Service_Path);
        QUrlQuery query;
        query.addQueryItem(Version_Query_Key, Version_Software_Code);
        url.setQuery(query);

        // The timer is started once and covers the whole exchange, a redirect included, since Send
        // does not restart it.
        Timer.setSingleShot(true);
        connect(&Timer, &QTimer::timeout, this, [this] { Finish(false); });
        Timer.start(Client->Timeout_Ms);
        Send(url);
    }

private:
    void Send(const QUrl& url)
    {
        // A redirect reuses this request: the earlier reply is dropped and the bytes it had
        // delivered are discarded.
        Drop_Reply();
        Received.clear();
        Reply = Client->Manager().get(Version_Request_To(url));
        connect(Reply, &QNetworkReply::readyRead, this, [this] { Read(); });
        connect(Reply, &QNetworkReply::finished, this, [this] { Ended(); });
    }

    void Read()
    {
        Received += Reply->readAll();
        // Checked on every chunk, so an oversized reply is cut off without being read to its end.
        if (std::size_t(Received.size()) > Version_Reply_Limit)
            Finish(false);
    }

    void Ended()
    {
        if (Finished)
            return;
        // Read takes bytes still buffered and may itself finish the request when they pass the
        // limit, hence the second check.
        Read();
        if (Finished)
            return;
        const int status = Reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 300 && status < 400) {
            // The raw header: a relative address is allowed and is no address at all when empty.
            const QByteArray location = Reply->rawHeader("Location").trimmed();
            const QUrl from = Reply->url();
            const QUrl to = from.resolved(QUrl::fromEncoded(location));
            // A second redirect, an empty Location or a disallowed target ends the check with
            // false.
            if (Redirected || location.isEmpty() || !Same_Host(from, to))
                return Finish(false);
            Redirected = true;
            return Send(to);
        }
        // Only a 2xx status with no network error lets the body be judged.
        if (Reply->error() != QNetworkReply::NoError || status < 200 || status >= 300)
            return Finish(false);
        Finish(Is_Newer_Version(std::string_view(Received.constData(), std::size_t(Received.size()))));
    }

    void Drop_Reply()
    {
        if (!Reply)
            return;
        // Disconnecting first keeps abort from reaching Ended through the finished signal.
        Reply->disconnect(this);
        Reply->abort();
        Reply->deleteLater();
        Reply = nullptr;
    }

    void Finish(bool newer)
    {
        if (Finished)
            return;
        // Finished is set before anything else, so Running_ drops and the callback runs at most
        // once per request.
        Finished = true;
        Timer.stop();
        Drop_Reply();
        --Client->Running_;
        // Context is a QPointer, so a destroyed context reads as null and the callback is skipped.
        if (Context)
            Done(newer);
        // deleteLater rather than delete, because Finish runs inside handlers of this object's own
        // timer and reply signals.
        deleteLater();
    }

    Version_Client* Client;
    QPointer<QObject> Context;
    std::function<void(bool)> Done;
    QPointer<QNetworkReply> Reply;
    QTimer Timer;
    QByteArray Received;
    bool Redirected = false;
    bool Finished = false;
};

Version_Client::Version_Client(const QString& site_url, QObject* parent)
    : QObject(parent), Base_Url(site_url), Site_Url(site_url)
{
}

QNetworkAccessManager& Version_Client::Manager()
{
    // Owned by the client as its QObject child; a client that never checks never makes one.
    if (!Manager_)
        Manager_ = new QNetworkAccessManager(this);
    return *Manager_;
}

void Version_Client::Check_Version(QObject* context, std::function<void(bool newer)> done)
{
    ++Running_;
    auto* request = new Request(this, context, std::move(done));
    request->Start();
}

QString Version_Client::Download_Link(const QString& text) const
{
    // Only the shown text is HTML-escaped; Site_Url and Download_Page_Path are inserted as they
    // are.
    return QString("<a href=\"%1%2\">%3</a>").arg(Site_Url, Download_Page_Path, text.toHtmlEscaped());
}

} // namespace zvz
