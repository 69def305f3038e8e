#include "ExportFixture.h"

#include "platform/export/ReplacingFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace corvel {
namespace {

// Bytes that differ from piece to piece, so a piece written twice or out of place shows.
QByteArray pieceBytes(int piece, qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char('a' + (piece * 7 + i / 4093) % 26);
    return bytes;
}

// Pieces around and well past the part of the file kept on its way to the disk: the file holds
// every byte in order, and it replaces the old file only on commit.
TEST(ReplacingFile, AppendedPiecesComeOutWhole)
{
    constexpr qint64 MB = qint64(1) << 20;
    const std::vector<std::vector<qint64>> cases = {
        {},
        { 1 },
        { MB, MB, MB },
        { 3 * MB + 5, 1, 5 * MB - 1, 7 },
        { 8 * MB + 1, 0, 4093, 12 * MB },
        std::vector<qint64>(40, MB - 3),
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("salida.csv"));
    test::writeAll(path, "el archivo anterior");
    for (const std::vector<qint64>& pieces : cases) {
        QByteArray expected;
        {
            ReplacingFile file(path);
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                const QByteArray piece = pieceBytes(int(i), pieces[i]);
                file.append(piece.constData(), piece.size());
                expected += piece;
            }
            file.commit();
        }
        const QByteArray written = test::readAll(path);
        ASSERT_EQ(written.size(), expected.size()) << pieces.size() << " pieces";
        EXPECT_TRUE(written == expected) << pieces.size() << " pieces";
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "salida.csv" });
}

// An export that stops after writing more than is kept in the cache leaves the old file.
TEST(ReplacingFile, UncommittedPiecesLeaveTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("salida.csv"));
    test::writeAll(path, "el archivo anterior");
    {
        ReplacingFile file(path);
        const QByteArray piece = pieceBytes(1, qint64(3) << 20);
        for (int i = 0; i < 6; ++i)
            file.append(piece.constData(), piece.size());
    }
    EXPECT_EQ(test::readAll(path), QByteArray("el archivo anterior"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "salida.csv" });
}

} // namespace
} // namespace corvel
