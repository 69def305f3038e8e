/*
 * Checks that form layout texts survive being loaded into a FormController and written back with
 * ObtenerDiseno. Each text is stored as a new form row on the customer table, loaded, checked for
 * build errors and serialised. Reading the result with FormLayoutText lets the tests compare the
 * arrangement tree, the foreign sections and the component list. Three inputs are covered: a text
 * with a full arrangement, a bare component list that gets an arrangement generated, and the older
 * semicolon-separated positioned format, whose controls keep their coordinates and containers.
 */
#include "FormFixture.h"

#include "documents/definitions/FormLayoutText.h"
#include "documents/form/FormController.h"
#include "platform/model/LayoutEngine.h"

namespace corvel::test {
namespace {

// A layout text with an arrangement of ours that uses what the customisation panel changes.
const char* kWithLayout = R"([Ajena]
Clave=valor
[Distribucion]
Version=1
Raiz=Raiz
[Distribucion.Grupo Raiz]
Titulo=""
Orientacion=vertical
Oculto=1
Hijos=Datos,Pestanas,ItemBoton1
[Distribucion.Grupo Datos]
Titulo="Datos del cliente"
Orientacion=horizontal
Oculto=0
Hijos=ItemCampo1,Espacio1,ItemCampo2,Separador1,ItemCampo3
Sangria=4
[Distribucion.Grupo Pestanas]
Titulo=""
Orientacion=pestanas
Oculto=1
Hijos=Pagina1,Pagina2
Borde=1
PestanaActiva=1
[Distribucion.Grupo Pagina1]
Titulo="Ventas"
Orientacion=vertical
Oculto=0
Hijos=ItemConjuntoDatos1
[Distribucion.Grupo Pagina2]
Titulo="Notas"
Orientacion=vertical
Oculto=0
Hijos=ItemCampo4,Divisor1
Visible=0
[Distribucion.Item ItemCampo1]
Titulo="Nombre"
Ancho=200
Alto=21
PosicionTitulo=arriba
[Distribucion.Item Espacio1]
Titulo=""
Ancho=0
Alto=0
Clase=espacio
[Distribucion.Item ItemCampo2]
Titulo="Región"
Ancho=120
Alto=21
Visible=0
TituloVisible=0
[Distribucion.Item Separador1]
Titulo=""
Ancho=0
Alto=0
Clase=separador
[Distribucion.Item ItemCampo3]
Titulo="Código"
Ancho=80
Alto=21
AlineacionTitulo=fin
AlineacionHorizontal=inicio
AlineacionVertical=llenar
[Distribucion.Item ItemConjuntoDatos1]
Titulo=""
Ancho=400
Alto=150
[Distribucion.Item ItemCampo4]
Titulo="Alta"
Ancho=100
Alto=21
[Distribucion.Item Divisor1]
Titulo=""
Ancho=0
Alto=0
Clase=divisor
[Distribucion.Item ItemBoton1]
Titulo=""
Ancho=80
Alto=25
[Lista de Componentes]
TipoComponente1=campo
NombreComponente1=Campo1
NombreCampo1=Nombre
TextoBoton1=
AnchoComponente1=200
AltoComponente1=21
IdConjuntoDeDatos1=0
ObligatorioCampo1=1
TipoComponente2=campo
NombreComponente2=Campo2
NombreCampo2=Region
TextoBoton2=
AnchoComponente2=120
AltoComponente2=21
IdConjuntoDeDatos2=0
ObligatorioCampo2=0
SoloLecturaCampo2=1
TipoComponente3=campo
NombreComponente3=Campo3
NombreCampo3=Codigo
TextoBoton3=
AnchoComponente3=80
AltoComponente3=21
IdConjuntoDeDatos3=0
ObligatorioCampo3=0
TipoComponente4=conjunto-datos
NombreComponente4=ConjuntoDatos1
NombreCampo4=
TextoBoton4=
AnchoComponente4=400
AltoComponente4=150
IdConjuntoDeDatos4=40
ObligatorioCampo4=0
TipoComponente5=campo
NombreComponente5=Campo4
NombreCampo5=Alta
TextoBoton5=
AnchoComponente5=100
AltoComponente5=21
IdConjuntoDeDatos5=0
ObligatorioCampo5=0
TipoComponente6=boton
NombreComponente6=Boton1
NombreCampo6=
TextoBoton6=Calcular
AnchoComponente6=80
AltoComponente6=25
IdConjuntoDeDatos6=0
ObligatorioCampo6=0
Items=6
)";

class FormLayoutRoundTripTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // Table 10 is the customer definition, and data set 40 selects the sales; 40 is the id the
        // data-set components point to.
        tabla(10, QStringLiteral("cliente"), customerDefinition());
        dataSet(40, QStringLiteral("Ventas"), QStringLiteral("select * from <Prefijo_tablas>venta"));
    }

    QString loadAndGet(const QString& text)
    {
        // The static counter gives each call a fresh form id from 101 upward, so repeated loads in
        // one test never collide.
        static int id = 100;
        ++id;
        insertRow(m_central, QStringLiteral("formulario"),
            { { "Id", id }, { "Nombre", QStringLiteral("f") }, { "Id_tabla", 10 },
                { "Datos_layout", text } });
        FormController form;
        form.setTabla(QStringLiteral("formulario"));
        form.setActualId(id);
        // Build errors are reported but do not stop the test; the serialised layout is still
        // returned.
        EXPECT_TRUE(form.buildErrors().isEmpty()) << form.buildErrors().join(QLatin1Char('\n')).toStdString();
        return form.ObtenerDiseno();
    }
};

TEST_F(FormLayoutRoundTripTest, EverythingTheArrangementHoldsSurvives)
{
    const QString original = QString::fromUtf8(kWithLayout);
    const QString once = loadAndGet(original);
    const QString twice = loadAndGet(once);
    // Loading the written text again must change nothing, so after the first pass the output is
    // fixed.
    EXPECT_EQ(once, twice);
    const FormLayout before = FormLayoutText::read(original);
    const FormLayout after = FormLayoutText::read(once);
    EXPECT_EQ(after.tree, before.tree);
    // The [Ajena] section, which the layout does not use, must be carried over; it is compared
    // without surrounding whitespace.
    EXPECT_EQ(after.foreignSections.trimmed(), before.foreignSections.trimmed());
    // Entries are numbered in layout order: the button comes last, after the page's grid.
    EXPECT_EQ(after.componentsInOrder(), before.componentsInOrder());
    // Index 1 is Campo2, marked SoloLecturaCampo2=1, and index 0 is Campo1, marked
    // ObligatorioCampo1=1.
    EXPECT_TRUE(after.components.at(1).readOnly);
    EXPECT_TRUE(after.components.at(0).required);
}

TEST_F(FormLayoutRoundTripTest, AListWithoutArrangementGetsOneControlPerRow)
{
    // Of the five entries, the type otro is dropped, the unnamed button is named Boton1, and
    // Campo3, bound to a field the customer table lacks, stays.
    const QString original = componentList(
        { { "campo", "Campo1", "Nombre" }, { "boton", "", "", "Ir" }, { "campo", "Campo3", "Sin campo" },
            { "otro", "X", "" }, { "conjunto-datos", "ConjuntoDatos1", "", "", "40" } });
    const QString text = loadAndGet(original);
    const FormLayout readBack = FormLayoutText::read(text);
    QStringList names;
    for (const LayoutComponent& c : readBack.components)
        names << c.name + QLatin1Char('/') + c.type;
    // The unnamed button got a name; the entry of a field the record lacks is kept.
    EXPECT_EQ(names,
        QStringList({ QStringLiteral("Campo1/campo"), QStringLiteral("Boton1/boton"),
            QStringLiteral("Campo3/campo"), QStringLiteral("ConjuntoDatos1/conjunto-datos") }));
    EXPECT_EQ(readBack.components.at(1).buttonText, QStringLiteral("Ir"));
    // Loading gave the bare list an arrangement, and that written form reloads unchanged.
    EXPECT_TRUE(readBack.withLayout);
    EXPECT_EQ(loadAndGet(text), text);
}

TEST_F(FormLayoutRoundTripTest, TheOlderPositionedFormShowsItsControlsWhereTheyWere)
{
    const QString previous = QStringLiteral(
        "Items=4;TipoComponente1=paginas;NombreComponente1=Paginas1;NombreComponentePadre1=;X1=0;Y1=0;Ancho1="
        "400;"
        "Alto1=300;ListaNombresPestanas1=Pestana1,Pestana2;ListaTitulosPestanas1=Datos,Otros;"
        "TipoComponente2=etiqueta;NombreComponente2=Etiqueta1;NombreComponentePadre2=Pestana1;X2=8;Y2=10;"
        "Ancho2=60;Alto2=17;Color2=0;Etiqueta2=Nombre;NombreCampo2=;"
        "TipoComponente3=campo;NombreComponente3=Campo1;NombreComponentePadre3=Pestana1;X3=80;Y3=8;Ancho3="
        "150;"
        "Alto3=21;NombreCampo3=Nombre;SoloLecturaCampo3=1;ObligatorioCampo3=0;"
        "TipoComponente4=boton;NombreComponente4=Boton1;NombreComponentePadre4=Pestana2;X4=8;Y4=8;Ancho4=75;"
        "Alto4=25;Texto4=Ir;AnchoFormulario=640;AltoFormulario=0;");
    insertRow(m_central, QStringLiteral("formulario"),
        { { "Id", 200 }, { "Nombre", QStringLiteral("viejo") }, { "Id_tabla", 10 },
            { "Datos_layout", previous } });
    FormController form;
    form.setTabla(QStringLiteral("formulario"));
    form.setActualId(200);
    // The paginas container counts as a control, which makes four.
    ASSERT_EQ(form.controls().size(), 4u);
    const FormControl* campo = form.control(QStringLiteral("Campo1"));
    ASSERT_TRUE(campo);
    // Geometry comes from X3, Y3, Ancho3 and Alto3, and the container from NombreComponentePadre3;
    // positioned controls are not placed in the arrangement.
    EXPECT_EQ(campo->geometry, QRect(80, 8, 150, 21));
    EXPECT_EQ(campo->container, QStringLiteral("Pestana1"));
    EXPECT_TRUE(campo->readOnly);
    EXPECT_FALSE(campo->inLayout);
    EXPECT_EQ(form.control(QStringLiteral("Boton1"))->container, QStringLiteral("Pestana2"));
    // The label's text comes from Etiqueta2.
    EXPECT_EQ(form.control(QStringLiteral("Etiqueta1"))->title, QStringLiteral("Nombre"));
    // AnchoFormulario gives the width 640, while AltoFormulario=0 leaves the height at 200.
    EXPECT_EQ(form.size(), QSize(640, 200));
}

} // namespace
} // namespace corvel::test
