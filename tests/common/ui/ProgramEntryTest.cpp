// What every window gets at program start, whatever the machine's locale.
#include "common/ui/ProgramEntry.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

#include <gtest/gtest.h>

#include <memory>

namespace {

bool AllLatin1(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

TEST(ProgramWindows, QtsOwnTextsAreJapaneseOnAnEnglishMachine)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    PrepareProgramWindows();
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    // The edit menu every edit offers on a right click.
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    int actions = 0;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        ++actions;
        EXPECT_FALSE(AllLatin1(action->text())) << qPrintable(action->text());
    }
    EXPECT_GT(actions, 3);
}

TEST(ProgramWindows, PasswordEditsShowStars)
{
    PrepareProgramWindows();
    QLineEdit edit;
    edit.setEchoMode(QLineEdit::Password);
    EXPECT_EQ(edit.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &edit), int(u'*'));
}

// The focus often reaches a button by a program's Enter, which the platform's style does not draw
// as a keyboard move; the frame shows all the same.
TEST(ProgramWindows, AFocusedButtonShowsAFrame)
{
    PrepareProgramWindows();
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("照会"), &window);
    auto *other = new QPushButton(QStringLiteral("閉じる"), &window);
    button->setGeometry(10, 10, 80, 26);
    other->setGeometry(10, 50, 80, 26);
    window.resize(120, 90);
    window.show();
    QApplication::setActiveWindow(&window);
    other->setFocus();
    const QImage plain = button->grab().toImage();
    button->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = button->grab().toImage();
    int changed = 0;
    for (int x = 0; x < plain.width(); ++x)
        changed += plain.pixel(x, 4) != focused.pixel(x, 4) ? 1 : 0;
    EXPECT_GT(changed, plain.width() / 4); // a line along the top, dotted
}

} // namespace
