#include "DesignerWindowFixture.h"

#include <QAction>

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

} // namespace
