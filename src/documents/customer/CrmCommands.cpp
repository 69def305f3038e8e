/*
 * Builds the XML command document that asks the CRM's command service to create a record in one of
 * a fixed set of tables. kCommands maps each table name to its form and to the segments whose
 * single field gets a placeholder value. document picks the entry by exact table name, then joins
 * the header, the system name, the form name, one segmentUpdate per segment and the closing tags,
 * each fragment followed by a tab. Tables without an entry give an empty string.
 */
#include "documents/customer/CrmCommands.h"

#include "platform/text/XmlHelpers.h"

#include <QStringList>

namespace corvel {

namespace {

// One field set at creation: the segment's name, the field (campo) and the literal value written
// into it.
struct Segment {
    const char* name;
    const char* campo;
    const char* value;
};

// One table's command; an empty segments list yields a formUpdate with only the form name.
struct Command {
    const char* tabla;
    const char* formulario;
    std::initializer_list<Segment> segments;
};

const Command kCommands[] = {
    { "Company", "Company_Dravik", { { "Company Information", "Company_Name", "Creado por XML" } } },
    { "Contact", "Contact_Dravik", { { "Contact Information", "First_Name", "Creado por XML" } } },
    { "Opportunity", "Opportunity_Dravik",
        { { "Opportunity Information", "Opportunity_Name", "Creado por XML" },
            { "Opportunity Status", "Probability_To_Close", "0" } } },
    { "Marketing_Campaign", "Marketing Campaign",
        { { "Marketing Campaign Information", "Marketing_Campaign_Name", "Creado por XML" } } },
    { "Marketing_Project", "Marketing Project",
        { { "Marketing Project Information", "Marketing_Project_Name", "Creado por XML" } } },
    { "Support_Incident", "Support_Incident_Dravik", {} },
    { "Support_Step", "Support_Step_Dravik", {} },
};

// Each fragment of a document ends with a tab, which the service ignores.
QString fragment(const QString& text)
{
    return text + QLatin1Char('\t');
}

} // namespace

QString CrmCommands::document(const QString& tabla, const QString& systemName)
{
    // Linear search; the first entry whose table matches exactly is used.
    for (const Command& c : kCommands) {
        if (tabla != QLatin1String(c.tabla))
            continue;
        QString d = fragment(QStringLiteral("<?xml version=\"1.0\" ?>"))
            + fragment(QStringLiteral("<command xmlns = \"urn:schemas-pivotal-com/LifecycleServer60\">"))
            + fragment(QStringLiteral("<systemName>%1</systemName>").arg(XmlHelpers::escape(systemName)))
            + fragment(QStringLiteral("<loginType>Client</loginType>"))
            + fragment(QStringLiteral("<saveFormData>")) + fragment(QStringLiteral("<formUpdate>"))
            + fragment(QStringLiteral("<formName>%1</formName>").arg(QLatin1String(c.formulario)));
        // Segment names and values are literals from kCommands and go in unescaped; only
        // systemName passes through XmlHelpers::escape.
        for (const Segment& s : c.segments)
            d += fragment(QStringLiteral("<segmentUpdate><segmentName>%1</segmentName><primaryUpdate>"
                                         "<fieldUpdate><fieldName>%2</fieldName><value>%3</value>"
                                         "</fieldUpdate></primaryUpdate></segmentUpdate>")
                              .arg(QLatin1String(s.name), QLatin1String(s.campo), QLatin1String(s.value)));
        d += fragment(QStringLiteral("</formUpdate>")) + fragment(QStringLiteral("</saveFormData>"))
            + fragment(QStringLiteral("</command>"));
        return d;
    }
    return {};
}

} // namespace corvel
