#include "gui/app/version_client.h"

#include <QNetworkProxy>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <string>

#include "gui/common/qt_text.h"

namespace zvz {

// One request: its own socket, its own time-out, its reply bytes. It reports once and
// then removes itself.
class Version_Client::Request : public QObject {
public:
    Request(Version_Client* client, QObject* context, std::function<void(bool)> done)
        : QObject(client), Client(client), Context(context), Done(std::move(done))
    {
    }

    void Start()
    {
        QUrl url(Client->Base_Url);
        if (!url.isValid() || url.scheme() != "http" || url.host().isEmpty()) {
            // Reported from the event loop like every other outcome.
            QTimer::singleShot(0, this, [this] { Finish(false); });
            return;
        }
        int port = url.port(80);
        std::string host = U(url.host(QUrl::FullyEncoded));
        if (port != 80)
            host += ":" + std::to_string(port);
        Request_Text = Version_Request(host);

        Timer.setSingleShot(true);
        connect(&Timer, &QTimer::timeout, this, [this] { Finish(false); });
        Timer.start(Client->Timeout_Ms);

        Socket = new QTcpSocket(this);
        // The service is asked directly, never through a proxy.
        Socket->setProxy(QNetworkProxy::NoProxy);
        connect(Socket, &QTcpSocket::connected, this,
                [this] { Socket->write(Request_Text.data(), qint64(Request_Text.size())); });
        connect(Socket, &QTcpSocket::readyRead, this, [this] { Read(false); });
        connect(Socket, &QTcpSocket::disconnected, this, [this] { Read(true); });
        connect(Socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            // A server closing after its reply is the normal end of an HTTP/1.0 exchange.
            if (error == QAbstractSocket::RemoteHostClosedError)
                Read(true);
            else
                Finish(false);
        });
        Socket->connectToHost(url.host(), quint16(port));
    }

private:
    void Read(bool closed)
    {
        if (Finished)
            return;
        QByteArray bytes = Socket->readAll();
        Received.append(bytes.constData(), std::size_t(bytes.size()));
        if (Received.size() > Version_Reply_Limit)
            return Finish(false);
        Http_Reply reply = Parse_Http_Reply(Received, closed);
        if (reply.Result == Http_Reply::State::Ok)
            Finish(Is_Newer_Version(reply.Body));
        else if (reply.Result == Http_Reply::State::Failed)
            Finish(false);
    }

    void Finish(bool newer)
    {
        if (Finished)
            return;
        Finished = true;
        Timer.stop();
        if (Socket) {
            Socket->disconnect(this);
            Socket->abort();
        }
        --Client->Running_;
        if (Context)
            Done(newer);
        deleteLater();
    }

    Version_Client* Client;
    QPointer<QObject> Context;
    std::function<void(bool)> Done;
    QTcpSocket* Socket = nullptr;
    QTimer Timer;
    std::string Request_Text;
    std::string Received;
    bool Finished = false;
};

Version_Client::Version_Client(const QString& site_url, QObject* parent)
    : QObject(parent), Base_Url(site_url), Site_Url(site_url)
{
}

void Version_Client::Check_Version(QObject* context, std::function<void(bool newer)> done)
{
    ++Running_;
    auto* request = new Request(this, context, std::move(done));
    request->Start();
}

QString Version_Client::Download_Link(const QString& text) const
{
    return QString("<a href=\"%1%2\">%3</a>").arg(Site_Url, Download_Page_Path, text.toHtmlEscaped());
}

} // namespace zvz
