/*
 * Checks how paper records become the lists that the designers show. Each test builds TPaperFormat
 * records with ListPaper, or TCustomPapers through Append, and compares the resulting
 * TPaperListEntry vectors, each a caption and the index or id it stands for. The lists covered are
 * category lists per kind, name lists per category with numbered repeats, custom and
 * single-postcard lists, and stored-name cutting. The mapping between the direction buttons and an
 * address paper index, and the barcode fit, are checked with the same records.
 */
#include "designers/model/PaperLists.h"

#include <gtest/gtest.h>

namespace {

// Sets only kind, category, name and direction; every other field keeps the value a default
// TPaperFormat has.
TPaperFormat ListPaper(uint8_t kind, const char *category, const char *name, int32_t direction = 0)
{
    TPaperFormat paper;
    paper.SetKind(kind);
    paper.SetCategory(QString::fromUtf8(category));
    paper.SetName(QString::fromUtf8(name));
    paper.SetDirection(direction);
    return paper;
}

TEST(PaperLists, CategoriesPerKindInRecordOrderWithoutRepeats)
{
    const QVector<TPaperFormat> papers = {
        ListPaper(PaperPostcard, "はがき", "a"), ListPaper(PaperPostcard, "はがき", "a"),
        ListPaper(PaperEnvelope, "長形", "b"),   ListPaper(PaperEnvelope, "角形", "c"),
        ListPaper(PaperEnvelope, "長形", "d"),   ListPaper(PaperLabelSheet, "ラベル", "e"),
    };
    // A category is listed once, with the index of its first record: "長形" keeps index 2 although
    // record 4 repeats it, and the label record never shows under the envelope kind.
    EXPECT_EQ(CategoryEntries(papers, PaperPostcard), (QVector<TPaperListEntry>{{"はがき", 0}}));
    EXPECT_EQ(CategoryEntries(papers, PaperEnvelope), (QVector<TPaperListEntry>{{"長形", 2}, {"角形", 3}}));
}

TEST(PaperLists, RepeatedNamesGetAFullWidthNumber)
{
    const QVector<TPaperFormat> papers = {
        ListPaper(PaperEnvelope, "長形", "A", 0), ListPaper(PaperEnvelope, "長形", "A", 1),
        ListPaper(PaperEnvelope, "長形", "A", 2), ListPaper(PaperEnvelope, "長形", "B"),
        ListPaper(PaperEnvelope, "角形", "X"),    ListPaper(PaperEnvelope, "長形", "A"),
        ListPaper(PaperEnvelope, "長形", "C"),    ListPaper(PaperEnvelope, "長形", "A"),
    };
    // Record 0 picks the category "長形", so "X" at index 4 is left out. Records 1 and 2 are other
    // directions of "A" and get no line. The direction-0 repeats at 5 and 7 become "A－２" and
    // "A－３", and each appears right after the first "A".
    EXPECT_EQ(FillPaperList(papers, 0),
              (QVector<TPaperListEntry>{{"A", 0}, {"A－３", 7}, {"A－２", 5}, {"B", 3}, {"C", 6}}));
    EXPECT_EQ(FillPaperList(papers, 4), (QVector<TPaperListEntry>{{"X", 4}}));
    // Eight records means 7 is the last valid index, so 8 and -1 both give an empty list instead
    // of failing.
    EXPECT_TRUE(FillPaperList(papers, 8).isEmpty());
    EXPECT_TRUE(FillPaperList(papers, -1).isEmpty());
}

TEST(PaperLists, CustomAndSinglePostcardLists)
{
    TCustomPapers customs;
    customs.Append(NewCustomPaper(ListPaper(PaperEnvelope, "", ""), 4, QStringLiteral("封")));
    customs.Append(NewCustomPaper(ListPaper(PaperPostcard, "", ""), 0, QStringLiteral("  葉  ")));
    customs.Append(NewCustomPaper(ListPaper(PaperEnvelope, "", ""), 4, QStringLiteral("筒")));
    // Custom entries carry ids counted from 1 in append order across all kinds: the envelopes are
    // the first and third appended, hence 1 and 3.
    EXPECT_EQ(FillCustomPaperList(customs, PaperEnvelope), (QVector<TPaperListEntry>{{"封", 1}, {"筒", 3}}));
    // The stored name drops its surrounding spaces, so "  葉  " is listed as "葉".
    EXPECT_EQ(FillCustomPaperList(customs, PaperPostcard), (QVector<TPaperListEntry>{{"葉", 2}}));
    // Both names are compared without their surrounding spaces, and the kind must match too, as
    // the next line shows.
    EXPECT_TRUE(customs.NameExists(QStringLiteral(" 葉"), PaperPostcard));
    EXPECT_FALSE(customs.NameExists(QStringLiteral("葉"), PaperEnvelope));

    QVector<TPaperFormat> papers = {ListPaper(PaperPostcard, "は", "P"), ListPaper(PaperPostcard, "は", "P", 1),
                                    ListPaper(PaperPostcard, "は", "S"), ListPaper(PaperPostcard, "は", "S", 1),
                                    ListPaper(PaperPostcard, "は", "Q"), ListPaper(PaperEnvelope, "封", "E")};
    // Records 2 and 3 are moved to sheet index 1, which keeps "S" out of the single-postcard list.
    // The direction-1 copies and the envelope are also left out, so only P (0) and Q (4) remain.
    papers[2].SetSheetIndex(1);
    papers[3].SetSheetIndex(1);
    EXPECT_EQ(SinglePostcardEntries(papers), (QVector<TPaperListEntry>{{"P", 0}, {"Q", 4}}));
}

TEST(PaperLists, NamesAreStoredAndComparedCutOnACharacterBoundary)
{
    // Twenty full-width characters are 40 bytes: both names keep their first 15 characters.
    const QString long1 = QString(15, QChar(u'あ')) + QStringLiteral("いいいいい");
    const QString long2 = QString(15, QChar(u'あ')) + QStringLiteral("ううううう");
    TCustomPapers customs;
    customs.Append(NewCustomPaper(ListPaper(PaperPostcard, "", ""), 0, long1));
    // The name is kept only up to 30 bytes: fifteen two-byte characters.
    EXPECT_EQ(customs.Papers[0].Paper().Name(), QString(15, QChar(u'あ')));
    // long2 differs from long1 only after character 15, so once cut the two names are equal.
    EXPECT_TRUE(customs.NameExists(long2, PaperPostcard));
    // "a" plus fifteen two-byte characters is 31 bytes. The cut must fall between characters, so
    // it keeps "a" and fourteen of them: 1 + 28 = 29 bytes.
    EXPECT_EQ(StoredPaperName(QStringLiteral("a") + QString(15, QChar(u'あ'))).size(), 29);
}

TEST(PaperLists, IndexFromTheDirectionButtons)
{
    struct Case
    {
        uint8_t kind;
        TDirectionChoice choice;
        int32_t index;
    } cases[] = {
        {PaperPostcard, {false, false}, 10}, {PaperPostcard, {true, false}, 11}, {PaperEnvelope, {false, false}, 10},
        {PaperEnvelope, {true, false}, 11},  {PaperEnvelope, {true, true}, 12},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AddressPaperIndex(c.kind, 10, c.choice), c.index);
    // AddressDirectionChoice undoes the offset: an envelope offset of 2 presses both buttons, and
    // a postcard offset of 1 presses only the first.
    EXPECT_EQ(AddressDirectionChoice(PaperEnvelope, 0), (TDirectionChoice{false, false}));
    EXPECT_EQ(AddressDirectionChoice(PaperEnvelope, 1), (TDirectionChoice{true, false}));
    EXPECT_EQ(AddressDirectionChoice(PaperEnvelope, 2), (TDirectionChoice{true, true}));
    EXPECT_EQ(AddressDirectionChoice(PaperPostcard, 1), (TDirectionChoice{true, false}));
    EXPECT_EQ(AddressDirectionChoice(PaperPostcard, 0), (TDirectionChoice{false, false}));
}

TEST(PaperLists, BarcodeFitAlongTheWritingDirection)
{
    TPaperFormat paper;
    // Sizes are in tenths of a millimetre, giving a 50 × 148 mm paper.
    paper.SetWidth(TenthMm(500));
    paper.SetHeight(TenthMm(1480));
    EXPECT_FALSE(AddressBarcodeFit(paper).NoBarcode); // vertical writing: along the height
    EXPECT_EQ(AddressBarcodeFit(paper).Size, 3);
    // With direction 1 the barcode must fit along the 50 mm side, and there it no longer fits.
    paper.SetDirection(1);
    EXPECT_TRUE(AddressBarcodeFit(paper).NoBarcode);
}

} // namespace
