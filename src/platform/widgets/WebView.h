#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>

class QWebEngineView;

namespace corvel {

// The embedded browser of the documents: a web engine view in silent mode (script alerts,
// confirmations and prompts show no box of their own) with a home page of its own.
class WebView : public QWidget {
    Q_OBJECT
public:
    explicit WebView(QWidget* parent = nullptr);

    void navigate(const QString& address);
    void back(); // without history: nothing
    void forward();
    void reload(); // before any navigation: nothing
    void home();

    void setHomePage(const QString& address) { m_homePage = address; }
    QString homePage() const { return m_homePage; }
    QUrl url() const;
    QString title() const;
    QWebEngineView* view() const { return m_view; }

    // For a page of ours read from a local file whose scripts, styles and images come from a
    // web host: it may load remote content, and no other local file.
    void allowRemoteContent();

    // Runs a script in the loaded page; `done` gets its result (a text, number, list...).
    void runScript(const QString& script, std::function<void(const QVariant&)> done);

signals:
    void loadFinished(bool ok);
    // The main document finished loading (frames inside it say nothing); `error` names why a
    // load failed, an HTTP status of 400 or above included.
    void pageLoaded(bool ok, const QString& error);

private:
    QWebEngineView* m_view;
    QString m_homePage = QStringLiteral("about:blank");
};

} // namespace corvel
