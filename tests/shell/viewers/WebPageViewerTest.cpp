/*
 * Checks TFrmMostrarPaginaWeb through the WebPageViewer interface: id 5, which has a row, gives
 * its name and the web-page kind, and the viewer cast to DocumentView and then QWidget is the
 * window itself. Id 6 has no row, so ActualId stays 0 and Nombre is empty. A page set only by URL
 * keeps ActualId at 0 and returns that URL.
 */
#include "../../documents/webpage/WebPageFixture.h"

#include "documents/webpage/TFrmMostrarPaginaWeb.h"
#include "support/WebEngineEnvironment.h"

#include <QWidget>
#include <gmock/gmock.h>

using namespace corvel;
using corvel::test::WebPageFixture;

// The window takes a page as loaded only when ActualId() is not 0, and puts the document's
// own widget into the tab page.
TEST(WebPageViewer, ReportsAStoredPageLoadedOnlyWhenItsRowExists)
{
    ASSERT_TRUE(test::kWebEngineEnvironment);
    WebPageFixture db;
    db.addPage(5, QStringLiteral("Portal"), QStringLiteral("about:blank"));

    TFrmMostrarPaginaWeb found;
    WebPageViewer& viewer = found;
    viewer.setActualId(5);
    EXPECT_EQ(viewer.ActualId(), 5);
    EXPECT_EQ(viewer.Nombre(), QStringLiteral("Portal"));
    EXPECT_EQ(viewer.documentKind(), DocumentKind::WebPage);
    EXPECT_EQ(dynamic_cast<QWidget*>(static_cast<DocumentView*>(&viewer)), &found);

    TFrmMostrarPaginaWeb missing;
    static_cast<WebPageViewer&>(missing).setActualId(6);
    EXPECT_EQ(static_cast<WebPageViewer&>(missing).ActualId(), 0);
    EXPECT_EQ(static_cast<WebPageViewer&>(missing).Nombre(), QString());

    TFrmMostrarPaginaWeb given;
    static_cast<WebPageViewer&>(given).setURL(QStringLiteral("about:blank"));
    EXPECT_EQ(static_cast<WebPageViewer&>(given).ActualId(), 0);
    EXPECT_EQ(given.URL(), QStringLiteral("about:blank"));
}
