/*
 * A MainWindowView fake that turns each call into one text line in a shared CallLog. It also keeps
 * the latest tabs, active tab, captions, navigator model and error texts, so tests can check state
 * as well as call order. Tab calls go through rec and produce "<verb> <key>" with an optional
 * suffix; the other calls format their own lines. The log is held by reference, so the caller must
 * keep it alive longer than the fake.
 */
#pragma once

#include "shell/controller/MainWindowView.h"
#include "shell/controller/NavigatorModel.h"

#include <QList>
#include <QMap>
#include <QStringList>

namespace corvel::test {

// One line per call, in order; a controller's fakes share one for the window and the viewers.
using CallLog = QStringList;

// Records what the main window's logic asks of the window, one line per call.
class FakeMainWindowView : public MainWindowView {
public:
    // Only a reference is stored; the log must outlive this fake.
    explicit FakeMainWindowView(CallLog& log)
        : m_log(log)
    {
    }

    void addTab(TabKey key) override
    {
        rec("addTab", key);
        // No duplicate check is made, so adding a key twice lists it twice; removeTab then drops
        // every copy.
        tabs.append(key);
    }
    void activateTab(TabKey key) override
    {
        rec("activateTab", key);
        // Only the last activated key is kept; it stays 0 until the first activateTab.
        active = key;
    }
    void removeTab(TabKey key) override
    {
        rec("removeTab", key);
        tabs.removeAll(key);
    }
    void setTabCaption(TabKey key, const QString& c) override
    {
        rec("caption", key, c);
        captions[key] = c;
    }
    // Image, document and placeholder calls are only logged; no state is kept for them.
    void setTabImage(TabKey key, int image) override { rec("image", key, QString::number(image)); }
    void showDocument(TabKey key, DocumentView*) override { rec("showDocument", key); }
    void showPlaceholder(TabKey key, const QString& text) override { rec("placeholder", key, text); }
    void setStatusText(int panel, const QString& text) override
    {
        m_log << QStringLiteral("status %1 %2").arg(panel).arg(text);
    }
    void setProgressVisible(bool v) override { m_log << QStringLiteral("progressVisible %1").arg(v); }
    void setProgressMinimum(int v) override { m_log << QStringLiteral("progressMin %1").arg(v); }
    void setProgressMaximum(int v) override { m_log << QStringLiteral("progressMax %1").arg(v); }
    void setProgressPosition(int v) override { m_log << QStringLiteral("progressPos %1").arg(v); }
    void setApplicationTitle(const QString& t) override { m_log << QStringLiteral("title ") + t; }
    void closeWindow() override { m_log << QStringLiteral("closeWindow"); }
    void showError(const QString& m) override
    {
        // Only the word goes into the log, so order checks do not depend on message text; the text
        // itself is checked through errors.
        m_log << QStringLiteral("error");
        errors << m;
    }
    void MostrarLogin() override { m_log << QStringLiteral("MostrarLogin"); }
    void hideLogin() override { m_log << QStringLiteral("hideLogin"); }
    void showNavigator(const NavigatorModel& m) override
    {
        m_log << QStringLiteral("showNavigator");
        // Shown and filtered models both overwrite navigator, so it holds the last one either way.
        navigator = m;
    }
    void hideNavigator() override { m_log << QStringLiteral("hideNavigator"); }
    void navigatorFiltered(const NavigatorModel& m) override
    {
        m_log << QStringLiteral("navigatorFiltered");
        navigator = m;
    }
    void setFilterCaption(const QString& c) override { m_log << QStringLiteral("filter ") + c; }

    QList<TabKey> tabs;
    TabKey active = 0;
    QMap<TabKey, QString> captions;
    NavigatorModel navigator;
    QStringList errors; // the texts of the error boxes

private:
    // An extra that is a default-constructed QString adds nothing, but an empty non-null extra
    // adds a trailing space; for example, rec("addTab", 3) gives "addTab 3".
    void rec(const char* what, TabKey key, const QString& extra = {})
    {
        QString line = QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(key);
        if (!extra.isNull())
            line += QLatin1Char(' ') + extra;
        m_log << line;
    }
    CallLog& m_log;
};

} // namespace corvel::test
