/*
 * Checks WebPageViewerAdapter through the WebPageViewer interface: setting id 5, which has a row,
 * loads its name and the web-page kind, and the viewer seen as a DocumentView is the adapter
 * widget itself. Id 6 has no row, so actualId stays 0 and the name empty. A page given only by URL
 * keeps actualId at 0 while URL returns what was set.
 */
#include "../../documents/webpage/WebPageFixture.h"

#include "shell/viewers/WebPageViewerAdapter.h"
#include "support/WebEngineEnvironment.h"

#include <QWidget>
#include <gmock/gmock.h>

using namespace corvel;
using corvel::test::WebPageFixture;

// The window takes a page as loaded only when actualId() is not 0, and puts the document's
// own widget into the tab page.
TEST(WebPageViewerAdapter, ReportsAStoredPageLoadedOnlyWhenItsRowExists)
{
    ASSERT_TRUE(test::kWebEngineEnvironment);
    WebPageFixture db;
    db.agregarPagina(5, QStringLiteral("Portal"), QStringLiteral("about:blank"));

    WebPageViewerAdapter found;
    WebPageViewer& viewer = found;
    viewer.setActualId(5);
    EXPECT_EQ(viewer.actualId(), 5);
    EXPECT_EQ(viewer.nombre(), QStringLiteral("Portal"));
    EXPECT_EQ(viewer.documentKind(), DocumentKind::WebPage);
    EXPECT_EQ(dynamic_cast<QWidget*>(static_cast<DocumentView*>(&viewer)), &found);

    WebPageViewerAdapter missing;
    static_cast<WebPageViewer&>(missing).setActualId(6);
    EXPECT_EQ(static_cast<WebPageViewer&>(missing).actualId(), 0);
    EXPECT_EQ(static_cast<WebPageViewer&>(missing).nombre(), QString());

    WebPageViewerAdapter given;
    static_cast<WebPageViewer&>(given).setURL(QStringLiteral("about:blank"));
    EXPECT_EQ(static_cast<WebPageViewer&>(given).actualId(), 0);
    EXPECT_EQ(given.URL(), QStringLiteral("about:blank"));
}
