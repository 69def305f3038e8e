#pragma once

#include "documents/definitions/FormLayout.h"
#include "documents/form/FormControl.h"

#include <QHash>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace corvel {

class FieldChooser;
struct FormContext;
class FormRecordWriter;
class LayoutEngine;

// A form's design: whether it is being designed, its font size, and its layout text: what
// the last text held (kept when written back, with the entries of fields that got no
// control) and the groups the spacing preference spaced rather than the user. Loading a
// layout text builds its controls; a control that cannot be built is named among the
// controls' build errors and the rest are built.
class FormDesign {
public:
    // A field the script declared mandatory in `writer` is marked so in the layout.
    FormDesign(FormContext& context, const FormRecordWriter& writer);

    // Design state: saving stores the layout instead of the record.
    void setDisenando(bool designing)
    {
        FDisenando = designing;
        FEstadoDiseno = designing;
    }
    bool Disenando() const { return FDisenando; }
    // Entering the design state posts the record; leaving it puts the record into edit state.
    void setEstadoDiseno(bool design);
    bool EstadoDiseno() const { return FEstadoDiseno; }
    static QString stateTitle(bool design);

    // The layout's font size; steps go through 8, 10, 12, 14 (other sizes stay).
    int fontSize() const { return FTamano; }
    void setFontSize(int size) { FTamano = size; }
    void stepFontSize(bool larger);

    // Reads a layout text, keeping what it holds that is not read back from the controls.
    FormLayout read(const QString& text);
    // The entry `name` came from; it is written back as it was when no control has the name.
    void keepEntry(const QString& name, const LayoutComponent& input) { m_entries.insert(name, input); }
    // The size of a form without a layout, from the older layout text.
    QSize size() const { return m_size; }
    void setSize(QSize size) { m_size = size; }
    // Without the spacing preference, the groups that keep the default get no spacing.
    void spaceGroups(LayoutEngine& engine);
    // The layout text of `engine` and its `controls`; `required` names the controls
    // whose field is marked mandatory.
    QString write(const LayoutEngine& engine, const std::vector<FormControl>& controls,
        const QStringList& required) const;

    // Turns on the layout's customisation.
    void Configurar();
    // Adds the control the chooser describes; returns its name (the field's when a label goes
    // with it). A choice lacking its field or data set raises CorvelError and adds nothing.
    QString CrearComponente(const FieldChooser& choice);

    // --- layout text -----------------------------------------------------------------
    void CargarDiseno(const QString& text);
    QString ObtenerDiseno() const;
    // Stores the layout text as the form's definition. A row that is gone raises.
    void GrabarFormulario();

private:
    void build(const std::function<void()>& builder, const QString& name);
    void loadDesignFromIni(const FormLayout& layout);
    void loadPreviousDesign(const LegacyLayout& layout);

    FormContext& m_context;
    const FormRecordWriter& m_writer;
    bool FDisenando = false;
    bool FEstadoDiseno = false;
    int FTamano = 10;
    FormLayout m_layoutRead; // what the last layout text held that we keep unread
    QHash<QString, LayoutComponent> m_entries; // the layout entry each control came from
    QSet<QString> m_preferredSpacing; // groups spaced by the preference, not by the user
    QSize m_size { 500, 200 };
};

} // namespace corvel
