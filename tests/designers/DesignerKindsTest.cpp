/*
 * Checks the static table of designer kinds through its lookups. Each kind number maps to a
 * signature length and to a document path under the data folder. The label and card kinds name
 * each other's printer file, and window captions depend on whether a document is open and named.
 */
#include "designers/model/DesignerKinds.h"

#include "common/app/Folders.h"
#include "support/ProgramStateGuard.h"

#include <gtest/gtest.h>

namespace {

TEST(DesignerKinds, SignatureLengthsAndPathsPerKind)
{
    // DocumentPath results are compared with folders.dataFolder(), so the guard is built on these
    // folders before any lookup.
    TestFolders folders;
    ProgramStateGuard guard(folders);
    const QString data = folders.dataFolder();
    struct Case
    {
        int number;
        int signatureLength;
        const char *path;
    } cases[] = {
        {0, 19, "Layout/年賀.gpl"},
        {1, 18, "Label/年賀.gpa"},
        {2, 17, "Card/年賀.gpc"},
    };
    for (const Case &c : cases) {
        const TDesignerKindInfo &info = DesignerKindInfo(c.number);
        EXPECT_EQ(info.SignatureLength(), c.signatureLength) << c.number;
        EXPECT_EQ(DocumentPath(info.Kind, QStringLiteral("年賀")), data + QString::fromUtf8(c.path)) << c.number;
    }
}

TEST(DesignerKinds, LabelAndCardKeepTheirPrinterChoiceInTheOtherFile)
{
    EXPECT_STREQ(DesignerKindInfo(DesignerKind::Label).PrinterFile, "Card.pi");
    EXPECT_STREQ(DesignerKindInfo(DesignerKind::Card).PrinterFile, "Label.pi");
    // Number 7 gives the very same entry as Address, compared by address rather than by content.
    EXPECT_EQ(&DesignerKindInfo(7), &DesignerKindInfo(DesignerKind::Address));
}

TEST(DesignerKinds, CaptionsSayWhetherADocumentIsNewOrNamed)
{
    struct Case
    {
        DesignerKind kind;
        bool open;
        const char *path;
        const char *caption;
    } cases[] = {
        {DesignerKind::Address, false, "/d/Layout/年賀.gpl", "宛名印刷"},
        {DesignerKind::Address, true, "", "宛名印刷 - 新規"},
        {DesignerKind::Address, true, "/d/Layout/年賀.2027.gpl", "宛名印刷 - 年賀.2027"},
        {DesignerKind::Label, true, "/d/Label/発送.gpa", "ラベル印刷 - 発送"},
        {DesignerKind::Card, true, "", "名刺印刷 - 新規"},
    };
    // A closed document shows the bare kind name and an open one with an empty path adds 新規. A
    // named one shows the file name without folder and last extension, so 年賀.2027.gpl reads
    // 年賀.2027.
    for (const Case &c : cases)
        EXPECT_EQ(WindowCaption(c.kind, c.open, QString::fromUtf8(c.path)), QString::fromUtf8(c.caption)) << c.caption;
}

} // namespace
