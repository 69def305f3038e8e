/*
 * Reads a form layout text into a FormLayout and writes it back, keeping sections written by other
 * programs. Reading sorts the text into the older form or INI. INI text is split into components,
 * our arrangement, and the remaining foreign sections. Writing puts the foreign text first, then
 * our arrangement, then the component list.
 */
#include "documents/definitions/FormLayoutText.h"

#include "documents/definitions/LayoutComponentList.h"
#include "documents/definitions/LayoutTreeSections.h"
#include "platform/text/IniDocument.h"

namespace corvel {

FormLayout FormLayoutText::read(const QString& text)
{
    FormLayout layout;
    if (text.trimmed().isEmpty())
        return layout;
    // The older form is tested before any INI parsing. Such a text gets no components, no tree of
    // ours and no foreign sections.
    if (LegacyLayout::isLegacyForm(text)) {
        layout.shape = FormLayout::Shape::Previous;
        layout.previous = LegacyLayout::read(text);
        return layout;
    }
    layout.shape = FormLayout::Shape::Ini;
    IniDocument ini(text);
    layout.components = LayoutComponentList::read(ini);
    // withLayout records whether our arrangement sections were present, because read returns a
    // tree either way.
    layout.withLayout = LayoutTreeSections::present(ini);
    layout.tree = LayoutTreeSections::read(ini);

    // Removing our arrangement sections and the component list leaves only foreign sections to
    // keep. A text holding only ours leaves foreignSections empty.
    ini.removeSectionsIf([](const QString& section) {
        return LayoutTreeSections::isOwn(section)
            || section.compare(LayoutComponentList::sectionName(), Qt::CaseInsensitive) == 0;
    });
    if (!ini.sections().isEmpty())
        layout.foreignSections = ini.toText();
    return layout;
}

QString FormLayoutText::write(const FormLayout& layout)
{
    // Our sections follow the foreign ones with the line end those were written with.
    const QString& foreign = layout.foreignSections;
    // A foreign text with only LF endings makes our sections use LF too. A text with no line
    // break, or with any CR LF, gets CR LF.
    const bool lfOnly = foreign.contains(QLatin1Char('\n')) && !foreign.contains(QLatin1String("\r\n"));
    const QString lineEnd = lfOnly ? QStringLiteral("\n") : QStringLiteral("\r\n");
    QString text = foreign;
    // A foreign text not ending in a line break gets one, so our first header starts on its own
    // line.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')) && !text.endsWith(QLatin1Char('\r')))
        text += lineEnd;
    return text + LayoutTreeSections::text(layout.tree, lineEnd)
        + LayoutComponentList::text(layout.components, lineEnd);
}

QString FormLayoutText::writeInLayoutOrder(const FormLayout& layout)
{
    FormLayout ordered = layout;
    ordered.components = layout.componentsInOrder();
    return write(ordered);
}

} // namespace corvel
