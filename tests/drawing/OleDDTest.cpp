// The paper panel's drop target, driven with synthetic drag events: local files and text are
// accepted, anything else is refused, the events get what was dropped, and Revoke ends it all.
#include "drawing/OleDD.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Holds what the target's callbacks receive: how many drops of each kind, the last names or text,
// and the key state and point of the last call; keyState starts at -1 so an unset state shows.
struct Dropped
{
    int files = 0, texts = 0;
    QStringList names;
    QString text;
    qint32 keyState = -1;
    QPoint pt;
};

// Enters, moves and drops Data at (5, 7) of the panel; true when the panel accepted the drag.
bool DragAndDrop(QWidget &panel, const QMimeData &data, Qt::MouseButtons buttons = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QDragEnterEvent enter(QPoint(5, 7), Qt::CopyAction | Qt::MoveAction, &data, buttons, modifiers);
    QCoreApplication::sendEvent(&panel, &enter);
    // A drag counts as accepted only when the enter event is accepted with the copy action chosen,
    // whatever actions the source offered.
    const bool accepted = enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
    QDragMoveEvent move(QPoint(5, 7), Qt::CopyAction | Qt::MoveAction, &data, buttons, modifiers);
    QCoreApplication::sendEvent(&panel, &move);
    // The move and the drop must agree with the enter, so a target that accepts on enter and
    // refuses later fails here.
    EXPECT_EQ(move.isAccepted() && move.dropAction() == Qt::CopyAction, accepted);
    QDropEvent drop(QPointF(5, 7), Qt::CopyAction | Qt::MoveAction, &data, buttons, modifiers);
    QCoreApplication::sendEvent(&panel, &drop);
    EXPECT_EQ(drop.isAccepted(), accepted);
    return accepted;
}

TFileDD *Target(QWidget &panel, Dropped &dropped)
{
    // The callbacks capture dropped by reference, so it must outlive any drop delivered to this
    // target; each test keeps the panel, the record and the target in one scope.
    auto *target = new TFileDD(&panel);
    target->OnDropFiles = [&dropped](const QStringList &files, qint32 keyState, QPoint pt, qint32 &effect) {
        ++dropped.files;
        dropped.names = files;
        dropped.keyState = keyState;
        dropped.pt = pt;
        // File drops arrive with the copy effect already set.
        EXPECT_EQ(effect, DROPEFFECT_COPY);
    };
    target->OnDropText = [&dropped](const QString &text, qint32 keyState, QPoint pt, qint32 &) {
        ++dropped.texts;
        dropped.text = text;
        dropped.keyState = keyState;
        dropped.pt = pt;
    };
    return target;
}

// Moving the panel makes local and global coordinates differ, so the point check shows the
// callback gets screen coordinates. The web address is left out, and the three local paths arrive
// in one call in their original order.
TEST(FileDrop, ThreeFilesArriveOnceInTheSourcesOrder)
{
    QWidget panel;
    panel.move(100, 50);
    Dropped dropped;
    Target(panel, dropped);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/写真 1.jpg")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/b.bmp")), QUrl(QStringLiteral("https://example.org/c.jpg")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/a.jpeg"))});
    EXPECT_TRUE(DragAndDrop(panel, data, Qt::LeftButton, Qt::ControlModifier));
    EXPECT_EQ(dropped.files, 1);
    EXPECT_EQ(dropped.texts, 0);
    EXPECT_EQ(dropped.names, (QStringList{QStringLiteral("/tmp/写真 1.jpg"), QStringLiteral("/tmp/b.bmp"),
                                          QStringLiteral("/tmp/a.jpeg")}));
    // Both the button and the modifier are folded into the key state.
    EXPECT_EQ(dropped.keyState, MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(dropped.pt, panel.mapToGlobal(QPoint(5, 7)));
}

// Leading and trailing blanks and control characters are cut while inner spaces stay; a trailing
// DEL survives, so the cut set stops short of it. Links with no local file go to the text
// callback, and a drag offering only image data is refused.
TEST(FileDrop, TextIsTrimmedAndOtherDragsAreRefused)
{
    struct Case
    {
        const char *name;
        QList<QUrl> urls;
        QString text;
        QByteArray other;
        bool accepted;
        int texts;
        QString expected;
    };
    const Case cases[] = {
        {"blanks and controls", {}, QStringLiteral("  abc\t\r\n"), {}, true, 1, QStringLiteral("abc")},
        {"inner blanks kept", {}, QStringLiteral("\x01 山田 太郎\x7f "), {}, true, 1, QStringLiteral("山田 太郎\x7f")},
        {"web link with text",
         {QUrl(QStringLiteral("https://example.org/"))},
         QStringLiteral("https://example.org/"),
         {},
         true,
         1,
         QStringLiteral("https://example.org/")},
        {"neither", {}, {}, QByteArray("\x89PNG"), false, 0, {}},
        // Qt offers a link's address as its text.
        {"web link alone",
         {QUrl(QStringLiteral("https://example.org/"))},
         {},
         {},
         true,
         1,
         QStringLiteral("https://example.org/")},
    };
    for (const Case &c : cases) {
        QWidget panel;
        Dropped dropped;
        Target(panel, dropped);
        QMimeData data;
        // A format is set only when a case has it, so the case named neither offers image data
        // alone; the text is tested with isNull, so any text a case gives, even an empty one, is
        // offered.
        if (!c.urls.isEmpty())
            data.setUrls(c.urls);
        if (!c.text.isNull())
            data.setText(c.text);
        if (!c.other.isEmpty())
            data.setData(QStringLiteral("image/png"), c.other);
        EXPECT_EQ(DragAndDrop(panel, data, Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier), c.accepted) << c.name;
        EXPECT_EQ(dropped.texts, c.texts) << c.name;
        EXPECT_EQ(dropped.files, 0) << c.name;
        if (c.texts) {
            EXPECT_EQ(dropped.text, c.expected) << c.name;
            EXPECT_EQ(dropped.keyState, MK_LBUTTON | MK_SHIFT | MK_ALT) << c.name;
        }
    }
}

// A leave after an accepted enter forgets the drag, so a drop with no new enter delivers nothing.
// Revoke switches off the panel's drops, refuses later drags and schedules the target's deletion,
// which the deferred-delete pass carries out.
TEST(FileDrop, LeaveForgetsTheDragAndRevokeEndsTheTarget)
{
    QWidget panel;
    Dropped dropped;
    TFileDD *target = Target(panel, dropped);
    EXPECT_TRUE(panel.acceptDrops());
    QMimeData data;
    data.setText(QStringLiteral("abc"));
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&panel, &enter);
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(&panel, &leave);
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&panel, &drop);
    EXPECT_EQ(dropped.texts, 0); // a drop without an accepted drag brings nothing

    const QPointer<TFileDD> watched(target);
    target->Revoke();
    EXPECT_FALSE(panel.acceptDrops());
    // DragAndDrop still checks that the move and the drop agree with the refused enter.
    DragAndDrop(panel, data);
    EXPECT_EQ(dropped.texts, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

} // namespace
