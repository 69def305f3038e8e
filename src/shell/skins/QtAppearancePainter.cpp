/*
 * Turns an appearance state into a Qt style, palette and ribbon colours. apply skips a state equal
 * to the last one, recolours the attached ribbon from the state's scheme, and installs either the
 * native style with its standard palette or Fusion with a palette built from skinColours or
 * styleColours. The native style's name is taken from the application when the painter is built.
 */
#include "shell/skins/QtAppearancePainter.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace corvel {

namespace {

// Four colour names per look, turned into QColor values by palette.
struct Colours {
    const char* window;
    const char* button;
    const char* text;
    const char* highlight;
};

Colours skinColours(const QString& skin)
{
    if (skin == QLatin1String("Office2007Pink"))
        return { "#f6dde8", "#f0c8da", "#6b1f3f", "#c2457a" };
    if (skin == QLatin1String("Office2007Black"))
        return { "#d3d3d3", "#bdbdbd", "#1e1e1e", "#f7a83b" };
    if (skin == QLatin1String("Office2007Silver"))
        return { "#e3e6eb", "#d0d4db", "#3b3b3b", "#6c88b0" };
    // Any name not matched above, including Office2007Blue and an empty name, gets these colours.
    return { "#d5e4f2", "#c4daf2", "#15428b", "#3d7bc4" }; // Office2007Blue
}

Colours styleColours(AppearanceKind kind)
{
    switch (kind) {
    case AppearanceKind::Flat:
        return { "#f0f0f0", "#f0f0f0", "#000000", "#308cc6" };
    case AppearanceKind::UltraFlat:
        return { "#ffffff", "#ffffff", "#000000", "#308cc6" };
    case AppearanceKind::Office2003:
        return { "#ddecfe", "#c3daf9", "#000000", "#316ac5" };
    case AppearanceKind::Standard:
        break;
    }
    // Standard's colours, also carried by the native entry as its kind, though apply gives native
    // its own palette.
    return { "#efefef", "#e0e0e0", "#000000", "#308cc6" };
}

} // namespace

RibbonBar::Colours QtAppearancePainter::ribbonColours(const QString& scheme)
{
    if (scheme == QLatin1String("Office2007Pink"))
        return { QStringLiteral("#f3d3e1"), QStringLiteral("#fbeaf1"), QStringLiteral("#d9a3bb"),
            QStringLiteral("#6b1f3f"), QStringLiteral("#c2457a") };
    if (scheme == QLatin1String("Office2007Black"))
        return { QStringLiteral("#c9c9c9"), QStringLiteral("#e4e4e4"), QStringLiteral("#8c8c8c"),
            QStringLiteral("#1e1e1e"), QStringLiteral("#3a3a3a") };
    if (scheme == QLatin1String("Office2007Silver"))
        return { QStringLiteral("#dde1e7"), QStringLiteral("#eef0f3"), QStringLiteral("#aeb5c0"),
            QStringLiteral("#3b3b3b"), QStringLiteral("#6c88b0") };
    // A default-built Colours, so the ribbon keeps its default look for "Blue" and any unknown
    // scheme.
    return {}; // "Blue" and the blue skin
}

QtAppearancePainter::QtAppearancePainter()
{
    // Read at construction, before apply replaces the application style, so it names the style the
    // program started with.
    if (QApplication::style())
        m_nativeStyle = QApplication::style()->name();
}

QPalette QtAppearancePainter::palette(const AppearanceState& state)
{
    const Colours c = state.skins ? skinColours(state.skin) : styleColours(state.kind);
    // The two-colour QPalette constructor derives the other roles from button and window; the text
    // roles, base and highlight are then set explicitly.
    QPalette p(QColor(QLatin1String(c.button)), QColor(QLatin1String(c.window)));
    for (const auto role : { QPalette::WindowText, QPalette::ButtonText, QPalette::Text })
        p.setColor(role, QColor(QLatin1String(c.text)));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Highlight, QColor(QLatin1String(c.highlight)));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

void QtAppearancePainter::apply(const AppearanceState& state)
{
    // Restyling every widget is costly: the same look twice is left alone.
    if (m_applied == state || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    m_applied = state;
    // Only when a ribbon was set and still exists; QPointer becomes null when the ribbon is
    // destroyed.
    if (m_ribbon)
        m_ribbon->setColours(ribbonColours(state.ribbonScheme));
    // Native only without skins: a state with skins on and native set still gets Fusion and the
    // skin's palette.
    const bool native = state.native && !state.skins;
    QStyle* style = QStyleFactory::create(
        native && !m_nativeStyle.isEmpty() ? m_nativeStyle : QStringLiteral("Fusion"));
    // When no style can be created the current style and palette stay.
    if (!style)
        return;
    QApplication::setStyle(style); // the application takes ownership
    // "Windows Theme" gives native true, the starting style and its standardPalette; "Flat" gives
    // Fusion with Flat's colours.
    QApplication::setPalette(native ? style->standardPalette() : palette(state));
}

} // namespace corvel
