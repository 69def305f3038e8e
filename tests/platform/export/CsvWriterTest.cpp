#include "ExportFixture.h"

#include "platform/export/CsvWriter.h"
#include "platform/export/TableExportSheet.h"

#include <QDir>
#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

namespace corvel {
namespace {

TEST(CsvWriter, FieldsThatWouldSplitAreQuoted)
{
    struct Case {
        const char* value;
        const char* written;
    } const cases[] = {
        { "plain", "plain" }, { "", "" }, { "a;b", "\"a;b\"" }, { "dice \"hola\"", "\"dice \"\"hola\"\"\"" },
        { "dos\nlíneas", "\"dos\nlíneas\"" }, { "cr\r\nlf", "\"cr\r\nlf\"" }, { "  rodeado  ", "rodeado" },
        { " ;al borde; ", "\";al borde;\"" }, { "a,b", "a,b" }, // a comma is no separator here
    };
    const CsvWriter::Options options;
    for (const Case& c : cases)
        EXPECT_EQ(CsvWriter::field(QString::fromUtf8(c.value), options), QString::fromUtf8(c.written))
            << c.value;

    CsvWriter::Options comma;
    comma.separator = u',';
    EXPECT_EQ(CsvWriter::field(QStringLiteral("a,b"), comma), QStringLiteral("\"a,b\""));
    EXPECT_EQ(CsvWriter::line({ QStringLiteral("x"), QString(), QStringLiteral("y;z") }, options),
        QStringLiteral("x;;\"y;z\""));
}

// The whole file, under a comma-decimal process locale: captions from the field labels, NULLs
// as empty fields, numbers with ".", ISO dates, UTF-8, CR LF.
TEST(CsvWriter, WritesQueryRowsWhateverTheProcessLocale)
{
    ASSERT_NE(std::setlocale(LC_ALL, "es_CL.UTF-8"), nullptr) << "the es_CL.UTF-8 locale must be generated";
    QLocale::setDefault(QLocale(QStringLiteral("es_CL")));
    auto table = test::salesTable();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ventas.csv"));
    CsvWriter::write(TableExportSheet(*table), path);
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());

    const QByteArray expected = QStringLiteral("Ciudad;Monto;Cantidad;Fecha de venta;\"Año; nota\"\r\n"
                                               "Molina;1234.5;3;2024-03-01;uno\r\n"
                                               "Mulchen;10.25;1;2024-03-02;\"dos; con \"\"comillas\"\"\"\r\n"
                                               "Molina;;2;1899-12-31;\r\n"
                                               "Mulchen;99.75;4;2024-12-31;\"línea\nnueva\"\r\n"
                                               "Molina;-5.5;0;;espacios\r\n")
                                    .toUtf8();
    EXPECT_EQ(test::readAll(path), expected);
}

TEST(CsvWriter, FollowsTheTableFilterInRecordOrder)
{
    auto table = test::salesTable();
    table->setFilter(
        [](const MemTable& t, int row) { return t.textAt(row, 1) == QStringLiteral("Mulchen"); });
    table->setFiltered(true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.csv"));
    CsvWriter::write(TableExportSheet(*table), path);
    const QByteArray text = test::readAll(path);
    EXPECT_TRUE(
        text.startsWith("Ciudad;Monto;Cantidad;Fecha de venta;\"A\xc3\xb1o; nota\"\r\nMulchen;10.25;"));
    EXPECT_EQ(text.count("Mulchen"), 2);
    EXPECT_EQ(text.count("Molina"), 0);
}

TEST(CsvWriter, ReportsProgressEveryHundredRowsAndAtTheEnd)
{
    MemTable table;
    table.addField(QStringLiteral("N"), FieldKind::Int32);
    for (int i = 0; i < 250; ++i)
        table.setValue(table.appendRow(), 1, i);
    QTemporaryDir dir;
    std::vector<std::pair<qint64, qint64>> reports;
    ExportProgress progress;
    progress.report = [&](qint64 done, qint64 total) { reports.emplace_back(done, total); };
    CsvWriter::write(TableExportSheet(table), dir.filePath(QStringLiteral("n.csv")), progress);
    const std::vector<std::pair<qint64, qint64>> expected { { 100, 250 }, { 200, 250 }, { 250, 250 } };
    EXPECT_EQ(reports, expected);
}

TEST(CsvWriter, AFailedExportKeepsTheFileItWouldReplace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bueno.csv"));
    test::writeAll(path, "contenido anterior\r\n");
    EXPECT_THROW(CsvWriter::write(test::FailingSheet(3), path), CorvelError);
    EXPECT_EQ(test::readAll(path), QByteArray("contenido anterior\r\n"));
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("bueno.csv") })
        << "the temporary file is removed";
}

TEST(CsvWriter, ReplacesAnExistingFileKeepingItsPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.csv"));
    test::writeAll(path, "viejo");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    MemTable table;
    table.addField(QStringLiteral("A"), FieldKind::Text);
    CsvWriter::write(TableExportSheet(table), path);
    EXPECT_EQ(test::readAll(path), QByteArray("A\r\n"));
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
        | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
        | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & modeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

TEST(CsvWriter, UnwritablePathsRaiseWithTheFileName)
{
    QTemporaryDir dir;
    MemTable table;
    table.addField(QStringLiteral("A"), FieldKind::Text);
    for (const QString& path : { dir.filePath(QStringLiteral("no/existe/x.csv")), dir.path(), QString() }) {
        try {
            CsvWriter::write(TableExportSheet(table), path);
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const CorvelError& e) {
            EXPECT_TRUE(
                e.message().startsWith(QStringLiteral("No se pudo escribir el archivo \"") + path + u'"'))
                << e.message().toStdString();
        }
    }
}

} // namespace
} // namespace corvel
