/*
 * Checks that InitNewLayout turns a document that already holds frames and paper settings into a
 * new, open document, for each designer and paper kind. Each case fills the paper with frame
 * rectangles, a print target, a data source and a writing direction, then calls InitNewLayout. It
 * then checks the file path, the paper size in pixels, which frames are placed in z-order, the
 * layout detail, which frame rectangles come from the paper, and each frame's font, direction and
 * name ratios. PlacedNames turns the z-order into short slot names so it can be compared in one
 * check, and the fixture gives each test its own program folder.
 */
#include "designers/model/DesignDocument.h"

#include "designers/model/PaperFiles.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/BmpWriter.h"
#include "drawing/model/FontHeights.h"
#include "drawing/model/NameRect.h"
#include "support/FileBytes.h"
#include "support/ProgramStateGuard.h"

#include <QStringList>

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Names each z-order object R or S, for recipient or sender, followed by its role number, looking
// it up among the normal frames only. For example, a recipient frame of role 1 gives 'R1', and an
// object not found there shows as '?'.
QString PlacedNames(const TDesignDocument &document)
{
    QStringList names;
    for (const TDrawRect *object : document.ZOrder) {
        const QList<TFrame> &set = document.frames().Normal();
        const auto frame = std::find_if(set.begin(), set.end(), [&](const TFrame &f) { return f.Object == object; });
        names << (frame == set.end()
                      ? QStringLiteral("?")
                      : QStringLiteral("%1%2").arg(frame->Slot.Sender ? "S" : "R").arg(int(frame->Slot.Role)));
    }
    return names.join(u' ');
}

class NewLayoutTest : public ::testing::Test
{
protected:
    // Puts the global FontScaleLength back to 1480 after each test, so a value one test leaves
    // behind does not reach later tests.
    ~NewLayoutTest() override { FontScaleLength = 1480; }
    TestFolders folders;
    // The program folder and its Common/Format folder exist.
    QString program = QFileInfo(folders.file(QStringLiteral("program/Common/Format/x"))).path();
    ProgramStateGuard guard{folders, folders.rootPath() + QStringLiteral("/program/")};
};

TEST_F(NewLayoutTest, EachDesignerAndPaperGivesItsNewDocument)
{
    QImage picture(20, 30, QImage::Format_RGB888);
    picture.fill(Qt::red);
    // Writes a small red bitmap under the name the background case uses, so that case's background
    // file exists.
    ASSERT_TRUE(WriteFileBytes(PaperBackgroundPath(QStringLiteral("Mark.bmp")), WriteBitmapFile(picture)));
    struct Case
    {
        const char *name;
        DesignerKind kind;
        PaperKind paperKind;
        qint32 direction;
        const char *background;
        quint8 target;
        bool writingDirection;
        const char *placed; // R/S recipient or sender, then the role number
        TLayoutDetail::Paper detail;
        bool horizontal;
    } cases[] = {
        {"postcard", DesignerKind::Address, PaperPostcard, 0, "", 0, false, "R0 R1 R2 S0 S1 S2",
         TLayoutDetail::Paper::AddressPlain, false},
        {"postcard with background", DesignerKind::Address, PaperPostcard, 1, "Mark.bmp", 1, false, "R0 R1 R2",
         TLayoutDetail::Paper::AddressWithBackground, true},
        {"envelope of the sender", DesignerKind::Address, PaperEnvelope, 2, "", 2, true, "S0 S1 S2",
         TLayoutDetail::Paper::AddressPlain, true},
        {"label", DesignerKind::Label, PaperLabelSheet, 0, "", 1, true, "R0 R1 R2", TLayoutDetail::Paper::Label, true},
        {"card", DesignerKind::Card, PaperCardSheet, 1, "", 2, false, "R0 R1 R2", TLayoutDetail::Paper::Card, false},
    };
    for (const Case &c : cases) {
        TDesignDocument document(c.kind);
        document.CreateFrames();
        document.Paper.SetKind(c.paperKind);
        document.Paper.SetDirection(c.direction);
        document.Paper.SetWidth(TenthMm(1000));
        document.Paper.SetHeight(TenthMm(1480));
        document.Paper.SetBackgroundName(QString::fromUtf8(c.background));
        // The counts are 2 normal frames and 1 split frame, yet three normal and two split
        // rectangles are set. The checks below expect only the counted ones to reach frames, while
        // normal frame 2 and split frame 1 keep the rectangle set on them directly.
        document.Paper.SetNormalFrameCount(2);
        document.Paper.SetNormalFrame(0, {1, 2, 30, 40});
        document.Paper.SetNormalFrame(1, {5, 6, 70, 80});
        document.Paper.SetNormalFrame(2, {9, 9, 99, 99});
        document.Paper.SetSplitFrameCount(1);
        document.Paper.SetSplitFrame(0, {3, 4, 50, 60});
        document.PrintTarget = c.target;
        document.DataSource = c.target;
        document.WritingDirection = c.writingDirection;
        // Setting a path before the call lets the test see that InitNewLayout clears it.
        document.FilePath = QStringLiteral("/old.gpl");
        const DesignRectangle kept{7, 7, 17, 17};
        document.frames().Normal()[2].Object->SetDesignRect(kept);
        document.frames().Split()[1].Object->SetDesignRect(kept);

        InitNewLayout(document);

        EXPECT_TRUE(document.DocumentOpen) << c.name;
        EXPECT_TRUE(document.FilePath.isEmpty()) << c.name;
        // A paper of 1000 by 1480 tenths of a millimetre is expected as 378 by 559 pixels, which
        // matches 100 by 148 mm at 96 pixels per inch, rounded.
        EXPECT_EQ(document.PaperPixelWidth, 378) << c.name;
        EXPECT_EQ(document.PaperPixelHeight, 559) << c.name;
        // In the address designer, target 0 places both groups, 1 places only recipient frames and
        // 2 only sender frames. The label and card cases place only recipient frames, whatever
        // their target.
        EXPECT_EQ(PlacedNames(document), QString::fromUtf8(c.placed)) << c.name;
        // The expected detail defaults depend on the paper kind and, for the postcard, on whether
        // a background is named.
        EXPECT_EQ(document.Detail, TLayoutDetail::Defaults(c.detail)) << c.name;
        EXPECT_EQ(document.frames().Normal()[0].Object->GetDesignRect(), DesignRectangle({1, 2, 30, 40})) << c.name;
        EXPECT_EQ(document.frames().Normal()[1].Object->GetDesignRect(), DesignRectangle({5, 6, 70, 80})) << c.name;
        EXPECT_EQ(document.frames().Normal()[2].Object->GetDesignRect(), kept) << c.name;
        EXPECT_EQ(document.frames().Split()[0].Object->GetDesignRect(), DesignRectangle({3, 4, 50, 60})) << c.name;
        EXPECT_EQ(document.frames().Split()[1].Object->GetDesignRect(), kept) << c.name;
        // Every text, barcode and name frame in both the normal and the split set is checked
        // against the same expected font, direction and name ratios.
        for (const bool split : {false, true})
            for (const TFrame &frame : document.frames().Set(split)) {
                if (auto *text = dynamic_cast<TMetaRect *>(frame.Object)) {
                    EXPECT_EQ(text->font().Name, QStringLiteral("ＭＳ 明朝")) << c.name;
                    EXPECT_EQ(text->font().Size, 12) << c.name;
                    EXPECT_EQ(text->horizontal(), c.horizontal) << c.name;
                }
                if (auto *barcode = dynamic_cast<TBarcodeRect *>(frame.Object)) {
                    EXPECT_EQ(barcode->horizontal(), c.horizontal) << c.name;
                }
                if (auto *name = dynamic_cast<TNameRect *>(frame.Object)) {
                    EXPECT_EQ(name->sizeLevel(), 3) << c.name;
                    EXPECT_DOUBLE_EQ(name->companyRatio(), 0.7) << c.name;
                    EXPECT_DOUBLE_EQ(name->departmentRatio(), 0.6) << c.name;
                    EXPECT_DOUBLE_EQ(name->postRatio(), 0.5) << c.name;
                }
            }
    }
}

} // namespace
