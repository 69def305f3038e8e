#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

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

signals:
    void loadFinished(bool ok);

private:
    QWebEngineView* m_view;
    QString m_homePage = QStringLiteral("about:blank");
};

} // namespace corvel
