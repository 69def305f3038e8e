#pragma once

#include "documents/editors/DataSourceParameters.h"
#include "documents/editors/DefinitionRow.h"

namespace corvel {

// The connection parameters of one data source (`origen_dato`.`Parametros`), loaded by Id and
// saved with the modification columns; the row's state stays as it is.
class DataSourceEditor {
public:
    explicit DataSourceEditor(DefinitionRow source = DefinitionRow::session());

    int ActualId() const { return FActualId; }
    // Loads the row's parameters (the defaults for Id 0 or a missing row); raises CorvelError
    // when the stored text is not well-formed XML.
    void setActualId(int id);

    DataSourceParameters& parameters() { return m_parameters; }
    const DataSourceParameters& parameters() const { return m_parameters; }

    // Raises CorvelError when the row does not exist (nothing is written).
    void Grabar();

private:
    DefinitionRow m_source;
    int FActualId = 0;
    DataSourceParameters m_parameters;
};

} // namespace corvel
