// TQRCodeRect: the QR code (kind 13), a free object whose content (free text, a phone-book entry or
// a mail) it composes for the shared QR-code control. The size follows from the symbol: the object
// only moves, and re-centres itself when the symbol's size changes.
#pragma once

#include "drawing/model/DrawRect.h"

#include <QImage>
#include <QString>

#include <array>

class QRControl;

// Content kinds (ContentKind).
enum TQRContentKind : quint8 {
    qkText = 0,
    qkMeCard = 1, // phone-book entry, MECARD form
    qkMemory = 2, // phone-book entry as "NAME1:" lines
    qkMatMsg = 3, // mail, MATMSG form
    qkMailTo = 4, // mail as "MAILTO:" lines
};

// The control all QR objects share (created with the first, freed with the last), and their count.
QRControl *SharedQRControl();
int QRObjectCount();

// Backslashes doubled, then ":" and ";" (and with EscapeComma ",") behind a backslash.
QString MeCardEscape(const QString &S, bool EscapeComma);

class TQRCodeRect : public TDrawRect
{
public:
    static const TDrawClass DrawClass;

    TQRCodeRect();
    ~TQRCodeRect() override;

    const TDrawClass &ClassType() const override { return DrawClass; }
    // Base, then the content and its look; the picture becomes invalid. UpsideDown, WorkFolder and
    // the print resolution stay this object's.
    void Assign(const TDrawRect &Source) override;
    // Unless the object resizes itself, only the top-left of Rect counts.
    void SetDesignRect(const DesignRectangle &Rect) override;
    void SetViewRect(const ViewRectangle &Rect) override;
    TDrawKind GetKind() const override { return TDrawKind::QRCode; }
    // Makes the picture when invalid, then the modules over the view rectangle.
    void Draw(QPainter &Canvas, int X, int Y) override;
    // The modules at their own size (CellSize / 96 inch) at the printer rectangle's top-left.
    void Print(QPainter &Canvas, int X, int Y) override;
    // Base, then the picture again at the printer's resolution.
    void SetPrintOffset(QPoint Offset, bool KeepPhysicalOffset) override;
    void Update(bool Force) override;
    // Base record; CellSize, ForeColor, BackColor, ContentKind, the eleven texts, UpsideDown after
    // version 300. Reading invalidates the picture.
    void LoadFromStream(ObjectReader &Stream) override;
    void SaveToStream(ObjectWriter &Stream) const override;
    int GetCursor(int, int) const override { return crDefault; }

    void ClearImage();
    // Makes the picture and takes its size, centred on the old one unless the object had no size.
    void Rebuild();
    // Hands cell size, colours and content to the control (cells of CellSize / 96 inch at Dpi); True
    // when the content is not empty.
    bool BuildContent(int Dpi);
    void RestoreScreenResolution();

    void SetContentKind(quint8 Value);
    void SetCellSize(qint32 Value);
    void SetForeColor(qint32 Value);
    void SetBackColor(qint32 Value);
    void SetUpsideDown(bool Value);
    void SetText(const QString &S);
    void SetName(const QString &S);
    void SetKana(const QString &S);
    void SetTel(int Index, const QString &S);
    void SetMail(int Index, const QString &S);
    void SetMemo(const QString &S);
    void SetMailTo(const QString &S);
    void SetSubject(const QString &S);
    void SetBody(const QString &S);
    QString GetTel(int Index) const;
    QString GetMail(int Index) const;

    bool ImageValid = false;
    quint8 ContentKind = qkText;
    qint32 CellSize = 3; // design units; drawn clamped to 1-5, stored raw
    qint32 ForeColor = 0;
    qint32 BackColor = 0xFFFFFF;
    QString Text, Name, Kana, Subject, Body, Memo, MailTo;
    bool PrintResolution = false;
    // Kept for the creators that set it; the picture never goes through a file.
    QString WorkFolder;
    bool UpsideDown = false;

    const QImage &picture() const { return Bitmap; }
    bool upsideDown() const { return UpsideDown; }

private:
    template <class T>
    void Change(T &field, const T &value, bool invalidates);
    QString Content() const;

    QImage Bitmap; // one pixel per module: entry 0 BackColor, entry 1 ForeColor
    std::array<QString, 2> Tel;
    std::array<QString, 2> Mail;
    bool Resizing = false;
    int PictureDpi = 96; // the resolution the picture was made for
};
