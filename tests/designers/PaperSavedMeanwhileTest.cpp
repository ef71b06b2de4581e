// Both designers' new-paper dialogs while another session saves the custom papers: closing a dialog
// writes nothing unless papers were registered or deleted in it, and never deletes nor replaces a file
// that changed since the dialog read it; the user is told that the dialog's changes were not saved.
#include "PaperDialogFixture.h"
#include "designers/dialogs/LblFmt.h"
#include "designers/dialogs/LytFmt.h"
#include "designers/model/LabelPaper.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace {

class PaperSavedMeanwhile : public PaperDialogTest
{
protected:
    // The custom papers of the kind, one made from each record, ids from 1 on, labels with their sheets.
    QByteArray Customs(uint8_t kind, const QList<int> &records) const
    {
        TCustomPapers customs;
        for (int record : records) {
            const TCustomPaper paper = CustomFrom(record, 0, QStringLiteral("控え%1").arg(customs.Papers.size()));
            if (kind == PaperPostcard)
                customs.Append(paper);
            else
                AppendCustomLabelPaper(customs, paper, *shipped.Sheet(shipped.Papers[record].SheetIndex()));
        }
        return customs.ToBytes();
    }
};

struct DialogCase
{
    const char *what;
    uint8_t kind;
    QList<int> records; // of the custom papers of the kind: the one the dialog reads, two the other session saves
    std::function<std::unique_ptr<QDialog>()> open;
    const char *category;
    const char *add;
    const char *remove;
};

enum class Close { Cancel, Ok, OkAfterRegistering, OkAfterDeleting };

TEST_F(PaperSavedMeanwhile, AFileSavedByAnotherSessionIsKeptAndTheUserToldWhenTheDialogChangedPapers)
{
    const DialogCase dialogs[] = {
        {"address designer",
         PaperPostcard,
         {0, 1},
         [] {
             auto dialog = std::make_unique<TNewLayoutDialog>(nullptr);
             dialog->SelectPaper(0);
             return dialog;
         },
         "cbxPstCategory",
         "bbtnPstAdd",
         "bbtnPstDelete"},
        {"label designer",
         PaperLabelSheet,
         {ShippedLabel12, ShippedLabel21},
         [] {
             auto dialog = std::make_unique<TNewLabelDialog>(nullptr);
             dialog->SetPaperKind(PaperLabelSheet);
             dialog->SelectPaper(ShippedLabel12);
             return dialog;
         },
         "cbxLblCategory",
         "bbtnLblAdd",
         "bbtnLblDelete"},
    };
    const struct
    {
        const char *what;
        Close close;
        bool fileAtOpen;
    } closes[] = {
        {"キャンセル", Close::Cancel, false},
        {"OK without changes", Close::Ok, false},
        {"OK after 登録", Close::OkAfterRegistering, false},
        {"OK after 削除 of the only paper", Close::OkAfterDeleting, true},
    };
    const QString changedText =
        QStringLiteral(
            "カスタム用紙を保存できませんでした  \r\nファイル %1 はこの画面を開いた後にほかで書き換えられました  "
            "\r\nそのファイルはそのまま残し、この画面で行った用紙の登録や削除は保存しません")
            .arg(CustomPaperPath());
    for (const DialogCase &d : dialogs) {
        for (const auto &c : closes) {
            SCOPED_TRACE(std::string(d.what) + ", " + c.what);
            QFile::remove(CustomPaperPath());
            ASSERT_TRUE(!c.fileAtOpen || WriteFileBytes(CustomPaperPath(), Customs(d.kind, {d.records[0]})));
            const QByteArray others = Customs(d.kind, d.records);
            const int shown = boxes.count();
            {
                const std::unique_ptr<QDialog> dialog = d.open();
                dialog->show();
                ASSERT_TRUE(WriteFileBytes(CustomPaperPath(), others)); // the other session saves
                if (c.close == Close::OkAfterRegistering) {
                    WhenModalShows([&](QWidget *modal) {
                        find<QLineEdit>(QStringLiteral("edName"), modal)->setText(QStringLiteral("新"));
                        find<QAbstractButton>(QStringLiteral("btnOK"), modal)->click();
                    });
                    press(d.add);
                }
                if (c.close == Close::OkAfterDeleting) {
                    QComboBox *category = find<QComboBox>(QString::fromLatin1(d.category));
                    category->setCurrentIndex(category->findText(CustomCategory));
                    press(d.remove);
                }
                press(c.close == Close::Cancel ? "btnCancel" : "btnOK");
            }
            EXPECT_EQ(ReadFileBytes(CustomPaperPath()), others);
            EXPECT_FALSE(QFile::exists(CustomPaperPath() + QStringLiteral(".bak")));
            const bool changed = c.close == Close::OkAfterRegistering || c.close == Close::OkAfterDeleting;
            EXPECT_EQ(boxes.count(), shown + (changed ? 1 : 0));
            if (changed && boxes.count() > shown) {
                EXPECT_EQ(boxes.last().text, changedText);
                EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
            }
        }
    }
}

} // namespace
