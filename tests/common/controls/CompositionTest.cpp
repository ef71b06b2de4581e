// Committing what the input method is still composing, before a handler reads the controls.
#include "common/controls/Composition.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

void Compose(QWidget *control, const QString &preedit)
{
    QInputMethodEvent event(preedit, {});
    QApplication::sendEvent(control, &event);
}

TEST(Composition, TheFocusedControlsCompositionBecomesItsText)
{
    WatchCompositions();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit;
    auto *combo = new QComboBox;
    combo->setEditable(true);
    layout->addWidget(edit);
    layout->addWidget(combo);

    edit->setText(QStringLiteral("03-"));
    edit->setFocus();
    Compose(edit, QStringLiteral("1234"));
    EXPECT_EQ(edit->text(), QStringLiteral("03-")); // composed text is not text yet
    CommitComposition(&window);
    EXPECT_EQ(edit->text(), QStringLiteral("03-1234"));
    // Nothing is left to commit a second time.
    CommitComposition(&window);
    EXPECT_EQ(edit->text(), QStringLiteral("03-1234"));

    combo->setFocus();
    Compose(combo, QStringLiteral("窓際"));
    CommitComposition(&window);
    EXPECT_EQ(combo->currentText(), QStringLiteral("窓際"));

    // A composition that was ended (committed or cancelled) leaves the text alone.
    edit->setFocus();
    Compose(edit, QStringLiteral("56"));
    Compose(edit, QString());
    CommitComposition(&window);
    EXPECT_EQ(edit->text(), QStringLiteral("03-1234"));
    // Only the focused control's composition counts; no window, nothing to do.
    Compose(edit, QStringLiteral("78"));
    combo->setFocus();
    CommitComposition(&window);
    EXPECT_EQ(edit->text(), QStringLiteral("03-1234"));
    CommitComposition(nullptr);
}

} // namespace
