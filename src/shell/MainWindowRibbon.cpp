/*
 * Builds the main window's ribbon from two static tables: a tree of tabs holding groups holding
 * items, and a flat list of items that belong to no group. build walks the tree in table order. It
 * adds each tab, then its groups under the tab's name, then each item under its group's name, so a
 * parent always exists before anything is attached to it. The ungrouped items come next, and two
 * of them are then placed in the application menu. A few per-name settings come last, so every
 * element they name has already been added.
 */
#include "shell/MainWindowRibbon.h"

#include "platform/model/RibbonModel.h"

#include <vector>

namespace corvel {

namespace {

using K = RibbonElementKind;

// One ribbon element, given by component name and caption. The name is what other code attaches
// behaviour to. Captions repeat (three elements read "Exportar", two read "Ribbon Style"), so only
// the name tells elements apart.
struct Item {
    const char* name;
    const char* caption;
    // An entry that gives only a name and a caption becomes a large button; every other kind is
    // written out in the table.
    K kind = K::LargeButton;
};

// A group's items are added in table order. An empty list, as for "tbDiseno" and
// "dxBarManagerBar1", still adds the group, with nothing in it.
struct Group {
    const char* name;
    const char* caption;
    std::vector<Item> items;
};

// A tab's groups are added in the order listed here.
struct Tab {
    const char* name;
    const char* caption;
    std::vector<Group> groups;
};

// The table captions include accented letters such as "Acceso Rápido" and "Diseño", so they are
// read as UTF-8 rather than as Latin-1.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The tree is a function-local static: it is built once, on the first call, and every later call
// returns the same vector.
const std::vector<Tab>& tabs()
{
    // Tabs are added in this listed order, not in the order of the numbers in their names; for
    // example, dxRibbonTab5 comes before dxRibbonTab4.
    static const std::vector<Tab> all = {
        { "dxRibbonTab1", "Inicio",
            {
                { "tbPrincipal", "Principal",
                    {
                        { "blAlertas", "Asistencia en Linea" },
                        { "dxBarLargeButton98", "Actualizar Version" },
                        { "dxBarLargeButton8", "Cambiar Clave" },
                        { "dxBarLargeButton11", "Acceso Rápido" },
                        { "dxBarLargeButton79", "Preferencias" },
                        { "blNuevo", "Agregar" },
                        { "blAbrir", "Modificar" },
                        { "blEliminar", "Eliminar" },
                        { "blActualizar", "Actualizar" },
                        { "blGrabar", "Grabar" },
                        { "blPrimeraPagina", "Inicio" },
                        { "blPaginaAnterior", "Anterior" },
                        { "blPaginaSiguiente", "Siguiente" },
                        { "blUltimaPagina", "Fin" },
                        { "blTotalizadores", "Totalizadores" },
                        { "dxBarLargeButton6", "Acerca de" },
                        { "bZoom", "Zoom", K::Combo },
                        { "bEjecutar", "Ejecutar", K::SmallButton },
                    } },
                { "tbExtraer", "Extraer Información",
                    {
                        { "blImportar", "Importar" },
                        { "dxBarSubItem13", "Exportar", K::SubItem },
                        { "blExportar2", "Exportar" },
                        { "dxBarLargeButton96", "Editar con Excel" },
                        { "blImprimir", "Imprimir" },
                    } },
                { "tbSkins", "Apariencia", { { "cxBarEditItem1", "Apariencia", K::Combo } } },
            } },
        { "dxRibbonTab2", "Style Options",
            {
                { "tbStyleOptions", "Ribbon",
                    {
                        { "UseRibbonForm", "Use Ribbon Form", K::CheckItem },
                        { "AppBtnCheck", "Application Button", K::CheckItem },
                        { "blBarsStyle", "Ribbon Style" },
                        { "btnSmallRibbonStyle", "Ribbon Style", K::CheckItem },
                        { "btnDisableAero", "Disable Aero", K::CheckItem },
                    } },
                { "QATBar", "Quick Access Toolbar",
                    {
                        { "ShowQAT", "Show QAT", K::CheckItem },
                        { "bbAboveRibbon", "Above Ribbon", K::CheckItem },
                        { "bbBelowRibbon", "Below Ribbon", K::CheckItem },
                    } },
            } },
        { "dxRibbonTab3", "Calendario",
            {
                { "tbLinks", "Links",
                    {
                        { "blAcercaDe", "Acerca de Corvel" },
                        { "btnOnTheWeb", "Corvel en la Web", K::SmallButton },
                        { "dxBarButton3", "Soluciones", K::SmallButton },
                        { "dxBarButton2", "Centro de Capacitacion", K::SmallButton },
                        { "dxBarButton4", "Centro de Atencion a Clientes", K::SmallButton },
                        { "blDia", "Dia" },
                        { "blSemanaLaboral", "Semana Laboral" },
                        { "blSemanaCompleta", "Semana Completa" },
                        { "blMes", "Mes" },
                        { "blGantt", "Gantt" },
                    } },
            } },
        { "dxRibbonTab5", "Diseño",
            {
                { "tbDiseno", "", {} },
                { "dxBarManagerBar3", "Perfiles de Usuario",
                    { { "dxBarLargeButton19", "Usuarios" }, { "dxBarLargeButton20", "Grupos" } } },
                { "dxBarManagerBar4", "Conexion a Datos",
                    {
                        { "dxBarLargeButton17", "Origenes de Datos" },
                        { "dxBarLargeButton22", "Tablas" },
                        { "dxBarLargeButton23", "Formularios" },
                        { "dxBarLargeButton18", "Conjuntos de Datos" },
                    } },
                { "dxBarManagerBar5", "Elementos de Usuario",
                    {
                        { "dxBarLargeButton21", "Reportes" },
                        { "dxBarLargeButton37", "Cubos" },
                        { "dxBarLargeButton24", "Imagenes" },
                        { "dxBarLargeButton44", "Programas" },
                    } },
                { "dxBarManagerBar8", "Configuracion",
                    {
                        { "dxBarLargeButton30", "Configuracion" },
                        { "dxBarLargeButton32", "Parametros" },
                        { "dxBarLargeButton31", "Formulario" },
                        { "dxBarLargeButton33", "Script" },
                        { "dxBarLargeButton43", "Permisos" },
                        { "dxBarLargeButton42", "Ejecutar" },
                    } },
            } },
        { "dxRibbonTab4", "Seguros",
            {
                { "dxBarManagerBar6", "Predefinidos",
                    {
                        { "dxBarLargeButton25", "Clientes" },
                        { "dxBarLargeButton26", "Contactos" },
                        { "dxBarLargeButton35", "Compañias Aseguradoras" },
                        { "dxBarLargeButton36", "Ramos" },
                        { "dxBarLargeButton63", "Comunas" },
                    } },
                { "dxBarManagerBar2", "Documentos",
                    {
                        { "dxBarLargeButton13", "Propuestas" },
                        { "dxBarLargeButton14", "Polizas Vigentes" },
                        { "dxBarLargeButton15", "Endosos" },
                        { "dxBarLargeButton16", "Historial de Documentos" },
                    } },
                { "dxBarManagerBar7", "Acciones",
                    {
                        { "dxBarLargeButton27", "Aprobar y Desaprobar" },
                        { "dxBarLargeButton29", "Renovar" },
                        { "dxBarLargeButton34", "Endosar" },
                        { "dxBarLargeButton28", "Secuencia" },
                        { "dxBarLargeButton61", "Documentar" },
                    } },
                { "dxBarManagerBar14", "Reportes", { { "dxBarLargeButton68", "Vencimiento Polizas" } } },
            } },
        { "dxRibbonTab6", "Bodega",
            {
                { "dxBarManagerBar1", "Picking", {} },
                { "dxBarManagerBar9", "Transporte",
                    {
                        { "dxBarLargeButton41", "Salidas" },
                        { "dxBarLargeButton38", "Envios" },
                        { "dxBarLargeButton39", "Recepciones" },
                        { "dxBarLargeButton64", "Bodega de Partes" },
                    } },
            } },
        { "dxRibbonTab7", "Budget",
            {
                { "dxBarManagerBar10", "General",
                    {
                        { "dxBarLargeButton53", "Periodos y Revisiones" },
                        { "dxBarLargeButton45", "Tipo de Cambio" },
                        { "dxBarLargeButton71", "Division y Subdivision" },
                        { "dxBarLargeButton72", "Permisos" },
                        { "dxBarLargeButton69", "Procesos" },
                    } },
                { "dxBarManagerBar13", "Presupuesto de Ventas",
                    { { "dxBarLargeButton48", "Modelos" }, { "dxBarLargeButton47", "Ingreso de Ventas" } } },
                { "dxBarManagerBar15", "Presupuesto de Gastos",
                    { { "dxBarLargeButton70", "Plan de Cuentas" },
                        { "dxBarLargeButton52", "Ingreso de Gastos" } } },
            } },
        { "dxRibbonTab8", "Inventario",
            {
                { "dxBarManagerBar11", "Custom 2",
                    {
                        { "dxBarLargeButton54", "Limpiar Tabla" },
                        { "dxBarLargeButton56", "Generar Planilla para Conteo" },
                        { "dxBarLargeButton55", "Cargar Planilla de Conteo" },
                        { "dxBarLargeButton57", "Documentacion" },
                    } },
            } },
        { "dxRibbonTab9", "Facturacion",
            {
                { "dxBarManagerBar12", "Facturacion",
                    { { "dxBarLargeButton58", "Carga de Datos" }, { "dxBarLargeButton59", "DashBoard" } } },
            } },
        { "dxRibbonTab10", "Servipag",
            {
                { "dxBarManagerBar16", "Operacion Web",
                    {
                        { "dxBarLargeButton73", "Deuda Actual en Web" },
                        { "dxBarLargeButton75", "Historico de Pagos" },
                        { "dxBarLargeButton74", "Pagos no Aplicados" },
                    } },
            } },
    };
    return all;
}

// Items that carry state or a handler but sit in no visible group.
const std::vector<Item>& unlinkedItems()
{
    // Same one-time static pattern as the tree. These items have no group name, so they exist in
    // the model for state, handlers and the application menu without sitting in any group.
    static const std::vector<Item> all = {
        { "blExportar", "Exportar" },
        { "blConfigurar", "Configurar" },
        { "blHistorial", "Historial" },
        { "bPrimeraPagina", "Inicio", K::SmallButton },
        { "bUltimaPagina", "Fin", K::SmallButton },
        { "bPaginaAnterior", "Anterior", K::SmallButton },
        { "bPaginaSiguiente", "Siguiente", K::SmallButton },
        { "bCortar", "Cortar", K::SmallButton },
        { "bCopiar", "Copiar", K::SmallButton },
        { "bPegar", "Pegar", K::SmallButton },
        { "bImprimir", "Imprimir", K::SmallButton },
        { "bGrafico", "Grafico", K::SmallButton },
        { "bParametros", "Parametros", K::SmallButton },
        { "bFormulario", "Formulario", K::SmallButton },
        { "bScript", "Script", K::SmallButton },
        { "bSeguridad", "Seguridad", K::SmallButton },
        // The design menu, linked nowhere; the permission load hides its entries.
        { "dxEmpleados", "Empleados", K::MenuItem },
        { "dxGrupos", "Grupos", K::MenuItem },
        { "dxOrigenDeDatos", "Origenes de Datos", K::MenuItem },
        { "dxConjuntoDeDatos", "Conjuntos de Datos", K::MenuItem },
        { "dxReporte", "Reportes", K::MenuItem },
        { "dxCubo", "Cubos Multidimensionales", K::MenuItem },
        { "dxIndicador", "Indicadores de Rendimiento", K::MenuItem },
        { "dxDiagrama", "Diagramas", K::MenuItem },
        { "dxTabla", "Tablas", K::MenuItem },
        { "dxFlujo", "Flujos de Trabajo", K::MenuItem },
        { "dxFormulario", "Formularios", K::MenuItem },
        { "dxBarLargeButton77", "Status" },
        { "dxBarLargeButton78", "Planilla de Validaciones" },
        { "dxBarLargeButton46", "Colocacion de Copiadoras" },
        { "dxBarLargeButton49", "Descuentos por Division" },
        { "dxBarLargeButton50", "Descuentos por modelo" },
        { "dxBarLargeButton62", "Lista de Precio Modelos Copiado" },
        { "dxBarLargeButton95", "Cerrar Pestaña" },
        { "dxBarLargeButton85", "Transferir a Excel" },
        { "dxBarLargeButton92", "Exportar a archivo Excel" },
        { "dxBarLargeButton93", "Exportar a archivo CSV" },
        { "dxBarButton36", "Cambiar Clave", K::MenuItem },
        { "dxbtnAbout", "Acerca de ...", K::MenuItem },
        { "cxBarEditItem3", "Gráfico", K::CheckItem },
        { "cxBarEditItem6", "Buscar", K::Combo },
        { "dxbSave", "Save", K::MenuItem },
        { "dxbExit", "Salir", K::MenuItem },
    };
    return all;
}

} // namespace

// The order is tree, ungrouped items, application menu, then settings. Each later stage refers by
// name to elements an earlier stage added.
void MainWindowRibbon::build(RibbonModel& ribbon)
{
    for (const Tab& tab : tabs()) {
        ribbon.addTab(s(tab.name), s(tab.caption));
        for (const Group& group : tab.groups) {
            // The group is attached by its tab's name, and each item by its group's name. The name
            // fields of the tables are the only links between levels.
            ribbon.addGroup(s(tab.name), s(group.name), s(group.caption));
            for (const Item& item : group.items)
                ribbon.addItem(s(group.name), s(item.name), item.kind, s(item.caption));
        }
    }
    // This uses the addItem overload that takes no group name, so these elements are registered
    // but placed in no group.
    for (const Item& item : unlinkedItems())
        ribbon.addItem(s(item.name), item.kind, s(item.caption));
    // dxbSave and dxbExit come from the ungrouped list added just above. These calls must stay
    // after that loop so that both items exist when they enter the application menu.
    ribbon.addToApplicationMenu(QStringLiteral("dxbSave"));
    ribbon.addToApplicationMenu(QStringLiteral("dxbExit"));

    // The zoom combo "bZoom" gets a width of 46, accepts typed values and starts with the text
    // "100". The search combo "cxBarEditItem6" also accepts typing.
    ribbon.setWidth(QStringLiteral("bZoom"), 46);
    ribbon.setEditable(QStringLiteral("bZoom"), true);
    ribbon.setText(QStringLiteral("bZoom"), QStringLiteral("100"));
    ribbon.setEditable(QStringLiteral("cxBarEditItem6"), true);
    // These are the design-time hides. The "Style Options" and "Calendario" tabs and the "Editar
    // con Excel" button stay in the model but are set not visible.
    ribbon.setVisible(QStringLiteral("dxRibbonTab2"), false);
    ribbon.setVisible(QStringLiteral("dxRibbonTab3"), false);
    ribbon.setVisible(QStringLiteral("dxBarLargeButton96"), false);
    // "Endosos" (Documentos group) and "Endosar" (Acciones group) are added and visible but
    // disabled.
    ribbon.setEnabled(QStringLiteral("dxBarLargeButton15"), false);
    ribbon.setEnabled(QStringLiteral("dxBarLargeButton34"), false);
}

} // namespace corvel
