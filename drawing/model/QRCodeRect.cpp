/*
 * Keeps a QR code object: its content fields, colours and cell size, the symbol bitmap, and a
 * design rectangle that follows the symbol's size. All objects share one QRControl encoder, made
 * by the first constructor and released by the last destructor via ObjectCount. Setters go through
 * Change, which clears ImageValid only when the edited field feeds the current content kind. Draw
 * rebuilds lazily, while SetPrintOffset and RestoreScreenResolution force a rebuild at printer or
 * screen resolution. Rebuild feeds the encoder through BuildContent, colours its module image, and
 * resizes the design rectangle about its old centre.
 */
#include "drawing/model/QRCodeRect.h"

#include "common/units/Rounding.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/CellPicture.h"
#include "drawing/model/DrawColor.h"
#include "drawing/model/DrawFactory.h"
#include "drawing/model/ImgUtils.h"
#include "drawing/model/ObjectStream.h"
#include "drawing/model/PrinterMetrics.h"
#include "drawing/model/QRControl.h"
#include "platform/Cp932.h"

#include <algorithm>
#include <memory>

const TDrawClass TQRCodeRect::DrawClass = {"TQRCodeRect", [] { return std::unique_ptr<TDrawRect>(new TQRCodeRect); }};

namespace {

// Shared by all objects; ObjectCount counts the live ones so that the last destructor can free
// Control.
std::unique_ptr<QRControl> Control;
int ObjectCount = 0;

// A stored cell size outside what the setting dialog offers draws as the nearest it offers.
int DrawnCellSize(qint32 cellSize)
{
    return std::clamp(cellSize, 1, 5);
}

QRgb PaletteColor(qint32 color)
{
    const QColor c = ColorFromTColor(color);
    // An invalid colour becomes fully transparent in the palette.
    return c.isValid() ? c.rgb() : qRgba(0, 0, 0, 0);
}

const QString CrLf = QStringLiteral("\r\n");

} // namespace

// A setter's work: nothing for the same value, else store it and, when it shows, invalidate.
template <class T>
void TQRCodeRect::Change(T &field, const T &value, bool invalidates)
{
    if (field == value)
        return;
    field = value;
    if (invalidates)
        ImageValid = false;
}

QRControl *SharedQRControl()
{
    return Control.get();
}

int QRObjectCount()
{
    return ObjectCount;
}

QString MeCardEscape(const QString &S, bool EscapeComma)
{
    QString escaped;
    // A backslash is doubled, and colon and semicolon, plus comma when asked, get a backslash
    // before them. So a;b,c with EscapeComma gives a\;b\,c.
    escaped.reserve(S.size() * 2);
    for (const QChar c : S) {
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u':' || c == u';' || (EscapeComma && c == u','))
            escaped += QStringLiteral("\\") + c;
        else
            escaped += c;
    }
    return escaped;
}

TQRCodeRect::TQRCodeRect()
{
    if (!Control)
        Control = std::make_unique<QRControl>();
    ++ObjectCount;
}

TQRCodeRect::~TQRCodeRect()
{
    // Post-decrement means the object that saw a count of 1 is the last, so the encoder goes with
    // it.
    if (ObjectCount-- == 1)
        Control.reset();
}

void TQRCodeRect::Assign(const TDrawRect &Source)
{
    TDrawRect::Assign(Source);
    // Fields are copied only from another QR object; from other kinds only the base part is taken.
    // Either way the bitmap is dropped and marked for rebuild.
    if (const auto *qr = dynamic_cast<const TQRCodeRect *>(&Source)) {
        CellSize = qr->CellSize;
        ForeColor = qr->ForeColor;
        BackColor = qr->BackColor;
        ContentKind = qr->ContentKind;
        Text = qr->Text;
        Name = qr->Name;
        Kana = qr->Kana;
        Mail = qr->Mail;
        Tel = qr->Tel;
        Memo = qr->Memo;
        MailTo = qr->MailTo;
        Subject = qr->Subject;
        Body = qr->Body;
    }
    ClearImage();
    ImageValid = false;
}

void TQRCodeRect::SetDesignRect(const DesignRectangle &Rect)
{
    DesignRectangle rect = Rect;
    // Outside a resize, only the position is taken and the current width and height are kept,
    // since Rebuild sets the size from the symbol.
    if (!Resizing)
        rect = {Rect.Left, Rect.Top, Rect.Left + DesignRect.width(), Rect.Top + DesignRect.height()};
    // Cleared here so that each setting of Resizing covers only the next call.
    Resizing = false;
    TDrawRect::SetDesignRect(rect);
}

void TQRCodeRect::SetViewRect(const ViewRectangle &Rect)
{
    DesignRectangle moved;
    // When MovedByView returns false, nothing changes.
    if (!MovedByView(DesignRect, ViewRect, Rect, Ratio, moved))
        return;
    Resizing = true;
    SetDesignRect(moved);
}

void TQRCodeRect::Draw(QPainter &Canvas, int X, int Y)
{
    Update(false);
    // Draw rebuilds only when the image is invalid, at the resolution chosen last.
    DrawCellPicture(Canvas, Bitmap, QRectF(ViewRect.translated(X, Y).toQRect()));
}

void TQRCodeRect::Print(QPainter &Canvas, int X, int Y)
{
    // A module is the cell size in 96-dpi pixels scaled to the bitmap's dpi. For example, cell 3
    // at 600 dpi gives 18.75.
    const double cell = DrawnCellSize(CellSize) * PictureDpi / 96.0;
    DrawCellPicture(Canvas, Bitmap,
                    QRectF(PrintRect.Left + X, PrintRect.Top + Y, Bitmap.width() * cell, Bitmap.height() * cell));
}

void TQRCodeRect::SetPrintOffset(QPoint Offset, bool KeepPhysicalOffset)
{
    TDrawRect::SetPrintOffset(Offset, KeepPhysicalOffset);
    // Set before the forced rebuild so that Rebuild picks the printer dpi.
    PrintResolution = true;
    Update(true);
}

void TQRCodeRect::Update(bool Force)
{
    if (Force || !ImageValid)
        Rebuild();
}

void TQRCodeRect::LoadFromStream(ObjectReader &Stream)
{
    TDrawRect::LoadFromStream(Stream);
    const qint32 cellSize = Stream.readInt32();
    const qint32 foreColor = Stream.readInt32();
    const qint32 backColor = Stream.readInt32();
    const quint8 kind = Stream.readByte();
    // The eleven strings come in the order SaveToStream writes them, and the upside-down flag is
    // read only past version 300.
    std::array<QString, 11> texts;
    for (QString &text : texts)
        ReadInvertedString(Stream, text);
    const bool upsideDown = Stream.version() > 300 ? Stream.readBool() : false;
    // All reads finish before any field changes.
    CellSize = cellSize;
    ForeColor = foreColor;
    BackColor = backColor;
    ContentKind = kind;
    Text = texts[0];
    Name = texts[1];
    Kana = texts[2];
    Tel = {texts[3], texts[4]};
    Mail = {texts[5], texts[6]};
    Memo = texts[7];
    MailTo = texts[8];
    Subject = texts[9];
    Body = texts[10];
    UpsideDown = upsideDown;
    ImageValid = false;
}

void TQRCodeRect::SaveToStream(ObjectWriter &Stream) const
{
    TDrawRect::SaveToStream(Stream);
    Stream.writeInt32(CellSize);
    Stream.writeInt32(ForeColor);
    Stream.writeInt32(BackColor);
    Stream.writeByte(ContentKind);
    for (const QString *text :
         {&Text, &Name, &Kana, &Tel[0], &Tel[1], &Mail[0], &Mail[1], &Memo, &MailTo, &Subject, &Body})
        WriteInvertedString(*text, Stream);
    Stream.writeBool(UpsideDown);
}

void TQRCodeRect::ClearImage()
{
    Bitmap = QImage();
}

void TQRCodeRect::Rebuild()
{
    ClearImage();
    const PrinterMetrics &printer = CurrentPrinter();
    // The printer's vertical dpi is used only at print resolution with a printer installed;
    // otherwise 96.
    const int dpi = PrintResolution && printer.installed ? printer.dpiY : 96;
    const bool hasContent = BuildContent(dpi);
    // The symbol stays in memory: no file in the shared settings folder that others could swap.
    QImage picture = Control->Modules();
    if (!picture.isNull()) {
        if (!hasContent) {
            // Empty content still yields an image, filled with index 0, which maps to the back
            // colour below.
            picture.fill(0);
        } else if (UpsideDown) {
            const QImage turned = RotateBitmap(picture, 2);
            if (!turned.isNull())
                picture = turned;
        }
        // Index 0 is the back colour and index 1 the fore colour.
        picture.setColorTable({PaletteColor(BackColor), PaletteColor(ForeColor)});
    }
    Bitmap = picture;
    PictureDpi = dpi;
    // The control's size is divided by 25.4 and multiplied by 96, so 25.4 becomes 96 design units.
    const auto w = qint32(RoundOff(Control->ImageWidth() / 25.4 * 96));
    const auto h = qint32(RoundOff(Control->ImageHeight() / 25.4 * 96));
    const DesignRectangle &d = DesignRect;
    qint32 left = d.Left;
    qint32 top = d.Top;
    // The new size is centred on the old rectangle unless that was empty in either direction; then
    // the top-left corner stays put. A width shrinking by 5 moves left by 2.
    if (d.width() != 0 && d.height() != 0) {
        left += (d.width() - w) / 2; // truncating toward zero
        top += (d.height() - h) / 2;
    }
    // Set so that SetDesignRect takes the new width and height rather than keeping the old ones.
    Resizing = true;
    SetDesignRect({left, top, left + w, top + h});
    ImageValid = true;
}

QString TQRCodeRect::Content() const
{
    QString c;
    // Adds a labelled field only when its value is not empty.
    const auto part = [&c](const QString &label, const QString &value, const QString &end) {
        if (!value.isEmpty())
            c += label + value + end;
    };
    const QString semicolon = QStringLiteral(";");
    switch (ContentKind) {
    case qkText:
        c = Text;
        break;
    case qkMeCard:
        part(QStringLiteral("N:"), MeCardEscape(Name, true), semicolon);
        part(QStringLiteral("SOUND:"), MeCardEscape(Kana, true), semicolon);
        for (const QString &tel : Tel)
            part(QStringLiteral("TEL:"), MeCardEscape(tel, false), semicolon);
        for (const QString &mail : Mail)
            part(QStringLiteral("EMAIL:"), MeCardEscape(mail, false), semicolon);
        part(QStringLiteral("NOTE:"), MeCardEscape(Memo, false), semicolon);
        // No prefix is added when all fields are empty, so the content stays empty.
        if (!c.isEmpty())
            c = QStringLiteral("MECARD:") + c + semicolon;
        break;
    case qkMemory:
        part(QStringLiteral("NAME1:"), Name, CrLf);
        part(QStringLiteral("NAME2:"), Kana, CrLf);
        part(QStringLiteral("TEL1:"), Tel[0], CrLf);
        // The second number is labelled TEL1 when the first is empty, and mail is numbered the
        // same way.
        part(Tel[0].isEmpty() ? QStringLiteral("TEL1:") : QStringLiteral("TEL2:"), Tel[1], CrLf);
        part(QStringLiteral("MAIL1:"), Mail[0], CrLf);
        part(Mail[0].isEmpty() ? QStringLiteral("MAIL1:") : QStringLiteral("MAIL2:"), Mail[1], CrLf);
        if (!c.isEmpty())
            c = QStringLiteral("MEMORY:") + Memo + CrLf + c;
        break;
    case qkMatMsg:
        part(QStringLiteral("TO:"), MeCardEscape(MailTo, false), semicolon);
        part(QStringLiteral("SUB:"), MeCardEscape(Subject, false), semicolon);
        part(QStringLiteral("BODY:"), MeCardEscape(Body, false), semicolon);
        if (!c.isEmpty())
            c = QStringLiteral("MATMSG:") + c + semicolon;
        break;
    case qkMailTo:
        // Nothing is produced without an address, and the body is written before the subject.
        if (!MailTo.isEmpty()) {
            part(QStringLiteral("MAILTO:"), MailTo, CrLf);
            part(QStringLiteral("BODY:"), Body, CrLf);
            part(QStringLiteral("SUBJECT:"), Subject, CrLf);
        }
        break;
    default:
        break;
    }
    return c;
}

bool TQRCodeRect::BuildContent(int Dpi)
{
    QRControl &control = *Control;
    // The pitch is set while the unit is 96, and then the unit changes to the drawing dpi, clamped
    // to the quint16 range.
    control.SetCellUnit(96);
    control.SetCellPitch(quint16(DrawnCellSize(CellSize)));
    control.SetCellUnit(quint16(std::clamp(Dpi, 1, 65535)));
    control.ForeBColor = ForeColor;
    control.ForeWColor = BackColor;
    const QString content = Content();
    // The content is converted to code page 932 before the encoder sees it.
    control.SetContent(Cp932::FromUnicode(content));
    control.Refresh();
    // Rebuild blanks the image when this reports nothing to encode.
    return !content.isEmpty();
}

void TQRCodeRect::RestoreScreenResolution()
{
    PrintResolution = false;
    Update(true);
}

void TQRCodeRect::SetContentKind(quint8 Value)
{
    Change(ContentKind, Value, true);
}

void TQRCodeRect::SetCellSize(qint32 Value)
{
    Change(CellSize, Value, true);
}

void TQRCodeRect::SetForeColor(qint32 Value)
{
    Change(ForeColor, Value, true);
}

void TQRCodeRect::SetBackColor(qint32 Value)
{
    Change(BackColor, Value, true);
}

void TQRCodeRect::SetUpsideDown(bool Value)
{
    Change(UpsideDown, Value, true);
}

void TQRCodeRect::SetText(const QString &S)
{
    // Each content field invalidates the image only when the current kind uses it.
    Change(Text, S, ContentKind == qkText);
}

void TQRCodeRect::SetName(const QString &S)
{
    Change(Name, S, ContentKind == qkMeCard || ContentKind == qkMemory);
}

void TQRCodeRect::SetKana(const QString &S)
{
    Change(Kana, S, ContentKind == qkMeCard || ContentKind == qkMemory);
}

void TQRCodeRect::SetTel(int Index, const QString &S)
{
    // Indexes other than 0 and 1 are ignored.
    if (Index == 0 || Index == 1)
        Change(Tel[std::size_t(Index)], S, ContentKind == qkMeCard || ContentKind == qkMemory);
}

void TQRCodeRect::SetMail(int Index, const QString &S)
{
    if (Index == 0 || Index == 1)
        Change(Mail[std::size_t(Index)], S, ContentKind == qkMeCard || ContentKind == qkMemory);
}

void TQRCodeRect::SetMemo(const QString &S)
{
    Change(Memo, S, ContentKind == qkMeCard || ContentKind == qkMemory);
}

void TQRCodeRect::SetMailTo(const QString &S)
{
    Change(MailTo, S, ContentKind == qkMatMsg || ContentKind == qkMailTo);
}

void TQRCodeRect::SetSubject(const QString &S)
{
    Change(Subject, S, ContentKind == qkMatMsg || ContentKind == qkMailTo);
}

void TQRCodeRect::SetBody(const QString &S)
{
    Change(Body, S, ContentKind == qkMatMsg || ContentKind == qkMailTo);
}

QString TQRCodeRect::GetTel(int Index) const
{
    // An out-of-range index gives an empty string.
    return Index == 0 || Index == 1 ? Tel[std::size_t(Index)] : QString();
}

QString TQRCodeRect::GetMail(int Index) const
{
    return Index == 0 || Index == 1 ? Mail[std::size_t(Index)] : QString();
}
