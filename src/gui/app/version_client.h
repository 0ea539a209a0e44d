#pragma once
// The HTTP client that asks the maker's version service whether a newer version exists.
// It never blocks the window: a check runs on the event loop and ends after the bounded
// time-out at the latest. It goes through the application's proxy (the system's, set by the
// program at start), over HTTPS when the address says so, without cookies.
#include <QObject>
#include <QString>
#include <functional>

#include "core/app/version_check.h"

class QNetworkAccessManager;

namespace zvz {

class Version_Client : public QObject {
    Q_OBJECT
public:
    // site_url: "http://host" of the maker's web pages, where the service is asked too.
    explicit Version_Client(const QString& site_url, QObject* parent = nullptr);

    // "http[s]://host[:port]" of the version service.
    QString Base_Url;
    // "http://host" of the download page.
    QString Site_Url;
    int Timeout_Ms = Version_Check_Timeout_Ms;

    // Starts one check. `done` runs later on this thread, with true only when the service
    // names a newer version; every failure (no connection, no name, an error status, a redirect
    // to another host or a second redirect, a reply above the size limit, the time-out) gives
    // false. It does not run once `context` is gone.
    void Check_Version(QObject* context, std::function<void(bool newer)> done);

    // Checks that have not ended yet.
    int Running() const { return Running_; }

    // A link label's text: one anchor to the download page showing `text`.
    QString Download_Link(const QString& text) const;

private:
    class Request;
    QNetworkAccessManager& Manager();

    QNetworkAccessManager* Manager_ = nullptr; // made at the first check
    int Running_ = 0;
};

} // namespace zvz
