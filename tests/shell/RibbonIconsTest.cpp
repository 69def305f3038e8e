/*
 * Checks that every icon name the ribbon gives exists in the breeze theme after RibbonBar prepares
 * it, and that a large button keeps the same rendered picture when its caption is changed.
 */
#include "shell/RibbonIcons.h"
#include "platform/model/RibbonModel.h"
#include "platform/widgets/RibbonBar.h"
#include "shell/MainWindowRibbon.h"

#include <QIcon>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace corvel;

TEST(RibbonIcons, EveryNamedIconExistsInTheInstalledTheme)
{
    RibbonModel ribbon;
    MainWindowRibbon::build(ribbon);
    RibbonBar::prepareIconTheme();
    const QString theme = QIcon::themeName();
    // The current theme is saved and restored afterwards, so the other tests see it unchanged.
    QIcon::setThemeName(QStringLiteral("breeze"));
    for (const QString& name : ribbon.names()) {
        const QString icon = ribbon.element(name).icon;
        if (!icon.isEmpty())
            EXPECT_TRUE(QIcon::hasThemeIcon(icon)) << qPrintable(name) << " " << qPrintable(icon);
    }
    QIcon::setThemeName(theme);
    EXPECT_EQ(ribbon.element(QStringLiteral("blNuevo")).icon, QStringLiteral("list-add"));
}

TEST(RibbonIcons, ALargeButtonKeepsItsPictureWhenTheCaptionChangesLanguage)
{
    RibbonModel ribbon;
    MainWindowRibbon::build(ribbon);
    RibbonBar bar(&ribbon);
    bar.rebuild();
    // widgetFor gives the button made for the element by rebuild.
    auto* button = qobject_cast<QToolButton*>(bar.widgetFor(QStringLiteral("blNuevo")));
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->icon().isNull());
    // The rendered 32-pixel images are compared, rather than the icons themselves, so a redraw
    // that changes the picture is caught.
    const QImage picture = button->icon().pixmap(32).toImage();
    ribbon.setCaption(QStringLiteral("blNuevo"), QStringLiteral("Add"));
    EXPECT_EQ(button->icon().pixmap(32).toImage(), picture);
}
