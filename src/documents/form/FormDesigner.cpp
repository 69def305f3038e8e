// FormController: the design state, the controls the designer adds, the font size and the
// layout text.
#include "documents/form/FieldChooser.h"
#include "documents/form/FormController.h"
#include "documents/form/LayoutEngineText.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "platform/model/LayoutEngine.h"

namespace corvel {

void FormController::setEstadoDiseno(bool diseno)
{
    m_design.setState(diseno);
    if (!m_registro->isActive())
        return;
    if (diseno) {
        if (m_registro->state() == TableState::Edit || m_registro->state() == TableState::Insert)
            m_registro->post();
    } else if (m_registro->state() == TableState::Browse && m_registro->currentRow() >= 0) {
        m_registro->edit();
    }
}

void FormController::Configurar()
{
    m_distribucion->setCustomizing(true);
}

QString FormController::CrearComponente(const FieldChooser& eleccion)
{
    if (const QString falta = eleccion.faltante(); !falta.isEmpty())
        throw CorvelError(falta);
    switch (eleccion.TipoComponente) {
    case FieldChooser::Campo: {
        // The label goes only with its field: a field without a control adds neither.
        if (!campoConControl(eleccion.NombreCampo()))
            throw CorvelError(QStringLiteral("El campo %1 no tiene un control en este formulario")
                                  .arg(eleccion.NombreCampo()));
        const bool conEtiqueta = eleccion.CrearEtiqueta;
        if (conEtiqueta)
            AgregarEtiqueta(
                0, 0, 50, 17, QString(), QString(), eleccion.NombreEtiqueta, 0, eleccion.CampoEtiqueta);
        return AgregarCampo(conEtiqueta ? 100 : 0, 0, 121, 21, QString(), QString(), eleccion.NombreCampo(),
            eleccion.CampoSoloLectura, eleccion.CampoObligatorio);
    }
    case FieldChooser::Etiqueta:
        return AgregarEtiqueta(0, 0, 50, 17, QString(), QString(), eleccion.TextoEtiqueta,
            eleccion.ColorEtiqueta, eleccion.CampoEtiqueta);
    case FieldChooser::Paginas:
        return AgregarPaginas(0, 0, 400, 200, QString(), QString(), eleccion.ListaPestanas(), QString());
    case FieldChooser::ConjuntoDatos:
        return AgregarConjuntoDeDatos(0, 0, 50, 17, QString(), QString(), eleccion.IdConjuntoDeDatos());
    default:
        return AgregarBoton(0, 0, 75, 21, QString(), QString(), eleccion.TextoBoton);
    }
}

void FormController::construir(const std::function<void()>& builder, const QString& nombre)
{
    try {
        builder();
    } catch (const CorvelError& e) {
        m_errores << QStringLiteral("%1: %2").arg(nombre, e.message());
        log(QStringLiteral("Formulario: no se pudo crear %1: %2").arg(nombre, e.message()));
    }
}

void FormController::CargarDiseno(const QString& texto)
{
    m_errores.clear();
    const FormLayout layout = m_design.read(texto);
    if (layout.forma == FormLayout::Shape::Anterior) {
        // An older positioned layout still shows its controls.
        const bool modo = FModoLayout;
        FModoLayout = false;
        cargarDisenoAnterior(layout.anterior);
        FModoLayout = modo;
        return;
    }
    if (!FModoLayout) {
        m_design.setSize(QSize(500, 200));
        return;
    }
    cargarDisenoIni(layout);
}

void FormController::cargarDisenoIni(const FormLayout& layout)
{
    FormLayout arreglado = layout;
    arreglado.componentes.clear();
    for (const LayoutComponent& e : layout.componentes) {
        if (!e.seConstruye())
            continue;
        const auto antes = m_controles.size();
        QString nombre = e.nombre;
        if (e.tipo == LayoutComponent::campo()) {
            construir(
                [&] {
                    AgregarCampo(0, 0, e.ancho, e.alto, e.nombre, QString(), e.nombreCampo, e.soloLectura,
                        e.obligatorio);
                },
                e.nombre);
        } else if (e.tipo == LayoutComponent::conjuntoDatos()) {
            construir(
                [&] {
                    AgregarConjuntoDeDatos(0, 0, e.ancho, e.alto, e.nombre, QString(), e.idConjuntoDeDatos);
                },
                e.nombre);
        } else if (e.tipo == LayoutComponent::etiqueta()) {
            construir(
                [&] {
                    AgregarEtiqueta(0, 0, e.ancho, e.alto, e.nombre, QString(), e.textoEtiqueta,
                        e.colorEtiqueta, e.campoEtiqueta);
                },
                e.nombre);
        } else if (e.tipo == LayoutComponent::paginas()) {
            construir(
                [&] {
                    AgregarPaginas(
                        0, 0, e.ancho, e.alto, e.nombre, QString(), e.titulosPaginas, e.nombresPaginas);
                },
                e.nombre);
        } else {
            construir(
                [&] { nombre = AgregarBoton(0, 0, e.ancho, e.alto, e.nombre, QString(), e.textoBoton); },
                e.nombre);
        }
        LayoutComponent entrada = e;
        entrada.nombre = nombre;
        arreglado.componentes << entrada;
        if (m_controles.size() > antes) {
            m_design.keepEntry(m_controles.back().nombre, entrada);
            if (!m_controles.back().error.isEmpty())
                log(QStringLiteral("Formulario: %1").arg(m_errores.constLast()));
        } else if (e.tipo == LayoutComponent::campo()) {
            // No control for this field (no such field, or a kind without one): the entry is
            // kept so that saving the layout does not lose it.
            m_design.keepEntry(nombre, entrada);
        }
    }
    // Controls the arrangement does not place go at its end, in entry order.
    arreglado.completarArbol();
    LayoutEngineText::cargar(arreglado.arbol, *m_distribucion);
    for (const FormControl& c : m_controles) {
        const QString item = QStringLiteral("Item") + c.nombre;
        if (c.esCampo() && m_distribucion->contains(item) && m_writer.mandatory().contains(c.campo))
            m_distribucion->setCaptionMarked(item, true);
    }
}

void FormController::cargarDisenoAnterior(const LegacyLayout& layout)
{
    for (const LegacyLayoutEntry& e : layout.entradas) {
        construir(
            [&] {
                if (e.tipo == QLatin1String("paginas"))
                    AgregarPaginas(e.x, e.y, e.ancho, e.alto, e.nombre, e.nombrePadre, e.listaTitulosPestanas,
                        e.listaNombresPestanas);
                else if (e.tipo == QLatin1String("etiqueta"))
                    AgregarEtiqueta(e.x, e.y, e.ancho, e.alto, e.nombre, e.nombrePadre, e.etiqueta, e.color,
                        e.nombreCampo);
                else if (e.tipo == QLatin1String("boton"))
                    AgregarBoton(e.x, e.y, e.ancho, e.alto, e.nombre, e.nombrePadre, e.texto);
                else if (e.tipo == QLatin1String("campo"))
                    AgregarCampo(e.x, e.y, e.ancho, e.alto, e.nombre, e.nombrePadre, e.nombreCampo,
                        e.soloLectura, e.obligatorio);
                else if (e.tipo == QLatin1String("conjunto-datos"))
                    AgregarConjuntoDeDatos(
                        e.x, e.y, e.ancho, e.alto, e.nombre, e.nombrePadre, e.idConjuntoDeDatos);
            },
            e.nombre);
    }
    m_design.setSize(QSize(layout.anchoFormulario, layout.altoFormulario));
}

QString FormController::ObtenerDiseno() const
{
    return m_design.write(*m_distribucion, m_controles.list(), FListaCampoObligatorio);
}

} // namespace corvel
