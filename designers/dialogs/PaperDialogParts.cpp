/*
 * Helpers that the paper dialogs call to build and read their controls and to check and store
 * custom papers. The list and combo fillers store each entry's number on its item, and
 * `CurrentNumber` reads it back, so callers work with numbers rather than rows. The custom-paper
 * helpers show a message box centred on the owner, and a false result tells the dialog to stay
 * open. `LoadCustomPapers` compares the load state before and after, so a file that stays
 * unreadable is reported only once.
 */
#include "designers/dialogs/PaperDialogParts.h"

#include "common/app/ProductInfo.h"
#include "common/controls/PaintPanel.h"
#include "common/ui/ControlMakers.h"
#include "common/ui/MsgBoxPos.h"
#include "objectdialogs/ObjectDialogParts.h"
#include "platform/FileErrorText.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

using namespace ControlMakers;

namespace PaperDialogParts {

QListWidget *PaperList(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    // Every row has the same height, so the view can skip measuring each item.
    auto *list = MakeControl<QListWidget>(parent, name, x, y, w, h);
    list->setUniformItemSizes(true);
    return list;
}

void FillList(QListWidget *list, const QVector<TPaperListEntry> &entries)
{
    list->clear();
    // Each row is one pixel taller than the list's font height, so a 15-pixel font gives 16-pixel
    // rows; a width of -1 leaves the row width to the view.
    const int itemHeight = list->fontMetrics().height() + 1;
    for (const TPaperListEntry &entry : entries) {
        auto *item = new QListWidgetItem(entry.Text, list);
        // The number goes in under Qt::UserRole, which is where `CurrentNumber` reads it.
        item->setData(Qt::UserRole, entry.Number);
        item->setSizeHint(QSize(-1, itemHeight));
    }
}

void FillCombo(QComboBox *combo, const QVector<TPaperListEntry> &entries)
{
    combo->clear();
    for (const TPaperListEntry &entry : entries)
        combo->addItem(entry.Text, entry.Number);
}

int32_t CurrentNumber(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    // With no current item, such as an empty list, the result is 0, not a row's number.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

int32_t CurrentNumber(const QComboBox *combo)
{
    // An empty combo has index -1, so it also yields 0.
    return combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
}

int RowOfText(const QListWidget *list, const QString &text)
{
    // Only the first match counts, so a duplicate caption lower down can never be found.
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == text)
            return row;
    return -1;
}

void RadioPair(QWidget *parent, const char *panelName, int x, int y, QRadioButton *&first, const char *firstName,
               const QString &firstCaption, QRadioButton *&second, const char *secondName, const QString &secondCaption,
               int buttonWidth)
{
    // Radio buttons are exclusive among siblings, so a panel of their own keeps this pair apart
    // from other radios in the parent. With the default width of 72, the panel is 2·72+8 = 152
    // wide and the second button starts at 80.
    auto *panel = MakeControl<QWidget>(parent, panelName, x, y, 2 * buttonWidth + 8, 20);
    first = ObjectDialogParts::RadioButton(panel, firstName, firstCaption, 0, 0, buttonWidth);
    second = ObjectDialogParts::RadioButton(panel, secondName, secondCaption, buttonWidth + 8, 0, buttonWidth);
}

void FollowWritingSide(QRadioButton *eitherWay, QRadioButton *horizontalOnly, QRadioButton *verticalWriting,
                       QRadioButton *horizontalWriting)
{
    // Choosing the horizontal-only side forces horizontal writing. Vertical writing stays enabled
    // only while the either-way side is checked, so with neither side checked it is disabled as
    // well.
    if (horizontalOnly->isChecked())
        horizontalWriting->setChecked(true);
    verticalWriting->setEnabled(eitherWay->isChecked());
}

bool CustomPaperNameAccepted(QDialog *dialog, QLineEdit *edName, const std::function<bool(const QString &)> &taken)
{
    // Surrounding spaces are trimmed, so "  " counts as empty and the taken check sees the trimmed
    // name.
    const QString name = edName->text().trimmed();
    if (name.isEmpty()) {
        MessageBoxPos(dialog, QStringLiteral("用紙名を入力してください  "), ProductTitle(), MB_OK | MB_ICONINFORMATION,
                      MBP_CENTER_OWNER);
        // Focus returns to the name edit for the empty case only; a taken name leaves focus where
        // it was.
        edName->setFocus();
        return false;
    }
    if (taken(name)) {
        MessageBoxPos(dialog, QStringLiteral("指定された用紙名はすでに使われています  "), ProductTitle(),
                      MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
        return false;
    }
    return true;
}

void LoadCustomPapers(QWidget *owner, TCustomPapers &customs)
{
    // A dialog that reads again (the label dialog for the kind its caller sets) has said it already.
    const bool said = customs.State() == TCustomPapers::LoadState::Unreadable;
    if (customs.Load(CustomPaperPath()) == TCustomPapers::LoadState::Unreadable && !said)
        MessageBoxPos(owner, CannotOpenFileText(CustomPaperPath(), customs.UnreadableReason()), ProductTitle(),
                      MB_OK | MB_ICONERROR, MBP_CENTER_OWNER);
}

void SaveCustomPapers(QWidget *owner, TCustomPapers &customs)
{
    QString error;
    if (!customs.Save(CustomPaperPath(), &error))
        MessageBoxPos(owner, QStringLiteral("カスタム用紙を保存できませんでした  \r\n") + error, ProductTitle(),
                      MB_OK | MB_ICONERROR, MBP_CENTER_OWNER);
}

bool OpenPaperStillThere(QWidget *owner, int32_t openPaperIndex, const std::function<bool(int32_t id)> &exists)
{
    // An index that is not a custom paper always passes; a custom one passes only while exists()
    // still finds its id.
    if (!IsCustomPaperIndex(openPaperIndex) || exists(CustomPaperId(openPaperIndex)))
        return true;
    MessageBoxPos(owner, QStringLiteral("選択した用紙は削除されています  \r\n新しい用紙を設定してください"),
                  ProductTitle(), MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
    return false;
}

void PreviewPanels(QWidget *parent, int x, int y, int w, int h, TPaintPanel *&frame, TPaintPanel *&paper)
{
    frame = MakeControl<TPaintPanel>(parent, "pnlPreview", x, y, w, h);
    frame->SetBevelOuter(bvLowered);
    // The paper panel is a child of the frame, with no bevel and a white fill.
    paper = Named(new TPaintPanel(frame), "pnlCard");
    paper->SetBevelOuter(bvNone);
    paper->SetColor(Qt::white);
}

} // namespace PaperDialogParts
