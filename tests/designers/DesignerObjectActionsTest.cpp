/*
 * Exercises the designer's object actions: which context menu items are visible for the kind of
 * the primary selected object, and the settings dialogs for texts, figures, fonts, QR codes,
 * barcodes and addition lines. The helpers put an object into one of the document's owning lists,
 * prepend it to ZOrder and point Selection and PrimaryIndex at it. Each action's modal dialog is
 * answered by a script queued beforehand. Checks read rectangles and properties, the document's
 * default templates, the undo list and Modified, and many tests undo once to show the whole change
 * reverts as a single step.
 */
#include "DesignerWindowFixture.h"
#include "common/controls/PaintPanel.h"
#include "common/controls/UpDownEdit.h"
#include "designers/model/ObjectSettings.h"
#include "drawing/model/AdditionRect.h"
#include "drawing/model/BarRect.h"
#include "objectdialogs/AddInfo.h"
#include "objectdialogs/FgrSet.h"
#include "objectdialogs/LytFont.h"
#include "objectdialogs/QRCodeSet.h"
#include "objectdialogs/WordEdit.h"
#include "objectdialogs/WordSet.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

namespace {

class DesignerObjectActionsTest : public DesignerWindowTest
{
protected:
    // Puts the object on top of the drawing order as the only selected, primary object.
    template <class T>
    static T *PlaceSelected(TDesignerWindow &form, std::vector<std::unique_ptr<T>> &list)
    {
        // The document's list owns the object and ZOrder holds only its raw pointer, so the
        // unique_ptr must stay in that list.
        list.push_back(std::make_unique<T>());
        T *object = list.back().get();
        object->SetDesignRect({10, 10, 60, 60});
        form.Document.ZOrder.prepend(object);
        // The prepended object is index 0; any earlier selection is replaced rather than shifted.
        form.Document.Selection = {0};
        form.Document.PrimaryIndex = 0;
        return object;
    }

    // The visible items of the context menu after it popped up, in menu order, and pmiViewSet's action.
    static QString VisibleItems(TDesignerWindow &form)
    {
        // The popup handler runs first so item visibility reflects the current selection. mid(3)
        // cuts the pmi prefix, so pmiWordEdit is listed as WordEdit.
        form.PopupMenuPopup();
        QStringList names;
        for (QAction *item :
             {form.ui.pmiViewSet, form.ui.pmiWordEdit, form.ui.pmiIllust, form.ui.pmiIllustDef, form.ui.pmiFont,
              form.ui.pmiDetail, form.ui.pmiDataForm, form.ui.pmiBorder1, form.ui.pmiEditData, form.ui.pmiSenderEdit,
              form.ui.pmiSender, form.ui.pmiBarcode, form.ui.pmiAddition, form.ui.pmiBorder2})
            if (item->isVisible())
                names << item->objectName().mid(3);
        return names.join(u' ');
    }
};

TEST_F(DesignerObjectActionsTest, ContextMenuItemsByPrimaryKind)
{
    TLayoutForm &form = openNewPostcard();
    // No selection and a selected data frame both show these frame items. Object kinds show
    // ViewSet plus their own items.
    const QString frameItems = QStringLiteral("Font Detail DataForm Border1 SenderEdit Sender Barcode Border2");
    struct Case
    {
        const char *name;
        std::function<void()> select;
        QString items;
        QAction *viewSet;
    } const cases[] = {
        {"none", [&] { form.Document.Selection.clear(), form.Document.PrimaryIndex = -1; }, frameItems, nullptr},
        {"data frame", [&] { form.Document.Selection = {0}, form.Document.PrimaryIndex = 0; }, frameItems, nullptr},
        {"illustration", [&] { PlaceSelected(form, form.Document.Illusts); },
         QStringLiteral("ViewSet Illust IllustDef"), form.ui.actIllustSet},
        {"text", [&] { PlaceSelected(form, form.Document.Words); }, QStringLiteral("ViewSet WordEdit"),
         form.ui.actWordSet},
        {"figure", [&] { PlaceSelected(form, form.Document.Figures); }, QStringLiteral("ViewSet"),
         form.ui.actFigureSet},
        {"QR code", [&] { PlaceSelected(form, form.Document.QRCodes); }, QStringLiteral("ViewSet"),
         form.ui.actQRCodeSet},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.select();
        EXPECT_EQ(VisibleItems(form), c.items);
        if (c.viewSet) {
            // pmiViewSet takes the text of the primary kind's settings action.
            EXPECT_EQ(form.ui.pmiViewSet->text(), c.viewSet->text());
            // The item runs the kind's settings action.
            int runs = 0;
            // A temporary connection counts triggers of the kind's action. It is disconnected
            // before the next case so the counts do not add up across cases.
            const QMetaObject::Connection counted =
                QObject::connect(c.viewSet, &QAction::triggered, [&runs] { ++runs; });
            // Both actions are enabled by hand so the trigger is not blocked by the enabling state
            // the designer computed.
            c.viewSet->setEnabled(true);
            form.ui.pmiViewSet->setEnabled(true);
            // Its handler opens the kind's settings dialog.
            WhenModalShows([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
            form.ui.pmiViewSet->trigger();
            QObject::disconnect(counted);
            // One run shows pmiViewSet forwards to that action exactly once.
            EXPECT_EQ(runs, 1);
        }
    }
}

TEST_F(DesignerObjectActionsTest, TheLabelDesignersSenderItemFollowsItsSource)
{
    answerStartMenu(0, [this] { answerNewPaper(true); });
    TLabelForm &form = showLabel(false);
    ASSERT_TRUE(form.Document.DocumentOpen);
    // The visible items are the same for both sources; only source 2 enables the sender item.
    for (const quint8 source : {1, 2}) {
        form.Document.DataSource = source;
        // With the sender action enabled, the source alone decides.
        form.ui.actSenderEdit->setEnabled(true);
        EXPECT_EQ(VisibleItems(form), QStringLiteral("Font Detail DataForm Border1 SenderEdit Addition Border2"));
        EXPECT_EQ(form.ui.pmiSenderEdit->isEnabled(), source == 2);
    }
}

// Adds a dialog answerer for any dialog type, an opener for a postcard at zoom 1, and a selection
// helper that extends the selection rather than replacing it.
class DesignerObjectEditTest : public DesignerWindowTest
{
protected:
    // Answers the next modal dialog of type T: script changes it, then OK (or Cancel).
    template <class T>
    void answer(std::function<void(T &)> script, bool ok = true)
    {
        // The button is found by object name, so any dialog with btnOK and btnCancel works. An
        // empty script just presses the button.
        WhenModalShows([this, script, ok](QWidget *modal) {
            auto *dialog = qobject_cast<T *>(modal);
            ASSERT_NE(dialog, nullptr);
            if (script)
                script(*dialog);
            find<QPushButton>(ok ? QStringLiteral("btnOK") : QStringLiteral("btnCancel"), modal)->click();
        });
    }

    // A postcard at zoom 1 without a grid, on a paper of that size.
    TLayoutForm &openAtZoomOne(qint32 width, qint32 height)
    {
        TLayoutForm &form = openNewPostcard();
        // The expected rectangles in these tests are stated at zoom 1 on the given paper pixel
        // size.
        form.Document.ZoomRatio = 1;
        form.Document.PaperPixelWidth = width;
        form.Document.PaperPixelHeight = height;
        // The grid is switched off so placements are not snapped.
        form.ui.actGridNone->trigger();
        idle();
        return form;
    }

    template <class T>
    static T *Selected(TDesignerWindow &form, std::vector<std::unique_ptr<T>> &list, const DesignRectangle &rect)
    {
        // Prepending shifts every existing z-index by one, so each selected index is incremented
        // before 0 is appended, and the new object becomes primary as the last entry. A selection
        // of {0} becomes {1, 0} with primary 1.
        list.push_back(std::make_unique<T>());
        T *object = list.back().get();
        object->SetDesignRect(rect);
        object->SetRatio(1);
        form.Document.ZOrder.prepend(object);
        for (qint32 &z : form.Document.Selection)
            ++z;
        form.Document.Selection.append(0);
        form.Document.PrimaryIndex = qint32(form.Document.Selection.size() - 1);
        return object;
    }
};

TEST_F(DesignerObjectEditTest, ANewTextStartsFittedOntoThePaperAndOnTheGrid)
{
    struct Case
    {
        const char *name;
        qint32 width, height;
        bool horizontal;
        int grid; // tag of the grid action, with snapping
        DesignRectangle rect;
    } const cases[] = {
        {"horizontal, small paper", 200, 300, true, 0, {0, 40, 200, 160}},
        {"vertical, large paper", 600, 800, false, 0, {50, 50, 200, 300}},
        {"horizontal on the small grid", 600, 800, true, 1, {45, 45, 300, 210}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLayoutForm &form = openAtZoomOne(c.width, c.height);
        // actAdjustGrid turns snapping on only for the case on the small grid.
        form.ui.actAdjustGrid->setChecked(c.grid != 0);
        (c.grid ? form.ui.actGridSmall : form.ui.actGridNone)->trigger();
        // Set again after the grid action so every case places its text at zoom 1.
        form.Document.ZoomRatio = 1;
        answer<TWordEditDialog>([&c](TWordEditDialog &d) {
            d.SetLines({QStringLiteral("謹賀新年")});
            d.SetHorizontal(c.horizontal ? 1 : 0);
        });
        form.ui.actWord->trigger();
        ASSERT_EQ(form.Document.Words.size(), 1u);
        const TWordRect &text = *form.Document.Words.front();
        // Without a grid the rectangle follows paper and direction: a horizontal text on 200x300
        // spans the full width, 0 to 200, and 40 to 160 vertically. On the small grid it starts at
        // 45,45.
        EXPECT_EQ(text.GetDesignRect(), c.rect);
        EXPECT_EQ(text.horizontal(), c.horizontal);
        EXPECT_EQ(text.GetLine(0), QStringLiteral("謹賀新年"));
        EXPECT_EQ(form.Document.ZOrder.front(), &text);
        EXPECT_EQ(form.UndoList.Count(), 1);
        // The dialog's direction also becomes the default for the next new text.
        EXPECT_EQ(form.Document.DefaultText.horizontal(), c.horizontal);
        // Closed each case so the next case opens a fresh postcard.
        closeDesigner();
    }
}

TEST_F(DesignerObjectEditTest, ACancelledTextAddsNothing)
{
    TLayoutForm &form = openAtZoomOne(378, 559);
    const qsizetype placed = form.Document.ZOrder.size();
    const bool modified = form.Document.Modified;
    // An empty script with ok false cancels the dialog untouched.
    answer<TWordEditDialog>({}, false);
    form.ui.actWord->trigger();
    EXPECT_TRUE(form.Document.Words.empty());
    EXPECT_EQ(form.Document.ZOrder.size(), placed);
    EXPECT_EQ(form.UndoList.Count(), 0);
    // Modified keeps whatever value it had before the cancelled dialog.
    EXPECT_EQ(form.Document.Modified, modified);
}

TEST_F(DesignerObjectEditTest, EditingATextVerticalTurnsTheOtherSelectedTexts)
{
    TLayoutForm &form = openAtZoomOne(378, 559);
    form.Document.DefaultText.SetHorizontal(true);
    // Three selected texts: one already vertical, one horizontal, and the primary, added last.
    TWordRect *vertical = Selected(form, form.Document.Words, {200, 200, 240, 300});
    vertical->SetHorizontal(false);
    TWordRect *other = Selected(form, form.Document.Words, {10, 10, 110, 50});
    TWordRect *primary = Selected(form, form.Document.Words, {20, 30, 120, 70});
    SetTextLines(*other, {QStringLiteral("営業時間")});
    answer<TWordEditDialog>([](TWordEditDialog &d) {
        d.SetLines({QStringLiteral("本日は"), QStringLiteral("定休日")});
        d.SetHorizontal(0);
    });
    form.ui.actWordEdit->trigger();
    EXPECT_FALSE(primary->horizontal());
    EXPECT_EQ(TextLines(*primary), (QStringList{QStringLiteral("本日は"), QStringLiteral("定休日")}));
    // Turning vertical swaps width and height about the top-left corner: 20,30 to 120,70 (100x40)
    // becomes 20,30 to 60,130 (40x100).
    EXPECT_EQ(primary->GetDesignRect(), (DesignRectangle{20, 30, 60, 130}));
    EXPECT_FALSE(other->horizontal());
    EXPECT_EQ(other->GetDesignRect(), (DesignRectangle{10, 10, 50, 110}));
    // The other text keeps its own lines; only the direction reaches it.
    EXPECT_EQ(TextLines(*other), QStringList{QStringLiteral("営業時間")});
    // Already vertical: not turned again.
    EXPECT_EQ(vertical->GetDesignRect(), (DesignRectangle{200, 200, 240, 300}));
    EXPECT_FALSE(form.Document.DefaultText.horizontal());
    EXPECT_TRUE(form.Document.DefaultsChanged);
    ASSERT_EQ(form.UndoList.Count(), 1);

    // One undo step gives both turned texts back.
    form.actUndoExecute(0);
    EXPECT_TRUE(primary->horizontal());
    EXPECT_EQ(primary->GetDesignRect(), (DesignRectangle{20, 30, 120, 70}));
    EXPECT_TRUE(other->horizontal());
    EXPECT_EQ(other->GetDesignRect(), (DesignRectangle{10, 10, 110, 50}));
    EXPECT_EQ(vertical->GetDesignRect(), (DesignRectangle{200, 200, 240, 300}));
}

TEST_F(DesignerObjectEditTest, TextSettingsReachEachSelectedKindByItsPart)
{
    TLayoutForm &form = openAtZoomOne(378, 559);
    TDesignDocument &document = form.Document;
    auto *name = document.frames().FindAs<TMetaRect>(false, {TFrameRole::Name});
    const TFont nameFont = name->font();
    TFigureRect *figure = Selected(form, document.Figures, {200, 10, 260, 60});
    const quint8 figureLine = figure->lineWidth();
    TWordRect *other = Selected(form, document.Words, {10, 100, 110, 140});
    other->SetFontSizeIndex(3);
    other->SetLineSpacing(5);
    TWordRect *primary = Selected(form, document.Words, {20, 30, 120, 70});
    // The name frame joins the selection behind the primary text.
    document.Selection.prepend(document.ZIndexOf(name));
    document.PrimaryIndex = qint32(document.Selection.size() - 1);
    idle();

    // The preview is switched to a font with charset 0 and to vertical.
    answer<TWordSettingDialog>([](TWordSettingDialog &d) {
        TFont font = d.PreviewObject().font();
        font.Name = QStringLiteral("Latin Sans");
        font.Charset = 0;
        d.PreviewObject().SetFont(font);
        d.PreviewObject().SetHorizontal(false);
    });
    form.ui.actWordSet->trigger();

    EXPECT_EQ(primary->font().Name, QStringLiteral("Latin Sans"));
    EXPECT_EQ(primary->GetDesignRect().Left, 20);
    EXPECT_EQ(primary->GetDesignRect().Top, 30);
    EXPECT_EQ(name->font().Name, QStringLiteral("Latin Sans"));
    EXPECT_NE(name->font().Name, nameFont.Name);
    EXPECT_EQ(other->font().Name, QStringLiteral("Latin Sans"));
    EXPECT_FALSE(other->horizontal());
    // The other text turns vertical with its size swapped, 100x40 to 40x100, but keeps its size
    // index 3 and line spacing 5. The figure's line width is left alone.
    EXPECT_EQ(other->GetDesignRect(), (DesignRectangle{10, 100, 50, 200}));
    EXPECT_EQ(other->fontSizeIndex(), 3);
    EXPECT_EQ(other->lineSpacing(), 5);
    EXPECT_EQ(figure->lineWidth(), figureLine);
    // New texts must be able to write Japanese.
    EXPECT_EQ(document.DefaultText.font().Name, QStringLiteral("ＭＳ Ｐゴシック"));
    // The default text keeps its Japanese font and charset despite the charset-0 choice, yet takes
    // the vertical direction.
    EXPECT_EQ(document.DefaultText.font().Charset, SHIFTJIS_CHARSET);
    EXPECT_FALSE(document.DefaultText.horizontal());
    EXPECT_TRUE(document.DefaultsChanged);
    ASSERT_EQ(form.UndoList.Count(), 1);

    // The one undo step gives the name frame its font back and turns the other text horizontal
    // again.
    form.actUndoExecute(0);
    EXPECT_EQ(name->font().Name, nameFont.Name);
    EXPECT_TRUE(other->horizontal());
    EXPECT_EQ(other->GetDesignRect(), (DesignRectangle{10, 100, 110, 140}));
}

TEST_F(DesignerObjectEditTest, FigureSettingsReachTheOtherFiguresButNeverTheSectorDirection)
{
    TLayoutForm &form = openAtZoomOne(378, 559);
    // The default and the other figure get sector directions different from the dialog's 1, so any
    // copy of it would show.
    form.Document.DefaultFigure.SetSectorDirection(2);
    TFigureRect *other = Selected(form, form.Document.Figures, {10, 10, 110, 50});
    other->SetSectorDirection(3);
    TFigureRect *primary = Selected(form, form.Document.Figures, {20, 30, 120, 70});
    answer<TFigureSettingDialog>([](TFigureSettingDialog &d) {
        d.PreviewObject().SetColor1(0x123456);
        d.PreviewObject().SetLineWidth(9);
        d.PreviewObject().SetSectorDirection(1);
    });
    form.ui.actFigureSet->trigger();
    EXPECT_EQ(primary->color1(), 0x123456);
    EXPECT_EQ(other->color1(), 0x123456);
    EXPECT_EQ(other->lineWidth(), 9);
    // Colour and line width spread to the other figure, while its sector direction 3 and its
    // rectangle stay.
    EXPECT_EQ(other->sectorDirection(), 3);
    EXPECT_EQ(other->GetDesignRect(), (DesignRectangle{10, 10, 110, 50}));
    EXPECT_EQ(form.Document.DefaultFigure.color1(), 0x123456);
    // The default template takes the colour but keeps direction 2.
    EXPECT_EQ(form.Document.DefaultFigure.sectorDirection(), 2);
    EXPECT_EQ(primary->GetDesignRect().Left, 20);
    EXPECT_EQ(form.UndoList.Count(), 1);

    // A new figure takes the template.
    answer<TFigureSettingDialog>({});
    form.ui.actFigure->trigger();
    ASSERT_EQ(form.Document.Figures.size(), 3u);
    EXPECT_EQ(form.Document.Figures.back()->color1(), 0x123456);
    EXPECT_EQ(form.Document.Figures.back()->GetDesignRect(), (DesignRectangle{50, 50, 300, 300}));
}

TEST_F(DesignerObjectEditTest, TheFontReachesAllTextFramesOrOnlyTheSelectedOnes)
{
    // Runs with the all box on and off, each in a fresh designer.
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all);
        TLayoutForm &form = openAtZoomOne(378, 559);
        TDesignDocument &document = form.Document;
        TWordRect *text = Selected(form, document.Words, {10, 10, 110, 50});
        auto *name = document.frames().FindAs<TMetaRect>(false, {TFrameRole::Name});
        document.Selection = {document.ZIndexOf(name)};
        document.PrimaryIndex = 0;
        // A sender addition frame that is not in the drawing order. It changes only when all is
        // checked, so all reaches frames outside the layout too.
        auto *hiddenSender = document.frames().FindAs<TMetaRect>(false, {TFrameRole::Addition, true, 0});
        ASSERT_LT(document.ZIndexOf(hiddenSender), 0);
        idle();
        answer<TLayoutFontDialog>([all, this](TLayoutFontDialog &d) {
            TFont font = d.GetFont();
            font.Name = QStringLiteral("ＭＳ ゴシック");
            d.SetFont(font);
            find<QCheckBox>(QStringLiteral("ckbAll"), &d)->setChecked(all);
        });
        form.ui.actFont->trigger();
        EXPECT_EQ(name->font().Name, QStringLiteral("ＭＳ ゴシック"));
        // The text is not selected, so its font changes only with all.
        EXPECT_EQ(text->font().Name == QStringLiteral("ＭＳ ゴシック"), all);
        EXPECT_EQ(hiddenSender->font().Name == QStringLiteral("ＭＳ ゴシック"), all);
        // One undo step in both cases.
        EXPECT_EQ(form.UndoList.Count(), 1);
        closeDesigner();
    }
}

TEST_F(DesignerObjectEditTest, QRCodeSettingsGiveOtherCodesTheirLookOnly)
{
    TLayoutForm &form = openAtZoomOne(378, 559);
    TQRCodeRect *other = Selected(form, form.Document.QRCodes, {10, 10, 60, 60});
    other->SetText(QStringLiteral("https://example.jp/menu"));
    TQRCodeRect *primary = Selected(form, form.Document.QRCodes, {100, 120, 150, 170});
    primary->SetText(QStringLiteral("03-1234-5678"));
    answer<TQRCodeSettingDialog>([this](TQRCodeSettingDialog &d) {
        find<TUpDownEdit>(QStringLiteral("udSize"), &d)->setValue(5);
        // Red 255,0,0 picked on the panel appears in ForeColor as 0x0000ff, with red in the low
        // byte.
        find<TPaintPanel>(QStringLiteral("pnlColor"), &d)->SetColor(QColor(255, 0, 0));
        d.PreviewObject().SetBackColor(0x00ffff);
    });
    form.ui.actQRCodeSet->trigger();
    // The primary code keeps its position.
    EXPECT_EQ(primary->GetDesignRect().Left, 100);
    EXPECT_EQ(primary->GetDesignRect().Top, 120);
    // Size and colours reach both codes; the other code keeps its text and position.
    for (const TQRCodeRect *code : {primary, other}) {
        EXPECT_EQ(code->CellSize, 5);
        EXPECT_EQ(code->ForeColor, 0x0000ff);
        EXPECT_EQ(code->BackColor, 0x00ffff);
    }
    EXPECT_EQ(other->Text, QStringLiteral("https://example.jp/menu"));
    EXPECT_EQ(other->GetDesignRect().Left, 10);
    EXPECT_EQ(other->GetDesignRect().Top, 10);
    EXPECT_EQ(form.UndoList.Count(), 1);
}

// An add records no selection before it: undoing it leaves nothing selected, whatever was selected.
TEST_F(DesignerObjectEditTest, UndoingAnAddLeavesNothingSelected)
{
    // Each case adds one object while two figures are selected. Undo removes only the added
    // object, so placed + 2 remain, and clears the selection instead of restoring the two figures.
    struct Case
    {
        const char *name;
        // A pointer to member, so the action is taken from the form that is opened inside the
        // loop.
        QAction *TDesignerWindowUi::*action;
        std::function<void()> answerDialog;
    } const cases[] = {
        {"text", &TDesignerWindowUi::actWord,
         [this] { answer<TWordEditDialog>([](TWordEditDialog &d) { d.SetLines({QStringLiteral("謹賀新年")}); }); }},
        {"figure", &TDesignerWindowUi::actFigure, [this] { answer<TFigureSettingDialog>({}); }},
        {"QR code", &TDesignerWindowUi::actQRCode,
         [this] {
             answer<TQRCodeSettingDialog>([this](TQRCodeSettingDialog &d) {
                 find<QPlainTextEdit>(QStringLiteral("memText"), &d)->setPlainText(QStringLiteral("03-1234-5678"));
             });
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLayoutForm &form = openAtZoomOne(378, 559);
        const qsizetype placed = form.Document.ZOrder.size();
        Selected(form, form.Document.Figures, {0, 0, 10, 10});
        Selected(form, form.Document.Figures, {20, 20, 30, 30});
        c.answerDialog();
        (form.ui.*c.action)->trigger();
        ASSERT_EQ(form.Document.ZOrder.size(), placed + 3);
        ASSERT_EQ(form.UndoList.Count(), 1);
        form.actUndoExecute(0);
        EXPECT_EQ(form.Document.ZOrder.size(), placed + 2);
        EXPECT_TRUE(form.Document.Selection.isEmpty());
        EXPECT_EQ(form.Document.PrimaryIndex, -1);
        closeDesigner();
    }
}

TEST_F(DesignerObjectEditTest, ANewQRCodeIsListedLastAndKeptOnThePaper)
{
    struct Case
    {
        const char *name;
        qint32 width, height;
        qint32 left, top;
    } const cases[] = {{"fits at (50, 50)", 378, 559, 50, 50}, {"would reach beyond the paper", 90, 90, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLayoutForm &form = openAtZoomOne(c.width, c.height);
        Selected(form, form.Document.Figures, {0, 0, 10, 10});
        answer<TQRCodeSettingDialog>([this](TQRCodeSettingDialog &d) {
            find<QPlainTextEdit>(QStringLiteral("memText"), &d)->setPlainText(QStringLiteral("ご予約は 03-1234-5678"));
            find<TUpDownEdit>(QStringLiteral("udSize"), &d)->setValue(2);
        });
        form.ui.actQRCode->trigger();
        ASSERT_EQ(form.Document.QRCodes.size(), 1u);
        const TQRCodeRect &code = *form.Document.QRCodes.front();
        EXPECT_FALSE(code.Text.isEmpty());
        EXPECT_GT(code.GetDesignRect().width(), 40);
        EXPECT_EQ(code.GetDesignRect().Left, c.left);
        EXPECT_EQ(code.GetDesignRect().Top, c.top);
        EXPECT_EQ(form.Document.ZOrder.front(), &code);
        // The new code alone is selected, at index 0.
        EXPECT_EQ(form.Document.Selection, QList<qint32>{0});
        // After the figure in the frame list.
        const int last = form.ui.cbxViewRect->count() - 1;
        // Listed by kind with a count starting at 1.
        EXPECT_EQ(form.ui.cbxViewRect->itemText(last), QStringLiteral("QRコード1"));
        EXPECT_EQ(form.ui.cbxViewRect->currentIndex(), last);
        EXPECT_EQ(form.UndoList.Count(), 1);
        closeDesigner();
    }
}

TEST_F(DesignerObjectEditTest, TheBarcodeActionRecordsOnlyAChange)
{
    TLayoutForm &form = openAtZoomOne(378, 559);
    TDesignDocument &document = form.Document;
    auto *barcode = document.frames().FindAs<TBarcodeRect>(false, {TFrameRole::Barcode});
    // The fit fields are set so the barcode choice depends on the scripts alone.
    document.BarcodeDoesNotFit = false;
    document.BarcodeFitSize = 3;
    if (barcode->visible()) { // start from a hidden barcode
        answer<TAdditionInfoDialog>([](TAdditionInfoDialog &d) { d.SetBarcode(false); });
        form.ui.actBarcodeSet->trigger();
        // Cleared so the hiding done as setup leaves no undo step behind.
        form.UndoList.Clear();
    }
    ASSERT_FALSE(barcode->visible());
    document.Modified = false;
    idle();
    // Accepting with the barcode still hidden records no undo step and leaves Modified false.
    answer<TAdditionInfoDialog>({});
    form.ui.actBarcodeSet->trigger();
    EXPECT_EQ(form.UndoList.Count(), 0);
    EXPECT_FALSE(document.Modified);

    // Shown: on top, the only selected object and the primary one.
    answer<TAdditionInfoDialog>([](TAdditionInfoDialog &d) { d.SetBarcode(true); });
    form.ui.actBarcodeSet->trigger();
    EXPECT_TRUE(barcode->visible());
    EXPECT_EQ(document.ZOrder.front(), barcode);
    EXPECT_EQ(document.Selection, QList<qint32>{0});
    EXPECT_EQ(document.PrimaryIndex, 0);
    EXPECT_EQ(form.UndoList.Count(), 1);
    EXPECT_TRUE(document.Modified);

    // Hidden while primary: out of the drawing order and the selection, no primary.
    idle();
    answer<TAdditionInfoDialog>([](TAdditionInfoDialog &d) { d.SetBarcode(false); });
    form.ui.actBarcodeSet->trigger();
    EXPECT_FALSE(barcode->visible());
    EXPECT_LT(document.ZIndexOf(barcode), 0);
    EXPECT_TRUE(document.Selection.isEmpty());
    EXPECT_EQ(document.PrimaryIndex, -1);

    // Undoing the hide brings the barcode back to the front of the drawing order.
    form.actUndoExecute(0);
    EXPECT_TRUE(barcode->visible());
    EXPECT_EQ(document.ZOrder.front(), barcode);
}

class DesignerAdditionTest : public DesignerObjectEditTest
{
protected:
    // Opens the label designer (card false) or the card designer through the start menu and
    // new-paper answers, then lets it settle.
    TLabelForm &openNewLabel(bool card)
    {
        answerStartMenu(0, [this] { answerNewPaper(true); });
        TLabelForm &form = showLabel(card);
        EXPECT_TRUE(form.Document.DocumentOpen);
        idle();
        return form;
    }
};

TEST_F(DesignerAdditionTest, AFixedTextLineIsShownAndChangedByItsTextAlone)
{
    TLabelForm &form = openNewLabel(false);
    TDesignDocument &document = form.Document;
    // The first non-sender addition line in whichever frame set is current.
    auto *line = document.frames().FindAs<TAdditionRect>(document.SplitLayout, {TFrameRole::Addition, false, 0});
    ASSERT_NE(line, nullptr);
    document.Modified = false;
    const QString thanks = QStringLiteral("いつもご利用ありがとうございます");
    answer<TAdditionInfoDialog>([&thanks](TAdditionInfoDialog &d) {
        // Item 0 is checked and set to kind 0 with the thank-you text.
        d.SetItemChecked(0, true);
        d.SetItemKind(0, 0);
        d.SetItemText(0, thanks);
    });
    form.ui.actAdditionSet->trigger();
    EXPECT_TRUE(line->visible());
    EXPECT_EQ(line->itemKind(), 0);
    EXPECT_EQ(line->value(), thanks);
    EXPECT_EQ(document.ZOrder.front(), line);
    EXPECT_EQ(form.UndoList.Count(), 1);
    EXPECT_TRUE(document.Modified);

    // The same answer again changes nothing and records nothing.
    document.Modified = false;
    // An empty answer applies the same state again: no new undo step and Modified stays false.
    answer<TAdditionInfoDialog>({});
    form.ui.actAdditionSet->trigger();
    EXPECT_EQ(form.UndoList.Count(), 1);
    EXPECT_FALSE(document.Modified);

    // The text alone is a change.
    answer<TAdditionInfoDialog>([](TAdditionInfoDialog &d) { d.SetItemText(0, QStringLiteral("本日定休日")); });
    form.ui.actAdditionSet->trigger();
    EXPECT_EQ(line->value(), QStringLiteral("本日定休日"));
    // The text change is the second undo step, and undoing it brings back the thank-you text.
    EXPECT_EQ(form.UndoList.Count(), 2);

    form.actUndoExecute(0);
    EXPECT_EQ(line->value(), thanks);
}

TEST_F(DesignerAdditionTest, TheBarcodeIsOfferedOnLabelSheetsOnly)
{
    for (const bool card : {false, true}) {
        SCOPED_TRACE(card ? "card" : "label");
        TLabelForm &form = openNewLabel(card);
        form.Document.BarcodeDoesNotFit = false;
        bool offered = false;
        // The dialog is cancelled, so only the barcode box's enabled state is read and no undo
        // step is left.
        answer<TAdditionInfoDialog>(
            [this, &offered](TAdditionInfoDialog &d) {
                offered = find<QCheckBox>(QStringLiteral("ckbBarcode"), &d)->isEnabled();
            },
            false);
        form.ui.actAdditionSet->trigger();
        // Offered on the label sheet and not on the card.
        EXPECT_EQ(offered, !card);
        EXPECT_EQ(form.UndoList.Count(), 0);
        closeDesigner();
    }
}

} // namespace
