/*
 * Tests the table definition editor and its dialogs against a central database with registered
 * tables and field tables, plus a second data source whose tables carry the prefix "mn_". A
 * definition is read either as an XML TABLA document or as an older line-based parameter list,
 * edited as lists of fields and assignments, and written back as XML. Around that sit adding
 * fields from a table's physical columns, copying a definition into the campo and campo_detalle
 * rows in one transaction, building change-log trigger statements, and editing a field's reference
 * detail in its XML or older encoded form, including lists loaded from a CRM database.
 */
#include "EditorFixture.h"

#include "documents/definitions/TableDefinitionReader.h"
#include "documents/editors/ChangeLogTriggers.h"
#include "documents/editors/FieldTableTransfer.h"
#include "documents/editors/PhysicalColumns.h"
#include "documents/editors/ReferenceEditor.h"
#include "documents/editors/TFrmManTabla02.h"
#include "documents/editors/TFrmManTabla03.h"
#include "documents/editors/TableDefinitionEditor.h"
#include "platform/core/CorvelError.h"
#include "runtime/MessageService.h"
#include "runtime/StatementBuilder.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace corvel::test {
namespace {

// Name fills both NOMBRE and DESCRIPCION and the length is 0. The two-value arg fills %1 and %2,
// the next arg takes the lowest marker left, %3, with 1 or 0 for key, and the last fills %4.
QString campo(const QString& name, const QString& type,
    const QString& reference = QStringLiteral("<TIPO>0</TIPO>"), bool key = false)
{
    return QStringLiteral("<CAMPO><NOMBRE>%1</NOMBRE><TIPO>%2</TIPO><LARGO>0</LARGO><FORMATO></FORMATO>"
                          "<DESCRIPCION>%1</DESCRIPCION><ES_LLAVE>%3</ES_LLAVE><OBLIGATORIO>0</OBLIGATORIO>"
                          "<REFERENCIA>%4</REFERENCIA></CAMPO>")
        .arg(name, type)
        .arg(key ? 1 : 0)
        .arg(reference);
}

// Wraps fields and assignments in a TABLA named x; the expression fills both the short and the
// long descriptive expression.
QString document(
    const QString& fields, const QString& assignments = QString(), const QString& expression = QString())
{
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><TABLA><NOMBRE>x</NOMBRE>"
        "<EXPRESION_DESCRIPTIVA>%3</EXPRESION_DESCRIPTIVA><EXPRESION_DESCRIPTIVA_LARGA>%3"
        "</EXPRESION_DESCRIPTIVA_LARGA><CAMPOS>%1</CAMPOS><ASIGNACIONES>%2</ASIGNACIONES></TABLA>")
        .arg(fields, assignments, expression);
}

// One ASIGNACION copying a source table's field into a target field of the edited table.
QString assignment(const char* tabla, const char* source, const char* target)
{
    return QStringLiteral("<ASIGNACION><TABLA_ORIGEN>%1</TABLA_ORIGEN><CAMPO_ORIGEN>%2</CAMPO_ORIGEN>"
                          "<CAMPO_DESTINO>%3</CAMPO_DESTINO></ASIGNACION>")
        .arg(QLatin1String(tabla), QLatin1String(source), QLatin1String(target));
}

// Keeps every message, error and question in seen, in order; questions get reply, so a test can
// answer No.
struct Messages : MessageService {
    QStringList seen;
    bool reply = true;
    void showMessage(const QString& t) override { seen << t; }
    void showError(const QString& t) override { seen << t; }
    bool askYesNo(const QString& t) override
    {
        seen << t;
        return reply;
    }
};

// Registered tables "cliente" (1) and "venta" (2, on data source 2 with prefix "mn_"), a data
// set with an older parameter list (5) and the field tables.
class TableEditorTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Data source 2's database; its prefix makes the physical table for venta mn_venta.
        m_data = sqliteParameters(m_dir.filePath(QStringLiteral("datos.db")), QStringLiteral("mn_"));
        const QString audit = QStringLiteral(
            "vx_Estado integer, vx_Usuario_modificacion integer, vx_Fecha_modificacion datetime");
        execute(m_central,
            QStringLiteral(
                "create table tabla (Id integer, Nombre text, Id_origen_dato integer, Datos text, %1)")
                .arg(audit));
        // The fixture's conjunto_dato has no Parametros; data set 1 gets an older list there
        // below.
        execute(m_central, QStringLiteral("alter table conjunto_dato add column Parametros text"));
        execute(m_central, QStringLiteral("create table origen_dato (Id integer, Parametros text)"));
        execute(m_central,
            QStringLiteral(
                "create table campo (Id integer primary key autoincrement, vx_Estado integer, "
                "Id_tabla integer, Clave integer, Nombre text, Tipo text, Largo text, Tipo_referencia "
                "text, Tipo_campo text, Detalle_referencia text)"));
        execute(m_central,
            QStringLiteral(
                "create table campo_detalle (Id integer primary key autoincrement, vx_Estado integer, "
                "Id_campo integer, Valor_entero integer, Valor_cadena text)"));
        // Registers m_data as data source 2 in the central origen_dato, the source both tables
        // below use.
        registerDataSource(m_central, 2, m_data);
        insertRow(m_central, QStringLiteral("tabla"),
            { { "Id", 1 }, { "Nombre", QStringLiteral("cliente") }, { "Id_origen_dato", 2 },
                { "vx_Estado", 1 },
                { "Datos",
                    document(campo(QStringLiteral("Id"), QStringLiteral("entero"),
                                 QStringLiteral("<TIPO>0</TIPO>"), true)
                        + campo(QStringLiteral("Nombre"), QStringLiteral("texto"))) } });
        insertRow(m_central, QStringLiteral("tabla"),
            { { "Id", 2 }, { "Nombre", QStringLiteral("venta") }, { "Id_origen_dato", 2 }, { "vx_Estado", 1 },
                { "Datos", saleDefinition() } });
        // Lines separated by \r, values per field by ';': here two fields, where the third line
        // "0;20" gives the second a length of 20 and the fourth line gives the first the
        // description "Desde la fecha".
        execute(m_central,
            QStringLiteral("update conjunto_dato set Parametros = ' Desde ;Zona\rfecha;texto\r0;20\rDesde "
                           "la fecha;Zona\r' where Id = 1"));
        PControl.ParametrosConexionOD = m_central;
        PControl.ModeloNegocioLocal = true;
    }

    // A key Id, a RecId the editor leaves out, Id_cliente referencing table cliente (TIPO 1),
    // Estado with a two-option list (TIPO 2) and a plain Nota, plus one assignment from cliente
    // and one from proveedor, which is not a registered table.
    static QString saleDefinition()
    {
        return document(
            campo(QStringLiteral("Id"), QStringLiteral("entero"), QStringLiteral("<TIPO>0</TIPO>"), true)
                + campo(QStringLiteral("RecId"), QStringLiteral("entero"))
                + campo(QStringLiteral("Id_cliente"), QStringLiteral("entero"),
                    QStringLiteral("<TIPO>1</TIPO><TABLA>cliente</TABLA>"))
                + campo(QStringLiteral("Estado"), QStringLiteral("entero"),
                    QStringLiteral(
                        "<TIPO>2</TIPO><OPCION><VALOR_ENTERO>1</VALOR_ENTERO><VALOR_TEXTO>Abierta"
                        "</VALOR_TEXTO></OPCION><OPCION><VALOR_ENTERO>2</VALOR_ENTERO><VALOR_TEXTO>"
                        "Cerrada</VALOR_TEXTO></OPCION>"))
                + campo(QStringLiteral("Nota"), QStringLiteral("texto")),
            assignment("cliente", "Id", "Id_cliente") + assignment("proveedor", "Id", "Nota"),
            QStringLiteral("Id;Nota"));
    }

    // Reads one column of one central row, Datos by default.
    QString dataOf(const QString& tabla, int id, const QString& column = QStringLiteral("Datos"))
    {
        return value(
            m_central, QStringLiteral("select %1 as v from %2 where Id = %3").arg(column, tabla).arg(id));
    }

    std::unique_ptr<TableDefinitionEditor> open(const QString& tabla, int id)
    {
        // An empty cache parameter string keeps the editor's writes to the central database.
        auto editor = std::make_unique<TableDefinitionEditor>(DefinitionRow(m_central, QString()));
        editor->setTabla(tabla);
        editor->setActualId(id);
        return editor;
    }

    // Position of the field with that Nombre in the editor's list, or -1 when there is none.
    static int row(const TableDefinitionEditor& e, const QString& name)
    {
        for (int i = 0; i < e.fields().size(); ++i)
            if (e.fields().at(i).Nombre == name)
                return i;
        return -1;
    }

    QString m_data;
};

TEST_F(TableEditorTest, AnXmlDefinitionComesBackWholeWithItsUnregisteredAssignment)
{
    auto e = open(QStringLiteral("tabla"), 2);
    EXPECT_TRUE(e->InXmlMode());
    EXPECT_EQ(e->NombreTabla(), QStringLiteral("venta"));
    EXPECT_EQ(e->ConnectionId(), 2);
    // Of venta's five fields RecId is dropped, leaving Id, Id_cliente, Estado and Nota.
    ASSERT_EQ(e->fields().size(), 4) << "RecId stays out";
    EXPECT_EQ(e->Edit2, QStringLiteral("Id;Nota"));
    // With RecId gone, index 1 is Id_cliente (TIPO 1, shown as Tabla) and index 2 is Estado (TIPO
    // 2, shown as Lista).
    EXPECT_EQ(e->fields().at(1).Tipo_referencia, QStringLiteral("Tabla"));
    EXPECT_EQ(e->fields().at(2).Tipo_referencia, QStringLiteral("Lista"));
    // An empty choice first, then the four field names in sorted order.
    EXPECT_EQ(e->TargetFields(), QStringList({ "", "Estado", "Id", "Id_cliente", "Nota" }));

    int registered = 0;
    const TableEditorAssignment* orphan = nullptr;
    // Registered entries are offered for every field of every registered table; the proveedor
    // entry has no registered table and stays as the single unregistered one.
    for (const TableEditorAssignment& a : e->assignments()) {
        registered += a.registered;
        if (!a.registered)
            orphan = &a;
        if (a.registered && a.Tabla_origen == QLatin1String("cliente")
            && a.Campo_origen == QLatin1String("Id")) {
            EXPECT_EQ(a.Campo_destino, QStringLiteral("Id_cliente"));
        }
    }
    // cliente's 2 fields plus venta's 5, RecId counted here, make 7.
    EXPECT_EQ(registered, 2 + 5) << "every field of every registered table, RecId included";
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->Tabla_origen, QStringLiteral("proveedor"));

    e->Grabar();
    const TableDefinition before = TableDefinitionReader::read(saleDefinition());
    const TableDefinition after = TableDefinitionReader::read(dataOf(QStringLiteral("tabla"), 2));
    // The saved document takes its NOMBRE from the table being edited, tabla, not from the row's
    // Nombre venta.
    EXPECT_EQ(after.name, QStringLiteral("tabla"));
    EXPECT_EQ(after.assignments, before.assignments) << "the unregistered source is kept";
    EXPECT_EQ(after.descriptionExpression, before.descriptionExpression);
    // The saved fields equal the originals with RecId, at index 1, removed.
    QList<FieldDefinition> noRecId = before.fields;
    noRecId.removeAt(1);
    EXPECT_EQ(after.fields, noRecId);
    EXPECT_EQ(
        dataOf(QStringLiteral("tabla"), 2, QStringLiteral("vx_Usuario_modificacion")), QStringLiteral("7"));
}

TEST_F(TableEditorTest, AnOlderParameterListIsSavedAsADocumentWithEmptyExpressions)
{
    auto e = open(QStringLiteral("conjunto_dato"), 1);
    // The older list is not XML, and its fields have no key column to show.
    EXPECT_FALSE(e->InXmlMode());
    EXPECT_FALSE(e->keyVisible());
    ASSERT_EQ(e->fields().size(), 2);
    EXPECT_EQ(e->fields().at(1).Largo, 20);
    EXPECT_EQ(e->fields().at(0).Descripcion, QStringLiteral("Desde la fecha"));
    // Makes the second field a list (type 2) and gives it an older encoded detail with one option,
    // where + stands for a space.
    e->setReferenceType(1, 2);
    e->fields()[1].Detalle_referencia = QStringLiteral("Numero1=1;Texto1=Norte+y+Sur;Items=1");
    e->Grabar();
    const QString text = dataOf(QStringLiteral("conjunto_dato"), 1, QStringLiteral("Parametros"));
    // Saved as a document, the empty expressions appear as self-closing elements and no Edit1 text
    // leaks in.
    EXPECT_TRUE(text.contains(QLatin1String("<EXPRESION_DESCRIPTIVA/>"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Edit1")));
    const TableDefinition def = TableDefinitionReader::readParameters(text);
    EXPECT_EQ(def.name, QStringLiteral("conjunto_dato"));
    ASSERT_EQ(def.fields.size(), 2);
    ASSERT_EQ(def.fields.at(1).reference.options.size(), 1);
    // Reading the saved text back decodes "Norte+y+Sur" to "Norte y Sur".
    EXPECT_EQ(def.fields.at(1).reference.options.at(0).textValue, QStringLiteral("Norte y Sur"));
    EXPECT_EQ(
        dataOf(QStringLiteral("conjunto_dato"), 1, QStringLiteral("Parametros")), e->ObtenerDefinicion());
}

TEST_F(TableEditorTest, AceptarForAMissingRowSaysSoAndStaysOpen)
{
    // Neither 0 nor 99 has a tabla row, so adding a field and confirming has to fail.
    for (int id : { 0, 99 }) {
        TFrmManTabla02 dialog(DefinitionRow(m_central, QString()));
        Messages messages;
        dialog.setMessages(&messages);
        dialog.setTabla(QStringLiteral("tabla"));
        dialog.setActualId(id);
        dialog.Agregar();
        dialog.Confirm();
        EXPECT_NE(dialog.result(), int(QDialog::Accepted)) << id;
        ASSERT_EQ(messages.seen.size(), 1);
        EXPECT_TRUE(messages.seen.at(0).startsWith(QLatin1String("Excepcion: No existe el registro")));
    }
    // Still the two rows from SetUp: neither failed confirm inserted one.
    EXPECT_EQ(value(m_central, QStringLiteral("select count(*) as v from tabla")), QStringLiteral("2"));
}

// A field that gets its first reference in a definition read as XML is answered in XML, so the
// save can read it.
TEST_F(TableEditorTest, AFirstReferenceInAnXmlDefinitionIsSavedThroughTheDialog)
{
    TFrmManTabla02 dialog(DefinitionRow(m_central, QString()));
    Messages messages;
    dialog.setMessages(&messages);
    dialog.setTabla(QStringLiteral("tabla"));
    dialog.setActualId(2);
    // Nota starts with reference TIPO 0, so the choice below is its first reference.
    const int note = row(dialog.editor(), QStringLiteral("Nota"));
    ASSERT_GE(note, 0);
    dialog.ChooseReference(note, 1);
    // Stands in for running the reference dialog: the callback picks cliente and returns true as
    // if the user accepted.
    dialog.setRunReference([](TFrmManTabla03& reference) {
        EXPECT_EQ(reference.cxComboBox1()->count(), 3) << "the empty text and the registered tables";
        reference.cxComboBox1()->setCurrentText(QStringLiteral("cliente"));
        return true;
    });
    dialog.EditarReferencia(note);
    EXPECT_TRUE(dialog.editor().fields().at(note).Detalle_referencia.contains(QLatin1String("<REFERENCIA>")));
    dialog.Confirm();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted)) << messages.seen.join('\n').toStdString();
    const TableDefinition def = TableDefinitionReader::read(dataOf(QStringLiteral("tabla"), 2));
    EXPECT_EQ(def.campo(QStringLiteral("Nota"))->reference.type, 1);
    EXPECT_EQ(def.campo(QStringLiteral("Nota"))->reference.tabla(), QStringLiteral("cliente"));

    // The popup's blank item drops the reference from the document but keeps the detail.
    dialog.ChooseReference(note, 0);
    EXPECT_TRUE(dialog.editor().fields().at(note).Tipo_referencia.isEmpty());
    EXPECT_FALSE(dialog.editor().fields().at(note).Detalle_referencia.isEmpty());
    EXPECT_FALSE(dialog.editor().ObtenerDefinicion().contains(
        QLatin1String("<TABLA>cliente</TABLA></REFERENCIA></CAMPO><CAMPO><NOMBRE>Nota")));
}

TEST_F(TableEditorTest, SynchronisingOnSqliteAddsEachMissingColumnOnceWithItsLength)
{
    // mn_venta spells id_cliente in lower case, already has Nota and RecId, and has five columns
    // the definition lacks.
    execute(m_data,
        QStringLiteral(
            "create table mn_venta (Id integer primary key, id_cliente integer, Monto real, Nota "
            "varchar(80), Comentario varchar(200), Alta datetime, Foto blob, Activa boolean, RecId "
            "integer)"));
    auto e = open(QStringLiteral("tabla"), 2);
    // Id, Id_cliente (matched regardless of case) and Nota already exist and RecId is skipped, so
    // 5 fields are added, taking the list from 4 to 9.
    EXPECT_EQ(e->SincronizarCampos(), 5) << "Id_cliente matches id_cliente, Nota is there; RecId stays out";
    const auto& c = e->fields();
    ASSERT_EQ(c.size(), 9);
    const struct {
        const char* name;
        const char* type;
        int length;
    } expected[] = { { "Monto", "real", 0 }, { "Comentario", "texto", 200 }, { "Alta", "fecha-hora", 0 },
        { "Foto", "blob", 0 }, { "Activa", "logico", 0 } };
    // real stays real, varchar(200) becomes texto of length 200, datetime fecha-hora, blob blob
    // and boolean logico.
    for (const auto& x : expected) {
        const int i = row(*e, QString::fromLatin1(x.name));
        ASSERT_GE(i, 0) << x.name;
        EXPECT_EQ(c.at(i).Tipo, QString::fromLatin1(x.type)) << x.name;
        EXPECT_EQ(c.at(i).Largo, x.length) << x.name;
    }
    // Nota is both defined and physical, and must not be added a second time.
    EXPECT_EQ(
        std::count_if(c.cbegin(), c.cend(), [](const TableEditorField& f) { return f.Nombre == "Nota"; }), 1);
    // A second run finds nothing missing.
    EXPECT_EQ(e->SincronizarCampos(), 0);

    auto parameters = open(QStringLiteral("conjunto_dato"), 1);
    // A parameter list has no physical table to read, so synchronising throws.
    EXPECT_THROW(parameters->SincronizarCampos(), CorvelError) << "a parameter list has no table";
}

TEST_F(TableEditorTest, SynchronisingOnMariaDbReadsItsCatalogue)
{
    REQUIRE_MARIADB();
    const QString maria = scratchMariaDbParameters(QStringLiteral("tabla"), QStringLiteral("mn_"));
    execute(maria,
        QStringLiteral(
            "create table mn_venta (Id int primary key, Comentario varchar(40), Pagada tinyint(1), Monto "
            "decimal(10,2), Alta datetime, Detalle text, Foto longblob, Cantidad bigint)"));
    // Repoints data source 2 at the MariaDB database, so its catalogue supplies the columns.
    execute(m_central, QStringLiteral("update origen_dato set Parametros = '%1' where Id = 2").arg(maria));
    auto e = open(QStringLiteral("tabla"), 2);
    // Every column but Id is new: seven fields.
    EXPECT_EQ(e->SincronizarCampos(), 7);
    QStringList seen;
    for (const TableEditorField& f : e->fields())
        seen << QStringLiteral("%1:%2:%3").arg(f.Nombre, f.Tipo).arg(f.Largo);
    // mid(4) skips the four existing fields; tinyint(1) reads as logico, decimal as real, text as
    // memo, longblob as blob and bigint as entero.
    EXPECT_EQ(seen.mid(4),
        QStringList({ "Comentario:texto:40", "Pagada:logico:0", "Monto:real:0", "Alta:fecha-hora:0",
            "Detalle:memo:0", "Foto:blob:0", "Cantidad:entero:0" }));
}

TEST_F(TableEditorTest, CatalogueStatementsAndDeclaredTypes)
{
    // The MSSQL catalogue query, rendered for the ADO driver, reads INFORMATION_SCHEMA.COLUMNS in
    // column order with the table name as its one bound parameter.
    const QueryDescription d
        = PhysicalColumns::catalog(QStringLiteral("MSSQL"), QStringLiteral("mn_venta"), QString());
    const BoundStatement s = StatementBuilder(d, QStringLiteral("ADO"), QStringLiteral("MSSQL")).select();
    EXPECT_EQ(s.sql.simplified(),
        QStringLiteral(
            "select COLUMN_NAME,DATA_TYPE,CHARACTER_MAXIMUM_LENGTH from INFORMATION_SCHEMA.COLUMNS "
            "where 1=1 and TABLE_NAME = ? order by ORDINAL_POSITION"));
    ASSERT_EQ(s.params.size(), 1);

    const struct {
        const char* type;
        qint64 length;
        FieldKind kind;
        int expected;
    } cases[] = { { "nvarchar", 60, FieldKind::Text, 60 }, { "nvarchar", -1, FieldKind::Memo, 0 },
        { "VARCHAR(250)", 0, FieldKind::Text, 250 }, { "int(11) unsigned", 0, FieldKind::Int32, 0 },
        { "bigint", 0, FieldKind::Int64, 0 }, { "bit", 0, FieldKind::Bool, 0 },
        { "double precision", 0, FieldKind::Double, 0 }, { "money", 0, FieldKind::Double, 0 },
        { "date", 0, FieldKind::Date, 0 }, { "time", 0, FieldKind::Time, 0 },
        { "datetime2", 0, FieldKind::DateTime, 0 }, { "varbinary", -1, FieldKind::Blob, 0 },
        { "", 0, FieldKind::Memo, 0 } };
    // A reported length of -1 turns nvarchar into Memo and varbinary into Blob with length 0, a
    // length written in the type text such as VARCHAR(250) is used when none is reported, and an
    // empty type falls back to Memo.
    for (const auto& c : cases) {
        const PhysicalColumn col
            = PhysicalColumns::fromType(QStringLiteral("C"), QString::fromLatin1(c.type), c.length);
        EXPECT_EQ(col.kind, c.kind) << c.type;
        EXPECT_EQ(col.length, c.expected) << c.type;
    }
}

TEST_F(TableEditorTest, TransformingReplacesTheFieldRowsInOneTransaction)
{
    // A field row already stored for table 2 makes Transform ask before replacing.
    insertRow(
        m_central, QStringLiteral("campo"), { { "Id_tabla", 2 }, { "Nombre", QStringLiteral("viejo") } });
    TFrmManTabla02 dialog(DefinitionRow(m_central, QString()));
    Messages messages;
    dialog.setMessages(&messages);
    dialog.setTabla(QStringLiteral("tabla"));
    dialog.setActualId(2);
    // An older list detail on a second list field.
    const int note = row(dialog.editor(), QStringLiteral("Nota"));
    // Nota becomes a second list field whose detail is in the older encoded form, with option
    // 7=Siete.
    dialog.editor().setReferenceType(note, 2);
    dialog.editor().fields()[note].Detalle_referencia = QStringLiteral("Numero1=7;Texto1=Siete;Items=1");

    // Half-way failure: the second option cannot be written.
    const QString detail = QStringLiteral("create table campo_detalle (Id integer primary key autoincrement, "
                                          "vx_Estado integer, Id_campo integer, Valor_entero integer, "
                                          "Valor_cadena text%1)");
    // Recreates campo_detalle with a check that rejects Cerrada, so writing Estado's second option
    // fails part way through.
    execute(m_central, QStringLiteral("drop table campo_detalle"));
    execute(m_central, detail.arg(QStringLiteral(" check (Valor_cadena <> 'Cerrada')")));
    dialog.Transform();
    // The question, then the exception text; afterwards only viejo is in campo and campo_detalle
    // is empty, so the partial writes were rolled back together.
    ASSERT_EQ(messages.seen.size(), 2) << messages.seen.join('\n').toStdString();
    EXPECT_EQ(messages.seen.at(0),
        QStringLiteral("Ya existen registros para esta tabla. ¿Desea continuar de todas formas?"));
    EXPECT_TRUE(messages.seen.at(1).startsWith(QLatin1String("Excepcion: ")));
    EXPECT_EQ(value(m_central, QStringLiteral("select group_concat(Nombre) as v from campo")),
        QStringLiteral("viejo"));

    EXPECT_EQ(
        value(m_central, QStringLiteral("select count(*) as v from campo_detalle")), QStringLiteral("0"));
    execute(m_central, QStringLiteral("drop table campo_detalle"));
    execute(m_central, detail.arg(QString()));
    // Answering No leaves the one existing row alone.
    messages.reply = false;
    dialog.Transform();
    EXPECT_EQ(value(m_central, QStringLiteral("select count(*) as v from campo")), QStringLiteral("1"))
        << "No: nothing";

    messages.reply = true;
    dialog.Transform();
    // New rows follow field order without RecId; a table reference keeps its table name in
    // Detalle_referencia, and texto becomes caracter.
    EXPECT_EQ(value(m_central,
                  QStringLiteral(
                      "select group_concat(Nombre || ':' || Tipo_campo || ':' || "
                      "coalesce(Detalle_referencia, ''), ',') as v from (select * from campo order by Id)")),
        QStringLiteral("Id:entero:,Id_cliente:entero:cliente,Estado:entero:,Nota:caracter:"));
    // Options come from Estado's XML list and then from Nota's older list.
    EXPECT_EQ(value(m_central,
                  QStringLiteral(
                      "select group_concat(Valor_entero || '=' || Valor_cadena, ',') as v from (select * "
                      "from campo_detalle order by Id)")),
        QStringLiteral("1=Abierta,2=Cerrada,7=Siete"))
        << "every option, the first one too, in either form";
    // The memo lists the names of the fields written, one per line.
    EXPECT_EQ(dialog.Memo1()->toPlainText(), QStringLiteral("Id\nId_cliente\nEstado\nNota"));
}

TEST_F(TableEditorTest, TriggerStatementsForSqlServer)
{
    // Two statements drop the insert and update triggers if present, then two create them; each
    // trigger logs the table name, the action and the row Id into mn_bitacora_general.
    const QStringList s = ChangeLogTriggers::statements(QStringLiteral("mn_tabla"));
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s.at(0),
        QStringLiteral(
            "IF EXISTS( SELECT * FROM sys.objects WHERE [name] = 'mn_tabla_bitacora_general_despues_insert' "
            "AND [type] = 'TR' ) DROP TRIGGER mn_tabla_bitacora_general_despues_insert"));
    EXPECT_TRUE(s.at(1).endsWith(QLatin1String("DROP TRIGGER mn_tabla_bitacora_general_despues_update")));
    EXPECT_EQ(s.at(3),
        QStringLiteral(
            "CREATE TRIGGER mn_tabla_bitacora_general_despues_update\r\nON mn_tabla\r\nAFTER UPDATE\r\nAS\r\n"
            "BEGIN\r\n   insert into mn_bitacora_general(Tabla,Accion,Id_registro)\r\n   select "
            "'mn_tabla','update',Inserted.Id from Inserted\r\nEND\r\n"));
    EXPECT_TRUE(s.at(2).contains(QLatin1String("AFTER INSERT\r\n")));
    // Seven tables get these triggers.
    EXPECT_EQ(ChangeLogTriggers::tables().size(), 7);

    // On an engine without them the first statement fails and the label names its table.
    TFrmManTabla02 dialog(DefinitionRow(m_central, QString()));
    Messages messages;
    dialog.setMessages(&messages);
    // The single message shows processing stops at the first failure, leaving the label on
    // mn_origen_dato.
    dialog.CrearTriggers();
    EXPECT_EQ(dialog.Label3()->text(), QStringLiteral("Procesando tabla [mn_origen_dato]"));
    EXPECT_EQ(messages.seen.size(), 1);
}

TEST_F(TableEditorTest, ReferenceDetailsComeBackInTheFormTheyCameIn)
{
    // Each case gives the reference type, the stored detail, whether an empty detail becomes XML,
    // a table picked before reading back, and the expected result.
    const struct {
        const char* detail;
        int type;
        bool xmlWhenEmpty;
        const char* tabla; // chosen before reading back; null: untouched
        const char* reply;
    } cases[] = {
        { "<REFERENCIA><TIPO>2</TIPO><OPCION><VALOR_ENTERO>1</VALOR_ENTERO><VALOR_TEXTO>Uno</VALOR_TEXTO></"
          "OPCION>"
          "</REFERENCIA>",
            1, false, nullptr,
            "<REFERENCIA><TIPO>2</TIPO><OPCION><VALOR_ENTERO>1</VALOR_ENTERO><VALOR_TEXTO>Uno</VALOR_TEXTO></"
            "OPCION>"
            "</REFERENCIA>" },
        { "NombreTabla=venta", 1, false, "cliente", "NombreTabla%3dcliente" },
        { "", 1, false, "cliente", "NombreTabla%3dcliente" },
        { "", 2, false, nullptr, "Items%3d0" },
        { "", 0, false, nullptr, "" },
        { "", 1, true, "cliente", "<REFERENCIA><TIPO>1</TIPO><TABLA>cliente</TABLA></REFERENCIA>" },
        { "Numero1=5;Texto1=Cinco+y+medio;Items=1", 2, false, nullptr,
            "Numero1%3d5%3bTexto1%3dCinco+y+medio%3bItems%3d1" },
    };
    // An XML detail returns unchanged whatever the type; an older or empty one returns in the
    // older form with = and ; encoded as %3d and %3b and + kept. Empty details give NombreTabla
    // for type 1, Items%3d0 for type 2 and nothing for type 0, unless xmlWhenEmpty asks for XML.
    for (const auto& c : cases) {
        ReferenceEditor r(DefinitionRow(m_central, QString()));
        r.TipoReferencia = c.type;
        r.setDatos(QString::fromLatin1(c.detail), c.xmlWhenEmpty);
        if (c.tabla)
            r.Tabla = QString::fromLatin1(c.tabla);
        EXPECT_EQ(r.Datos(), QString::fromLatin1(c.reply)) << c.detail;
    }
    ReferenceEditor r(DefinitionRow(m_central, QString()));
    // An empty entry, then the registered tables.
    EXPECT_EQ(r.tables(), QStringList({ "", "cliente", "venta" }));
    r.TipoReferencia = 2;
    r.setDatos(QString(), true);
    // Adds one option with no integer value, written as an empty VALOR_ENTERO.
    r.Agregar();
    r.options[0].textValue = QStringLiteral("Sin número");
    EXPECT_EQ(r.Datos(),
        QStringLiteral(
            "<REFERENCIA><TIPO>2</TIPO><OPCION><VALOR_ENTERO/><VALOR_TEXTO>Sin número</VALOR_TEXTO>"
            "</OPCION></REFERENCIA>"));
    // A detail that is not well-formed XML throws.
    EXPECT_THROW(r.setDatos(QStringLiteral("<REFERENCIA><TIPO>1</REFERENCIA>")), CorvelError);
}

TEST_F(TableEditorTest, TheCrmChoiceListsAreLoadedAndTransferredOnce)
{
    TFrmManTabla03 noCrm(DefinitionRow(m_central, QString()));
    Messages messages;
    noCrm.setMessages(&messages);
    // Without a [crm] section, loading reports the setting to configure.
    noCrm.loadButton()->click();
    ASSERT_EQ(messages.seen.size(), 1);
    EXPECT_TRUE(messages.seen.at(0).contains(QLatin1String("[crm] parametros_conexion")));

    const QString crm = sqliteParameters(m_dir.filePath(QStringLiteral("crm.db")));
    // Names and choices are joined on a blob id; the doubled quote in O''Neil and the ñ check
    // quoting and encoding.
    execute(crm,
        QStringLiteral("create table User_choice_names (User_choice_names_id blob, Rn_descriptor text)"));
    execute(crm,
        QStringLiteral("create table User_choice_choices (User_choice_names_id blob, Ordinal integer, "
                       "Rn_descriptor text)"));
    execute(crm,
        QStringLiteral("insert into User_choice_names values (x'01', 'Rubro'), (x'02', 'Estado O''Neil')"));
    // Name 02's choices are stored out of Ordinal order.
    execute(crm,
        QStringLiteral("insert into User_choice_choices values (x'02', 2, 'Cerrado'), (x'02', 1, 'Abierto'), "
                       "(x'01', 1, 'Minería')"));
    writeIni(QStringLiteral("[crm]\nparametros_conexion=%1\n").arg(crm));

    TFrmManTabla03 dialog(DefinitionRow(m_central, QString()));
    dialog.setMessages(&messages);
    dialog.setTipoReferencia(2);
    dialog.setDatos(QString(), true);
    // Loading twice must replace, not append to, the two names.
    dialog.loadButton()->click();
    dialog.loadButton()->click();
    EXPECT_EQ(dialog.ComboBox1()->count(), 2) << "Cargar replaces the list";
    // Index 0 is the name with id 02, whose two choices appear ordered by Ordinal, Abierto first;
    // emitting textActivated stands in for the user picking it.
    dialog.ComboBox1()->setCurrentIndex(0);
    emit dialog.ComboBox1()->textActivated(dialog.ComboBox1()->itemText(0));
    ASSERT_EQ(dialog.DBGrid1()->rowCount(), 2);
    EXPECT_EQ(dialog.DBGrid1()->item(0, 1)->text(), QStringLiteral("Abierto"));
    dialog.transferButton()->click();
    // Transferring twice must not duplicate options already present.
    dialog.transferButton()->click();
    EXPECT_EQ(dialog.options()->rowCount(), 2) << "no duplicates";
    // Each choice becomes an option whose integer value is its Ordinal.
    EXPECT_EQ(dialog.Datos(),
        QStringLiteral("<REFERENCIA><TIPO>2</TIPO><OPCION><VALOR_ENTERO>1</VALOR_ENTERO><VALOR_TEXTO>Abierto"
                       "</VALOR_TEXTO></OPCION><OPCION><VALOR_ENTERO>2</VALOR_ENTERO><VALOR_TEXTO>Cerrado"
                       "</VALOR_TEXTO></OPCION></REFERENCIA>"));
    // The one message is still the earlier [crm] one, so loading and transferring added none.
    EXPECT_EQ(messages.seen.size(), 1) << messages.seen.join('\n').toStdString();
}

} // namespace
} // namespace corvel::test

namespace corvel::test {
namespace {

TEST_F(TableEditorTest, BothFormsOfDetailRoundTripThroughTheDialog)
{
    // Details in either form must come back from the dialog exactly as given: older ones with %3d,
    // %3b and %2f escapes and + for spaces, XML ones with entities such as &amp;.
    const struct {
        int type;
        const char* detail;
    } cases[] = {
        { 1, "NombreTabla%3dventa" },
        { 2, "Numero1%3d1%3bTexto1%3dAbierta+%2f+nueva%3bNumero2%3d2%3bTexto2%3dCerrada%3bItems%3d2" },
        { 1, "<REFERENCIA><TIPO>1</TIPO><TABLA>cliente</TABLA></REFERENCIA>" },
        { 2,
            "<REFERENCIA><TIPO>2</TIPO><OPCION><VALOR_ENTERO>1</VALOR_ENTERO><VALOR_TEXTO>A &amp; "
            "B</VALOR_TEXTO>"
            "</OPCION></REFERENCIA>" },
    };
    for (const auto& c : cases) {
        TFrmManTabla03 dialog(DefinitionRow(m_central, QString()));
        dialog.setTipoReferencia(c.type);
        dialog.setDatos(QString::fromUtf8(c.detail));
        EXPECT_EQ(dialog.Datos(), QString::fromUtf8(c.detail)) << c.detail;
    }
}

} // namespace
} // namespace corvel::test
