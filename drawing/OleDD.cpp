/*
 * Makes one widget a drop target for local files and text by filtering its drag events and turning
 * them into DragEnter, DragOver, DragLeave and Drop calls. FormatEtc holds the format chosen when
 * the drag entered; DragOver and Drop reuse it rather than looking at the data again. Drop passes
 * the file list or the trimmed text to OnDropFiles or OnDropText together with a key-state mask
 * and a screen point. Answer then accepts the Qt event only when the effect is still
 * DROPEFFECT_COPY.
 */
#include "drawing/OleDD.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

// URLs that are not local files are skipped, so a drag offering only remote URLs gives an empty
// list and falls through to text.
QStringList LocalFiles(const QMimeData &data)
{
    QStringList files;
    for (const QUrl &url : data.urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    return files;
}

} // namespace

TFileDD::TFileDD(QWidget *Panel)
{
    // With a null panel the object watches nothing until Register is called.
    if (Panel)
        Register(Panel);
}

void TFileDD::Register(QWidget *Panel)
{
    // Takes the filter off any earlier widget so that only one widget's events reach this object.
    if (Wnd)
        Wnd->removeEventFilter(this);
    Wnd = Panel;
    // Qt parent ownership: deleting the panel also deletes this object.
    setParent(Panel);
    Panel->setAcceptDrops(true);
    Panel->installEventFilter(this);
}

void TFileDD::Revoke()
{
    if (Wnd) {
        Wnd->removeEventFilter(this);
        Wnd->setAcceptDrops(false);
        Wnd = nullptr;
    }
    FormatEtc = TFormat::None;
    // Deletion waits for the event loop, so the object is still valid when Revoke returns.
    deleteLater();
}

QString TFileDD::TrimText(const QString &Text)
{
    qsizetype first = 0, last = Text.size();
    // Trims characters of code 0x20 or below from both ends but keeps inner ones: " \tab c\n"
    // becomes "ab c", and an all-blank text becomes empty.
    while (first < last && Text[first].unicode() <= 0x20)
        ++first;
    while (last > first && Text[last - 1].unicode() <= 0x20)
        --last;
    return Text.mid(first, last - first);
}

void TFileDD::DragEnter(const QMimeData &Data, qint32 &Effect)
{
    // Files win over text when a drag offers both.
    FormatEtc = !LocalFiles(Data).isEmpty() ? TFormat::Files : Data.hasText() ? TFormat::Text : TFormat::None;
    Effect = FormatEtc == TFormat::None ? DROPEFFECT_NONE : DROPEFFECT_COPY;
}

void TFileDD::DragOver(qint32 &Effect) const
{
    Effect = FormatEtc == TFormat::None ? DROPEFFECT_NONE : DROPEFFECT_COPY;
}

void TFileDD::DragLeave()
{
    FormatEtc = TFormat::None;
}

void TFileDD::Drop(const QMimeData &Data, qint32 KeyState, QPoint Pt, qint32 &Effect)
{
    if (FormatEtc == TFormat::None) {
        Effect = DROPEFFECT_NONE;
        return;
    }
    // The callbacks may change Effect through the reference, and Answer accepts the drop only if
    // it is still DROPEFFECT_COPY.
    Effect = DROPEFFECT_COPY;
    if (FormatEtc == TFormat::Files) {
        if (OnDropFiles)
            OnDropFiles(LocalFiles(Data), KeyState, Pt, Effect);
    } else if (Data.hasText() && OnDropText) {
        OnDropText(TrimText(Data.text()), KeyState, Pt, Effect);
    }
}

qint32 TFileDD::KeyState(const QDropEvent &Event)
{
    const Qt::MouseButtons buttons = Event.buttons();
    const Qt::KeyboardModifiers modifiers = Event.modifiers();
    qint32 state = 0;
    // For example, the left button with Ctrl held gives 0x01 | 0x08 = 0x09.
    if (buttons & Qt::LeftButton)
        state |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        state |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        state |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        state |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        state |= MK_CONTROL;
    if (modifiers & Qt::AltModifier)
        state |= MK_ALT;
    return state;
}

void TFileDD::Answer(QDropEvent &Event, qint32 Effect) const
{
    if (Effect == DROPEFFECT_COPY) {
        Event.setDropAction(Qt::CopyAction);
        Event.accept();
    } else {
        Event.setDropAction(Qt::IgnoreAction);
        Event.ignore();
    }
}

bool TFileDD::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched != Wnd)
        return false;
    qint32 effect = DROPEFFECT_NONE;
    switch (Event->type()) {
    case QEvent::DragEnter: {
        auto &drag = static_cast<QDragEnterEvent &>(*Event);
        // Without mime data the effect stays NONE and the drag is refused.
        if (const QMimeData *data = drag.mimeData())
            DragEnter(*data, effect);
        Answer(drag, effect);
        return true;
    }
    case QEvent::DragMove: {
        auto &drag = static_cast<QDragMoveEvent &>(*Event);
        DragOver(effect);
        Answer(drag, effect);
        return true;
    }
    case QEvent::DragLeave:
        DragLeave();
        return true;
    case QEvent::Drop: {
        auto &drop = static_cast<QDropEvent &>(*Event);
        // The callbacks take screen coordinates, so the widget-local position is mapped first.
        const QPoint pt = Wnd->mapToGlobal(drop.position().toPoint());
        if (const QMimeData *data = drop.mimeData())
            Drop(*data, KeyState(drop), pt, effect);
        Answer(drop, effect);
        return true;
    }
    default:
        return false;
    }
}
