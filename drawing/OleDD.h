// TFileDD: the drop target of a designer's paper panel. It accepts local files and text dragged from
// other programs and hands them to OnDropFiles and OnDropText; everything else shows the no-drop
// cursor. Registered as an event filter of the panel; Revoke removes it and frees the object.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <functional>

class QDropEvent;
class QMimeData;
class QWidget;

// Drop effects and key-state bits as the drop events report them.
constexpr qint32 DROPEFFECT_NONE = 0;
constexpr qint32 DROPEFFECT_COPY = 1;
constexpr qint32 MK_LBUTTON = 0x01;
constexpr qint32 MK_RBUTTON = 0x02;
constexpr qint32 MK_SHIFT = 0x04;
constexpr qint32 MK_CONTROL = 0x08;
constexpr qint32 MK_MBUTTON = 0x10;
constexpr qint32 MK_ALT = 0x20;

class TFileDD : public QObject
{
public:
    // Files in the source's order, the key state, the drop point in screen coordinates, the effect.
    using TDropFilesEvent = std::function<void(const QStringList &, qint32, QPoint, qint32 &)>;
    using TDropTextEvent = std::function<void(const QString &, qint32, QPoint, qint32 &)>;

    // Registers on Panel when one is given; the panel then owns the object until Revoke.
    explicit TFileDD(QWidget *Panel = nullptr);

    void Register(QWidget *Panel);
    // Stops the drops and frees the object once control returns to the event loop.
    void Revoke();

    // Accepts a drag that offers local files, else one that offers text.
    void DragEnter(const QMimeData &Data, qint32 &Effect);
    void DragOver(qint32 &Effect) const;
    void DragLeave();
    // Hands the files or the text of an accepted drag to the events.
    void Drop(const QMimeData &Data, qint32 KeyState, QPoint Pt, qint32 &Effect);

    TDropFilesEvent OnDropFiles;
    TDropTextEvent OnDropText;

    // Text without leading and trailing blanks and control characters.
    static QString TrimText(const QString &Text);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    enum class TFormat { None, Files, Text };

    static qint32 KeyState(const QDropEvent &Event);
    void Answer(QDropEvent &Event, qint32 Effect) const;

    QPointer<QWidget> Wnd;
    TFormat FormatEtc = TFormat::None; // the format of the accepted drag
};
