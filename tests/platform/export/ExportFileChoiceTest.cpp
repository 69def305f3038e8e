/*
 * Checks ExportFileChoice::choose against a scripted chooser. choose returns the picked path, or
 * nothing when the dialog is cancelled or the user declines to replace. It asks for confirmation
 * only when the file exists and the request is not the cube spreadsheet one. The fake records the
 * request it received, so the test can check that the default suffix passed through unchanged.
 */
#include "ExportFixture.h"

#include "platform/export/ExportFileChoice.h"

#include <gtest/gtest.h>

namespace corvel {
namespace {

// Plays the user: answer is the path the save dialog returns (empty for cancel), replace is the
// reply to the confirmation, and questions lists each path asked about.
class FakeChooser : public ExportFileChooser {
public:
    QString answer;
    bool replace = false;
    QStringList questions;
    Request asked;

    QString chooseSaveFile(const Request& request) override
    {
        asked = request;
        return answer;
    }
    bool confirmReplace(const QString& path) override
    {
        questions << path;
        return replace;
    }
};

TEST(ExportFileChoice, AsksBeforeReplacingAnExistingFile)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("hay.csv"));
    test::writeAll(existing, "x");
    const QString fresh = dir.filePath(QStringLiteral("nuevo.csv"));

    struct Case {
        const char* name;
        QString answer;
        bool replace;
        ExportFileChooser::Request request;
        std::optional<QString> chosen;
        int questions;
    } const cases[] = {
        { "cancelled", QString(), true, ExportFileChoice::csv(), std::nullopt, 0 },
        { "new file", fresh, false, ExportFileChoice::csv(), fresh, 0 },
        { "existing, Yes", existing, true, ExportFileChoice::spreadsheet(), existing, 1 },
        { "existing, No", existing, false, ExportFileChoice::csv(), std::nullopt, 1 },
        { "cube never asks", existing, false, ExportFileChoice::cubeSpreadsheet(), existing, 0 },
    };
    for (const Case& c : cases) {
        FakeChooser chooser;
        chooser.answer = c.answer;
        chooser.replace = c.replace;
        EXPECT_EQ(ExportFileChoice::choose(chooser, c.request), c.chosen) << c.name;
        EXPECT_EQ(chooser.questions.size(), c.questions) << c.name;
        EXPECT_EQ(chooser.asked.defaultSuffix, c.request.defaultSuffix) << c.name;
    }
    EXPECT_TRUE(QFile::exists(existing)) << "choosing never deletes the old file";
}

} // namespace
} // namespace corvel
