#include "documents/customer/CrmCommands.h"

#include "platform/text/XmlHelpers.h"

#include <QStringList>

namespace corvel {

namespace {

struct Segmento {
    const char* name;
    const char* campo;
    const char* valor;
};

struct Comando {
    const char* tabla;
    const char* formulario;
    std::initializer_list<Segmento> segmentos;
};

const Comando kComandos[] = {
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
QString fragmento(const QString& texto)
{
    return texto + QLatin1Char('\t');
}

} // namespace

QString CrmCommands::documento(const QString& tabla, const QString& sistema)
{
    for (const Comando& c : kComandos) {
        if (tabla != QLatin1String(c.tabla))
            continue;
        QString d = fragmento(QStringLiteral("<?xml version=\"1.0\" ?>"))
            + fragmento(QStringLiteral("<command xmlns = \"urn:schemas-pivotal-com/LifecycleServer60\">"))
            + fragmento(QStringLiteral("<systemName>%1</systemName>").arg(XmlHelpers::escape(sistema)))
            + fragmento(QStringLiteral("<loginType>Client</loginType>"))
            + fragmento(QStringLiteral("<saveFormData>")) + fragmento(QStringLiteral("<formUpdate>"))
            + fragmento(QStringLiteral("<formName>%1</formName>").arg(QLatin1String(c.formulario)));
        for (const Segmento& s : c.segmentos)
            d += fragmento(QStringLiteral("<segmentUpdate><segmentName>%1</segmentName><primaryUpdate>"
                                          "<fieldUpdate><fieldName>%2</fieldName><value>%3</value>"
                                          "</fieldUpdate></primaryUpdate></segmentUpdate>")
                               .arg(QLatin1String(s.name), QLatin1String(s.campo), QLatin1String(s.valor)));
        d += fragmento(QStringLiteral("</formUpdate>")) + fragmento(QStringLiteral("</saveFormData>"))
            + fragmento(QStringLiteral("</command>"));
        return d;
    }
    return {};
}

} // namespace corvel
