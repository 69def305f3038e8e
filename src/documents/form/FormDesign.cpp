// Reading and writing a form's layout text.
#include "documents/definitions/FormLayoutText.h"
#include "documents/form/FormController.h"
#include "documents/form/LayoutEngineText.h"
#include "platform/core/CorvelError.h"
#include "platform/model/LayoutEngine.h"

namespace corvel {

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
    const FormLayout layout = FormLayoutText::read(texto);
    m_layoutLeido = layout;
    if (layout.forma == FormLayout::Shape::Anterior) {
        // An older positioned layout still shows its controls.
        const bool modo = FModoLayout;
        FModoLayout = false;
        cargarDisenoAnterior(layout.anterior);
        FModoLayout = modo;
        return;
    }
    if (!FModoLayout) {
        m_tamano = QSize(500, 200);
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
            m_entradas.insert(m_controles.back().nombre, entrada);
            if (!m_controles.back().error.isEmpty())
                log(QStringLiteral("Formulario: %1").arg(m_errores.constLast()));
        } else if (e.tipo == LayoutComponent::campo()) {
            // No control for this field (no such field, or a kind without one): the entry is
            // kept so that saving the layout does not lose it.
            m_entradas.insert(nombre, entrada);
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
    m_tamano = QSize(layout.anchoFormulario, layout.altoFormulario);
}

QString FormController::ObtenerDiseno() const
{
    FormLayout layout;
    layout.forma = FormLayout::Shape::Ini;
    layout.seccionesAjenas = m_layoutLeido.seccionesAjenas;
    layout.arbol = LayoutEngineText::leer(*m_distribucion);
    for (const QString& grupo : m_separacionPreferencia) {
        if (LayoutGroup* g = layout.arbol.grupo(grupo); g && g->sangria == 0)
            g->sangria = -1;
    }
    for (const QString& item : m_distribucion->itemsInOrder()) {
        const QString nombre = m_distribucion->node(item).control;
        const FormControl* c = control(nombre);
        LayoutComponent e;
        if (c && c->kind == FormControlKind::Label) {
            e.tipo = LayoutComponent::etiqueta();
            e.nombre = c->nombre;
            e.ancho = c->geometria.width();
            e.alto = c->geometria.height();
            e.textoEtiqueta = c->titulo;
            e.colorEtiqueta = c->color;
            e.campoEtiqueta = c->campoEnlace;
        } else if (c && c->kind == FormControlKind::Pages) {
            e.tipo = LayoutComponent::paginas();
            e.nombre = c->nombre;
            e.ancho = c->geometria.width();
            e.alto = c->geometria.height();
            e.titulosPaginas = c->paginas.join(QLatin1Char(','));
            e.nombresPaginas = c->nombresPaginas.join(QLatin1Char(','));
        } else if (c) {
            e.tipo = c->esCampo()                  ? LayoutComponent::campo()
                : c->kind == FormControlKind::Grid ? LayoutComponent::conjuntoDatos()
                                                   : LayoutComponent::boton();
            e.nombre = c->nombre;
            e.nombreCampo = c->esCampo() ? c->campo : QString();
            e.textoBoton = c->kind == FormControlKind::Button ? c->titulo : QString();
            e.ancho = c->geometria.width();
            e.alto = c->geometria.height();
            e.idConjuntoDeDatos = c->kind == FormControlKind::Grid ? c->idConjuntoDeDatos : 0;
            e.obligatorio = FListaCampoObligatorio.contains(c->nombre);
            e.soloLectura = c->esCampo() && c->soloLectura;
        } else if (m_entradas.contains(nombre)) {
            e = m_entradas.value(nombre);
        } else {
            continue;
        }
        layout.componentes << e;
    }
    return FormLayoutText::write(layout);
}

} // namespace corvel
