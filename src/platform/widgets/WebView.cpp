/*
 * Hosts a QWebEngineView whose page is replaced by a subclass that answers script dialogs itself
 * and sends console output to the debug log; load results are turned into a success flag plus an
 * error text, and navigation, scripts and settings are passed straight to the view.
 */
#include "platform/widgets/WebView.h"

#include <QDebug>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace corvel {

namespace {

// Pages may not raise boxes of their own: an alert is dropped, a confirmation or a prompt is
// answered "no", and console lines go to the log stream instead of the screen.
class SilentPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptAlert(const QUrl&, const QString&) override { }
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
    void javaScriptConsoleMessage(
        JavaScriptConsoleMessageLevel, const QString& message, int line, const QString& source) override
    {
        qDebug().noquote() << "web page:" << source << line << message;
    }
};

} // namespace

WebView::WebView(QWidget* parent)
    : QWidget(parent)
    , m_view(new QWebEngineView(this))
{
    // Parented to the view, so the page is destroyed with it; the page signals below are connected
    // after this, so they come from the silent page.
    m_view->setPage(new SilentPage(m_view));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view, &QWebEngineView::loadFinished, this, &WebView::loadFinished);
    // A starting or stopped load emits nothing; a failure with no error text is reported by its
    // code, so code 404 gives "error 404".
    connect(m_view->page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            emit pageLoaded(true, QString());
        else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            emit pageLoaded(false,
                info.errorString().isEmpty() ? QStringLiteral("error %1").arg(info.errorCode())
                                             : info.errorString());
    });
}

void WebView::allowRemoteContent()
{
    QWebEngineSettings* settings = m_view->page()->settings();
    // Remote URLs become reachable from the local page while other file URLs stay blocked.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
}

void WebView::runScript(const QString& script, std::function<void(const QVariant&)> done)
{
    // The result arrives later, when the page answers; an empty `done` is accepted and the result
    // is dropped.
    m_view->page()->runJavaScript(script, [done = std::move(done)](const QVariant& result) {
        if (done)
            done(result);
    });
}

void WebView::navigate(const QString& address)
{
    // Full addresses pass untouched; a bare host name gets the scheme a browser would give it.
    m_view->setUrl(QUrl::fromUserInput(address));
}

void WebView::back()
{
    m_view->back();
}

void WebView::forward()
{
    m_view->forward();
}

void WebView::reload()
{
    if (!m_view->url().isEmpty())
        m_view->reload();
}

void WebView::home()
{
    navigate(m_homePage);
}

QUrl WebView::url() const
{
    return m_view->url();
}

QString WebView::title() const
{
    return m_view->title();
}

} // namespace corvel
