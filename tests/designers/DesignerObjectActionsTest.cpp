#include "DesignerWindowFixture.h"
#include "drawing/model/BarRect.h"
#include "objectdialogs/AddInfo.h"
#include "objectdialogs/FgrSet.h"
#include "objectdialogs/LytFont.h"
#include "objectdialogs/WordEdit.h"

#include <QAction>
#include <QCheckBox>

namespace {

class DesignerObjectActionsTest : public DesignerWindowTest
{
protected:
    // Puts the object on top of the drawing order as the only selected, primary object.
    template <class T>
    static T *PlaceSelected(TDesignerWindow &form, std::vector<std::unique_ptr<T>> &list)
    {
        list.push_back(std::make_unique<T>());
        T *object = list.back().get();
        object->SetDesignRect({10, 10, 60, 60});
        form.Document.ZOrder.prepend(object);
        form.Document.Selection = {0};
        form.Document.PrimaryIndex = 0;
        return object;
    }

    // The visible items of the context menu after it popped up, in menu order, and pmiViewSet's action.
    static QString VisibleItems(TDesignerWindow &form)
    {
        form.PopupMenuPopup();
        QStringList names;
        for (QAction *item :
             {form.ui.pmiViewSet, form.ui.pmiIllust, form.ui.pmiIllustDef, form.ui.pmiFont, form.ui.pmiDetail,
              form.ui.pmiDataForm, form.ui.pmiBorder1, form.ui.pmiEditData, form.ui.pmiSenderEdit, form.ui.pmiSender,
              form.ui.pmiBarcode, form.ui.pmiAddition, form.ui.pmiBorder2})
            if (item->isVisible())
                names << item->objectName().mid(3);
        return names.join(u' ');
    }
};

TEST_F(DesignerObjectActionsTest, ContextMenuItemsByPrimaryKind)
{
    TLayoutForm &form = openNewPostcard();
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
        {"text", [&] { PlaceSelected(form, form.Document.Words); }, QStringLiteral("ViewSet"), form.ui.actWordSet},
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
            EXPECT_EQ(form.ui.pmiViewSet->text(), c.viewSet->text());
            // The item runs the kind's settings action.
            int runs = 0;
            const QMetaObject::Connection counted =
                QObject::connect(c.viewSet, &QAction::triggered, [&runs] { ++runs; });
            c.viewSet->setEnabled(true);
            form.ui.pmiViewSet->setEnabled(true);
            if (c.viewSet == form.ui.actIllustSet) // its handler opens the illustration's dialog
                WhenModalShows([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
            form.ui.pmiViewSet->trigger();
            QObject::disconnect(counted);
            EXPECT_EQ(runs, 1);
        }
    }
}

TEST_F(DesignerObjectActionsTest, TheLabelDesignersSenderItemFollowsItsSource)
{
    answerStartMenu(0, [this] { answerNewPaper(true); });
    TLabelForm &form = showLabel(false);
    ASSERT_TRUE(form.Document.DocumentOpen);
    for (const quint8 source : {1, 2}) {
        form.Document.DataSource = source;
        // With the sender action enabled, the source alone decides.
        form.ui.actSenderEdit->setEnabled(true);
        EXPECT_EQ(VisibleItems(form), QStringLiteral("Font Detail DataForm Border1 SenderEdit Addition Border2"));
        EXPECT_EQ(form.ui.pmiSenderEdit->isEnabled(), source == 2);
    }
}

class DesignerObjectEditTest : public DesignerWindowTest
{
protected:
    // Answers the next modal dialog of type T: script changes it, then OK (or Cancel).
    template <class T>
    void answer(std::function<void(T &)> script, bool ok = true)
    {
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
        form.Document.ZoomRatio = 1;
        form.Document.PaperPixelWidth = width;
        form.Document.PaperPixelHeight = height;
        form.ui.actGridNone->trigger();
        idle();
        return form;
    }

    template <class T>
    static T *Selected(TDesignerWindow &form, std::vector<std::unique_ptr<T>> &list, const DesignRectangle &rect)
    {
        list.push_back(std::make_unique<T>());
        T *object = list.back().get();
        object->SetDesignRect(rect);
        object->SetRatio(1);
        form.Document.ZOrder.prepend(object);
        for (qint32 &z : form.Document.Selection)
            ++z;
        form.Document.Selection.append(0);
        form.Document.PrimaryIndex = 0;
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
        form.ui.actAdjustGrid->setChecked(c.grid != 0);
        (c.grid ? form.ui.actGridSmall : form.ui.actGridNone)->trigger();
        form.Document.ZoomRatio = 1;
        answer<TWordEditDialog>([&c](TWordEditDialog &d) {
            d.SetLines({QStringLiteral("謹賀新年")});
            d.SetHorizontal(c.horizontal ? 1 : 0);
        });
        form.ui.actWord->trigger();
        ASSERT_EQ(form.Document.Words.size(), 1u);
        const TWordRect &text = *form.Document.Words.front();
        EXPECT_EQ(text.GetDesignRect(), c.rect);
        EXPECT_EQ(text.horizontal(), c.horizontal);
        EXPECT_EQ(text.GetLine(0), QStringLiteral("謹賀新年"));
        EXPECT_EQ(form.Document.ZOrder.front(), &text);
        EXPECT_EQ(form.UndoList.Count(), 1);
        EXPECT_EQ(form.Document.DefaultText.horizontal(), c.horizontal);
        closeDesigner();
    }
}

TEST_F(DesignerObjectEditTest, ACancelledTextAddsNothing)
{
    TLayoutForm &form = openAtZoomOne(378, 559);
    const qsizetype placed = form.Document.ZOrder.size();
    answer<TWordEditDialog>({}, false);
    form.ui.actWord->trigger();
    EXPECT_TRUE(form.Document.Words.empty());
    EXPECT_EQ(form.Document.ZOrder.size(), placed);
    EXPECT_EQ(form.UndoList.Count(), 0);
    EXPECT_FALSE(form.Document.Modified);
}

TEST_F(DesignerObjectEditTest, EditingATextVerticalTurnsTheOtherSelectedTexts)
{
    TLayoutForm &form = openAtZoomOne(378, 559);
    form.Document.DefaultText.SetHorizontal(true);
    TWordRect *other = Selected(form, form.Document.Words, {10, 10, 110, 50});
    TWordRect *primary = Selected(form, form.Document.Words, {20, 30, 120, 70});
    answer<TWordEditDialog>([](TWordEditDialog &d) { d.SetHorizontal(0); });
    form.ui.actWordEdit->trigger();
    EXPECT_FALSE(primary->horizontal());
    EXPECT_EQ(primary->GetDesignRect(), (DesignRectangle{20, 30, 60, 130}));
    EXPECT_FALSE(other->horizontal());
    EXPECT_EQ(other->GetDesignRect(), (DesignRectangle{10, 10, 50, 110}));
    EXPECT_FALSE(form.Document.DefaultText.horizontal());
    EXPECT_TRUE(form.Document.DefaultsChanged);
    EXPECT_EQ(form.UndoList.Count(), 1);
}

TEST_F(DesignerObjectEditTest, FigureSettingsReachTheOtherFiguresButNeverTheSectorDirection)
{
    TLayoutForm &form = openAtZoomOne(378, 559);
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
    EXPECT_EQ(other->sectorDirection(), 3);
    EXPECT_EQ(other->GetDesignRect(), (DesignRectangle{10, 10, 110, 50}));
    EXPECT_EQ(form.Document.DefaultFigure.color1(), 0x123456);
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
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all);
        TLayoutForm &form = openAtZoomOne(378, 559);
        TDesignDocument &document = form.Document;
        TWordRect *text = Selected(form, document.Words, {10, 10, 110, 50});
        auto *name = document.frames().FindAs<TMetaRect>(false, {TFrameRole::Name});
        document.Selection = {document.ZIndexOf(name)};
        document.PrimaryIndex = 0;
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
        EXPECT_EQ(text->font().Name == QStringLiteral("ＭＳ ゴシック"), all);
        EXPECT_EQ(hiddenSender->font().Name == QStringLiteral("ＭＳ ゴシック"), all);
        EXPECT_EQ(form.UndoList.Count(), 1);
        closeDesigner();
    }
}

TEST_F(DesignerObjectEditTest, TheBarcodeActionRecordsOnlyAChange)
{
    TLayoutForm &form = openAtZoomOne(378, 559);
    TDesignDocument &document = form.Document;
    auto *barcode = document.frames().FindAs<TBarcodeRect>(false, {TFrameRole::Barcode});
    document.BarcodeDoesNotFit = false;
    document.BarcodeFitSize = 3;
    document.Modified = false;
    const bool shownBefore = barcode->visible();
    idle();
    answer<TAdditionInfoDialog>({});
    form.ui.actBarcodeSet->trigger();
    EXPECT_EQ(form.UndoList.Count(), 0);
    EXPECT_FALSE(document.Modified);

    answer<TAdditionInfoDialog>([shownBefore](TAdditionInfoDialog &d) { d.SetBarcode(!shownBefore); });
    form.ui.actBarcodeSet->trigger();
    EXPECT_EQ(barcode->visible(), !shownBefore);
    EXPECT_EQ(document.ZIndexOf(barcode) >= 0, !shownBefore);
    EXPECT_EQ(form.UndoList.Count(), 1);
    EXPECT_TRUE(document.Modified);
}

} // namespace
