// Creation, start-up and settings of the designer windows.
#include "DesignerWindowFixture.h"

#include "common/ui/AppSub.h"

#include <QScreen>

namespace {

TEST_F(DesignerWindowTest, AFirstStartOffersNewAndMakesANewPostcard)
{
    TLayoutForm &form = openNewPostcard();
    EXPECT_TRUE(menuSeen.shown);
    EXPECT_EQ(menuSeen.choice, 0);
    EXPECT_FALSE(menuSeen.lastEnabled);

    EXPECT_EQ(form.windowTitle(), QStringLiteral("宛名印刷 - 新規"));
    EXPECT_TRUE(form.Document.Modified);
    EXPECT_TRUE(form.Document.FilePath.isEmpty());
    EXPECT_EQ(form.Document.PaperIndex, 0);
    // A postcard with more than four frames prints the recipient and the sender.
    EXPECT_EQ(form.Document.PrintTarget, 0);
    EXPECT_TRUE(form.ui.actSender->isChecked());

    // No section yet: 690 × 680 centred in the work area, or 690 × 550 when that does not fit (the
    // caption's height is not known before the window is first shown).
    const QRect work = form.screen()->availableGeometry();
    const QSize size(ScaleDpi(690),
                     ScaleDpi(ScaleDpi(680) < work.height() && ScaleDpi(690) < work.width() ? 680 : 550));
    EXPECT_EQ(form.size(), size);
    EXPECT_EQ(form.pos(),
              work.topLeft() + QPoint((work.width() - size.width()) / 2, (work.height() - size.height()) / 2));
}

} // namespace
