#pragma once

#include "shell/controller/MainWindowData.h"

namespace corvel {

// The main window's reads through TvxQuery: permissions and group membership on data source 2,
// navigator definitions and form images on data source 1.
class QueryMainWindowData : public MainWindowData {
public:
    QVector<PermissionRow> permisosUsuario(qint64 idUsuario) override;
    QVector<NavigatorDefinition> definicionesNavegables(const QString& tabla) override;
    std::optional<int> imagenFormulario(qint64 id) override;
    bool perteneceAGrupo(qint64 idGrupo, qint64 idUsuario) override;
};

} // namespace corvel
