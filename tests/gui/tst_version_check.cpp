// The version check against a real HTTP server on 127.0.0.1: the client itself, the main
// window's timer with its notice, and the options window's manual check.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMap>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include "core/app/settings.h"
#include "gui/app/main_window.h"
#include "gui/app/version_client.h"
#include "gui/common/qt_text.h"
#include "gui/l10n/soft_options.h"
#include "support/scripted_dialogs.h"

using namespace zvz;
using zvz::test::Scripted_Dialogs;

namespace {

// Answers every request with the same bytes and closes, or, with no bytes to send, keeps
// the connection open without a word. A path listed in Replies gets its own bytes.
class Http_Server : public QObject {
public:
    // This reply is sent for any path not listed in Replies. An empty reply makes the server stay
    // silent.
    QByteArray Reply;
    QMap<QByteArray, QByteArray> Replies; // by the request line's path
    bool Keep_Open = false;               // send the reply but leave the connection open
    QList<QByteArray> Requests;

    bool Start()
    {
        // Each connection gets its own heap buffer, which the socket's destroyed signal frees.
        connect(&Server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = Server.nextPendingConnection()) {
                auto* received = new QByteArray;
                connect(s, &QObject::destroyed, this, [received] { delete received; });
                connect(s, &QTcpSocket::readyRead, this, [this, s, received] {
                    received->append(s->readAll());
                    // A request split across several reads accumulates here until the blank line
                    // that ends its headers. Any body is ignored.
                    if (!received->contains("\r\n\r\n"))
                        return;
                    Requests.append(*received);
                    const QByteArray reply = Replies.value(Path_Of(*received), Reply);
                    // The buffer is cleared so that a second request on a kept-open connection
                    // starts fresh.
                    received->clear();
                    if (reply.isEmpty())
                        return;
                    s->write(reply);
                    if (!Keep_Open)
                        s->disconnectFromHost();
                });
                // The socket deletes itself once it is disconnected, and that frees its buffer.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        // Port 0 lets the system choose a free port, which serverPort() then reports.
        return Server.listen(QHostAddress::LocalHost, 0);
    }

    QString Url() const { return QString("http://127.0.0.1:%1").arg(Server.serverPort()); }
    quint16 Port() const { return Server.serverPort(); }

    // The path of a request's first line, without the query.
    static QByteArray Path_Of(const QByteArray& request)
    {
        const QList<QByteArray> words = request.left(request.indexOf('\r')).split(' ');
        // "GET /newer?x=1 HTTP/1.1" yields "/newer". A first line with fewer than two words yields
        // an empty path, which falls back to Reply.
        return words.size() < 2 ? QByteArray() : QUrl(QString::fromLatin1(words[1])).path().toLatin1();
    }

private:
    QTcpServer Server;
};

// A plain HTTP proxy for GET: takes "GET http://host:port/path HTTP/1.1", asks 127.0.0.1 at
// that port whatever the host is, and hands the reply back until the server closes.
class Http_Proxy : public QObject {
public:
    QList<QByteArray> Requests;

    bool Start()
    {
        connect(&Server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = Server.nextPendingConnection())
                Serve(client);
        });
        return Server.listen(QHostAddress::LocalHost, 0);
    }

    quint16 Port() const { return Server.serverPort(); }

private:
    void Serve(QTcpSocket* client)
    {
        auto* received = new QByteArray;
        connect(client, &QObject::destroyed, this, [received] { delete received; });
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QTcpSocket::readyRead, this, [this, client, received] {
            received->append(client->readAll());
            const qsizetype end = received->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // The end index plus 4 keeps the headers together with their closing blank line.
            Requests.append(received->left(end + 4));
            // The lines still end in '\r' here; each is trimmed when forwarded.
            QList<QByteArray> lines = received->left(end).split('\n');
            received->clear();
            const QList<QByteArray> first = lines[0].trimmed().split(' ');
            const QUrl target(QString::fromLatin1(first.value(1)));
            QByteArray forward =
                first.value(0) + ' ' + target.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + " HTTP/1.0\r\n";
            for (qsizetype i = 1; i < lines.size(); ++i)
                if (!lines[i].toLower().startsWith("proxy-") && !lines[i].toLower().startsWith("connection:"))
                    forward += lines[i].trimmed() + "\r\n";
            forward += "Connection: close\r\n\r\n";
            // The upstream socket is a child of the client socket, so it is deleted along with it.
            auto* server = new QTcpSocket(client);
            connect(server, &QTcpSocket::connected, server, [server, forward] { server->write(forward); });
            connect(server, &QTcpSocket::readyRead, client, [server, client] { client->write(server->readAll()); });
            connect(server, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
            server->connectToHost(QHostAddress::LocalHost, quint16(target.port(80)));
        });
    }

    QTcpServer Server;
};

// Sets the application's proxy for one test and puts the earlier one back.
class Application_Proxy {
public:
    // The constructor saves the current application proxy, and the destructor restores it so later
    // tests do not inherit this one.
    explicit Application_Proxy(const QNetworkProxy& proxy) : Earlier(QNetworkProxy::applicationProxy())
    {
        QNetworkProxy::setApplicationProxy(proxy);
    }
    ~Application_Proxy() { QNetworkProxy::setApplicationProxy(Earlier); }

private:
    QNetworkProxy Earlier;
};

QByteArray Ok_Reply(const QByteArray& body)
{
    // The reply is HTTP/1.0 with no Content-Length, so its body ends only when the server closes.
    return "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n" + body;
}

// Runs one check to its end; the result, or nothing when it never ended.
std::optional<bool> Run_Check(Version_Client& client, bool* returned_at_once = nullptr)
{
    // context lives for this call only. The callback writes into result by reference.
    QObject context;
    std::optional<bool> result;
    client.Check_Version(&context, [&](bool newer) { result = newer; });
    if (returned_at_once)
        *returned_at_once = !result.has_value();
    // qWaitFor processes events for up to 20 seconds, and nullopt marks a check that never ended.
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 20000))
        return std::nullopt;
    return result;
}

QString Href(const QString& link_text)
{
    // This returns the first href value in the label text, or an empty string when there is none.
    QRegularExpressionMatch m = QRegularExpression("href=\"([^\"]*)\"").match(link_text);
    return m.hasMatch() ? m.captured(1) : QString();
}

const QString Download_Page = "http://www.example.com/Home/download/download.asp#HD40925";

} // namespace

class Tst_Version_Check : public QObject {
    Q_OBJECT

private slots:
    void Replies_data();
    void Replies();
    void Request_Carries_The_Accept_Header_And_No_Cookie();
    void Redirects_data();
    void Redirects();
    void Goes_Through_The_Application_Proxy();
    void Server_That_Never_Answers_Ends_At_The_Time_Out();
    void Nobody_Listening_Means_No_Newer_Version();
    void Timer_Tick_Shows_And_Hides_The_Notice();
    void Tick_Leaves_The_Timer_Off_When_The_Options_Were_Turned_Off();
    void Manual_Check_Fills_The_Options_Link_Label();
};

void Tst_Version_Check::Replies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("keep_open");
    QTest::addColumn<bool>("newer");
    // Each row gives the raw reply bytes, whether the server keeps the connection open, and
    // whether the client must report a newer version.
    QTest::newRow("VER. 2.003") << Ok_Reply("VER. 2.003") << false << true;
    QTest::newRow("VER. 2.002") << Ok_Reply("VER. 2.002") << false << false;
    QTest::newRow("ver. 0.000") << Ok_Reply("ver. 0.000") << false << false;
    QTest::newRow("2.010") << Ok_Reply("2.010\r\n") << false << true;
    QTest::newRow("VER. 12.003") << Ok_Reply("VER. 12.003") << false << false;
    QTest::newRow("VER. 2.0") << Ok_Reply("VER. 2.0") << false << false;
    QTest::newRow("empty body") << Ok_Reply("") << false << false;
    QTest::newRow("HTTP 500") << QByteArray("HTTP/1.0 500 Internal Server Error\r\n\r\nVER. 9.999") << false << false;
    // "VER. 2.003" is exactly 10 bytes, so the declared length completes the reply while the
    // connection stays open.
    QTest::newRow("length, connection kept")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nVER. 2.003") << true << true;
    // Only 10 of the 20 declared bytes arrive before the close, so the reply is incomplete and no
    // newer version is reported.
    QTest::newRow("closed short of its length")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\nVER. 2.003") << false << false;
    QTest::newRow("not HTTP") << QByteArray("VER. 2.003") << false << false;
    // The body is 10 + 65536 = 65546 bytes here. The next row's body is 10 + 65526 = 65536 bytes,
    // which is still accepted.
    QTest::newRow("above the size limit") << Ok_Reply("VER. 2.003" + QByteArray(64 * 1024, ' ')) << false << false;
    QTest::newRow("just below the size limit")
        << Ok_Reply("VER. 2.003" + QByteArray(64 * 1024 - 10, ' ')) << false << true;
}

void Tst_Version_Check::Replies()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, keep_open);
    QFETCH(bool, newer);
    Http_Server server;
    QVERIFY(server.Start());
    server.Reply = reply;
    server.Keep_Open = keep_open;
    Version_Client client(Maker_Host);
    client.Base_Url = server.Url();
    client.Timeout_Ms = 5000;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(Run_Check(client), std::optional<bool>(newer));
    // The time-out is 5000 ms, so finishing under 4000 ms shows the reply was taken as complete
    // rather than timed out.
    QVERIFY2(clock.elapsed() < 4000, "a complete reply must not wait for the time-out");
    // Qt's network access asks again, a few times at most, when a reply is no HTTP at all.
    if (reply.startsWith("HTTP/"))
        QCOMPARE(server.Requests.size(), 1);
    QVERIFY(server.Requests.size() >= 1 && server.Requests.size() <= 4);
    // After the callback, the client must report no check still running.
    QCOMPARE(client.Running(), 0);
}

void Tst_Version_Check::Request_Carries_The_Accept_Header_And_No_Cookie()
{
    Http_Server server;
    QVERIFY(server.Start());
    server.Reply = Ok_Reply("VER. 2.002");
    Version_Client client(Maker_Host);
    client.Base_Url = server.Url();
    QCOMPARE(Run_Check(client), std::optional<bool>(false));
    QCOMPARE(server.Requests.size(), 1);
    const QList<QByteArray> lines = server.Requests[0].split('\n');
    // The request line must carry the fixed path and query; it may be HTTP/1.0 or HTTP/1.1.
    QVERIFY2(lines[0].startsWith("GET /home/download/GetversionSW.asp?nomesw=SW40925 HTTP/1."), lines[0]);
    QVERIFY(lines.contains("Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r"));
    QVERIFY(lines.contains(QByteArray("Host: 127.0.0.1:") + QByteArray::number(server.Port()) + "\r"));
    QVERIFY(!server.Requests[0].toLower().contains("cookie"));
}

void Tst_Version_Check::Redirects_data()
{
    QTest::addColumn<QByteArray>("first_location"); // PORT stands for the server's port
    QTest::addColumn<QByteArray>("second_reply");
    QTest::addColumn<bool>("newer");
    QTest::addColumn<int>("requests");
    const QByteArray newer = Ok_Reply("VER. 9.999");
    // Each row gives the first Location, the reply at "/newer", the expected result and the number
    // of requests. Redirects to another host or port are not followed, and a second redirect is
    // not followed either.
    QTest::newRow("same host, path") << QByteArray("/newer") << newer << true << 2;
    QTest::newRow("same host, full address") << QByteArray("http://127.0.0.1:PORT/newer") << newer << true << 2;
    QTest::newRow("another host") << QByteArray("http://localhost:PORT/newer") << newer << false << 1;
    QTest::newRow("another port") << QByteArray("http://127.0.0.1:1/newer") << newer << false << 1;
    QTest::newRow("second redirect") << QByteArray("/newer")
                                     << QByteArray("HTTP/1.0 302 Found\r\nLocation: /newest\r\n\r\n") << false << 2;
    // A 302 without a Location ends the check at one request, even though its body carries a
    // version.
    QTest::newRow("no location") << QByteArray() << newer << false << 1;
}

void Tst_Version_Check::Redirects()
{
    QFETCH(QByteArray, first_location);
    QFETCH(QByteArray, second_reply);
    QFETCH(bool, newer);
    QFETCH(int, requests);
    Http_Server server;
    QVERIFY(server.Start());
    first_location.replace("PORT", QByteArray::number(server.Port()));
    // The first reply sets a cookie that the followed request must not carry.
    server.Reply = "HTTP/1.0 302 Found\r\nSet-Cookie: session=1; Path=/\r\n" +
                   (first_location.isEmpty() ? QByteArray() : "Location: " + first_location + "\r\n") +
                   "\r\nVER. 9.999";
    // "/newest" is reached only if a second redirect were followed, and the "second redirect" row
    // expects just two requests.
    server.Replies["/newer"] = second_reply;
    server.Replies["/newest"] = Ok_Reply("VER. 9.999");
    Version_Client client(Maker_Host);
    client.Base_Url = server.Url();
    const std::optional<bool> result = Run_Check(client);
    // On failure, the message shows every request the server received.
    QVERIFY2(result == std::optional<bool>(newer), server.Requests.join("----\n").constData());
    QCOMPARE(server.Requests.size(), requests);
    if (requests == 2) {
        QVERIFY2(server.Requests[1].startsWith("GET /newer "), server.Requests[1]);
        // The followed request must not carry the cookie that the first reply set.
        QVERIFY(!server.Requests[1].toLower().contains("cookie"));
    }
    QCOMPARE(client.Running(), 0);
}

void Tst_Version_Check::Goes_Through_The_Application_Proxy()
{
    Http_Server server;
    QVERIFY(server.Start());
    server.Reply = Ok_Reply("VER. 2.003");
    Http_Proxy proxy;
    QVERIFY(proxy.Start());
    // The application proxy is set for this test's scope only.
    Application_Proxy set(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", proxy.Port()));
    // Qt never sends loopback addresses through a proxy, so the service goes by a name that only
    // the test's proxy knows (it asks 127.0.0.1 at the port given). Never looked up anywhere:
    // the check stops here unless the proxy is the way.
    const QString service = QString("http://version-service.invalid:%1").arg(server.Port());
    const QList<QNetworkProxy> way = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(QUrl(service)));
    // This confirms that Qt would route this address through the test proxy before the check runs.
    QVERIFY(!way.isEmpty() && way[0].type() == QNetworkProxy::HttpProxy && way[0].port() == proxy.Port());
    Version_Client client(Maker_Host);
    client.Base_Url = service;
    QCOMPARE(Run_Check(client), std::optional<bool>(true));
    QCOMPARE(proxy.Requests.size(), 1);
    // The proxy receives the absolute URL, including the scheme, host and port.
    QVERIFY2(proxy.Requests[0].startsWith("GET " + service.toLatin1() +
                                          "/home/download/GetversionSW.asp?nomesw=SW40925 HTTP/1."),
             proxy.Requests[0]);
    QCOMPARE(server.Requests.size(), 1);
    // The Accept header must survive the proxy's forwarding and reach the server.
    QVERIFY(
        server.Requests[0].contains("\r\nAccept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"));
}

void Tst_Version_Check::Server_That_Never_Answers_Ends_At_The_Time_Out()
{
    Http_Server server;
    QVERIFY(server.Start());
    Version_Client client(Maker_Host);
    client.Base_Url = server.Url();
    // With no Reply set, the server never answers, so the check can end only through the 400 ms
    // time-out.
    client.Timeout_Ms = 400;
    QElapsedTimer clock;
    clock.start();
    bool returned_at_once = false;
    QCOMPARE(Run_Check(client, &returned_at_once), std::optional<bool>(false));
    QVERIFY2(returned_at_once, "the check must not block the caller");
    // The check must end at or after the time-out; the lower bound allows 50 ms of timer slack.
    QVERIFY(clock.elapsed() >= 350);
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(server.Requests.size(), 1);
}

void Tst_Version_Check::Nobody_Listening_Means_No_Newer_Version()
{
    // The port belongs to a listener that is closed again before the check, so nothing is
    // listening there.
    quint16 port;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    Version_Client client(Maker_Host);
    client.Base_Url = QString("http://127.0.0.1:%1").arg(port);
    QCOMPARE(Run_Check(client), std::optional<bool>(false));
    // A non-HTTP scheme also ends with no newer version reported.
    client.Base_Url = "ftp://127.0.0.1";
    QCOMPARE(Run_Check(client), std::optional<bool>(false));
}

void Tst_Version_Check::Timer_Tick_Shows_And_Hides_The_Notice()
{
    QTemporaryDir exe;
    Settings_Values v;
    v.Enable_Internet = true;
    v.Enable_Update = true;
    // Settings with both options on make the main window arm the timer at start.
    QVERIFY(Write_Settings(U(exe.filePath("Zivizazida.xml")), v).Ok);
    Http_Server server;
    QVERIFY(server.Start());
    server.Reply = Ok_Reply("VER. 2.003");
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    QVERIFY(w.Timer_Update.isActive());
    QCOMPARE(w.Timer_Update.interval(), 60000);
    w.Version_Http->Base_Url = server.Url();

    // Let the armed timer fire by itself, sooner than a minute.
    w.Timer_Update.setInterval(20);
    QTRY_VERIFY_WITH_TIMEOUT(!w.LL_Update->isHidden(), 10000);
    QCOMPARE(server.Requests.size(), 1);
    QVERIFY(w.LL_Update->text().contains(S(Text_Id::Main_New_Version_Link).toHtmlEscaped()));
    QVERIFY(w.Timer_Update.isActive());
    // After a tick, the timer runs again with the longer 7200000 ms interval.
    QCOMPARE(w.Timer_Update.interval(), 7200000);
    // The link is activated with the label's own href, and the scripted dialogs record which
    // address was opened.
    emit w.LL_Update->linkActivated(Href(w.LL_Update->text()));
    QCOMPARE(dialogs.Opened_Urls, QStringList({Download_Page}));

    // A later tick that finds no newer version hides the notice again.
    server.Reply = Ok_Reply("VER. 2.002");
    // The tick is called directly instead of waiting for the two-hour interval.
    w.Timer_UpdateTimer();
    QVERIFY(!w.Timer_Update.isActive()); // off while the service is asked
    QTRY_VERIFY_WITH_TIMEOUT(w.LL_Update->isHidden(), 10000);
    QCOMPARE(server.Requests.size(), 2);
    QVERIFY(w.Timer_Update.isActive());
    QCOMPARE(w.Timer_Update.interval(), 7200000);
}

void Tst_Version_Check::Tick_Leaves_The_Timer_Off_When_The_Options_Were_Turned_Off()
{
    QTemporaryDir exe;
    Http_Server server;
    QVERIFY(server.Start());
    server.Reply = Ok_Reply("VER. 2.003");
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    // The folder holds no settings file, so the window starts with its default options.
    QVERIFY(!w.Timer_Update.isActive()); // both options are off at a first start
    w.Version_Http->Base_Url = server.Url();
    w.Timer_UpdateTimer();
    QTRY_VERIFY_WITH_TIMEOUT(!w.LL_Update->isHidden(), 10000);
    // The tick showed the notice but did not re-arm a timer that the options keep off.
    QVERIFY(!w.Timer_Update.isActive());
    // Re-armed later, the timer starts the interval a tick left behind.
    w.State.Enable_Internet = true;
    w.State.Enable_Update = true;
    // Arming the timer after a tick uses the 7200000 ms interval, not the first 60000 ms.
    w.Arm_Update_Timer();
    QVERIFY(w.Timer_Update.isActive());
    QCOMPARE(w.Timer_Update.interval(), 7200000);
}

void Tst_Version_Check::Manual_Check_Fills_The_Options_Link_Label()
{
    QTemporaryDir exe;
    Http_Server server;
    QVERIFY(server.Start());
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    w.Version_Http->Base_Url = server.Url();
    TFSoftOptions& o = *w.FSoftOptions;
    // Both options are switched on in the state before the options window is shown.
    w.State.Enable_Internet = true;
    w.State.Enable_Update = true;
    o.show();
    QVERIFY(o.Btn_Check_Update->isEnabled());
    QVERIFY(o.LL_Check_Update->isHidden());

    server.Reply = Ok_Reply("VER. 2.003");
    o.Btn_Check_Update->click();
    QTRY_VERIFY_WITH_TIMEOUT(!o.LL_Check_Update->isHidden(), 10000);
    QVERIFY(o.LL_Check_Update->text().contains(S(Text_Id::Options_New_Version_Link).toHtmlEscaped()));
    QVERIFY(o.Btn_Check_Update->isEnabled());
    emit o.LL_Check_Update->linkActivated(Href(o.LL_Check_Update->text()));
    QCOMPARE(dialogs.Opened_Urls, QStringList({Download_Page}));

    // An error status ends the check with no newer version, whatever version the body carries.
    server.Reply = "HTTP/1.0 500 Internal Server Error\r\n\r\nVER. 9.999";
    o.Btn_Check_Update->click();
    // A click hides the last result at once and disables the button until the new result arrives.
    QVERIFY(o.LL_Check_Update->isHidden());
    QVERIFY(!o.Btn_Check_Update->isEnabled()); // one manual check at a time
    QTRY_VERIFY_WITH_TIMEOUT(!o.LL_Check_Update->isHidden(), 10000);
    QCOMPARE(o.LL_Check_Update->text(), S(Text_Id::Options_No_Update));
    QVERIFY(o.Btn_Check_Update->isEnabled());

    // Shown again, the window hides the last result.
    o.hide();
    o.show();
    QVERIFY(o.LL_Check_Update->isHidden());
    o.hide();
}

QTEST_MAIN(Tst_Version_Check)
#include "tst_version_check.moc"
