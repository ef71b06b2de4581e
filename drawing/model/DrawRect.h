// TDrawRect: the base of every layout object. It keeps the design rectangle (96-dpi units of the
// paper), the view rectangle (design × zoom ratio, on the design surface) and the printer rectangle,
// answers the design surface's hit tests and reads and writes the base record of the object stream.
// The virtual operations keep one order in every subclass, which appends its own.
#pragma once

#include "common/units/Lengths.h"
#include "drawing/model/DrawKind.h"

#include <QPoint>

#include <memory>

class ObjectReader;
class ObjectWriter;
class QPainter;
class TDrawRect;
struct TDrawClass;

// Cursor numbers of the design surface (GetCursor).
enum TCursor : int {
    crDefault = 0,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crSizeAll = -22,
};

// Hit-test zones: HitTest returns vertical zone × 256 + horizontal zone.
enum THitZone : quint16 {
    hzLeft = 0,  // horizontal: left edge
    hzRight = 1, // horizontal: right edge
    hzTop = 2,   // vertical: top edge
    hzBottom = 3,
    hzCentre = 4, // the middle of either axis
    hzNone = 5,
};

class TDrawRect
{
public:
    TDrawRect() = default;
    virtual ~TDrawRect() = default;
    TDrawRect(const TDrawRect &) = delete;
    TDrawRect &operator=(const TDrawRect &) = delete;

    // The class of this object, to create another of it (documents, undo and the clipboard).
    virtual const TDrawClass &ClassType() const = 0;

    // Takes the design rectangle (through SetDesignRect, so the view follows this object's ratio)
    // and Visible; subclasses copy their own data when Source is of their class.
    virtual void Assign(const TDrawRect &Source);
    // The view rectangle follows at any ratio but 0, which leaves it as it is.
    virtual void SetRatio(double Ratio);
    virtual DesignRectangle GetDesignRect() const;
    virtual void SetDesignRect(const DesignRectangle &Rect);
    virtual ViewRectangle GetViewRect() const;
    // The design rectangle becomes the view rectangle divided by the ratio; at ratio 0 both stay.
    virtual void SetViewRect(const ViewRectangle &Rect);
    virtual void SetClipSide(quint8 Side);
    virtual void SetClipPos(qint32 Pos);
    virtual TDrawKind GetKind() const = 0;
    // On a screen, preview or thumbnail at the view rectangle shifted by (X, Y).
    virtual void Draw(QPainter &Canvas, int X, int Y) = 0;
    // On the printer at the printer rectangle shifted by (X, Y).
    virtual void Print(QPainter &Canvas, int X, int Y) = 0;
    // The printer rectangle for the current printer, shifted by Offset (0.1 mm); without
    // KeepPhysicalOffset measured from the paper's edge rather than from the printable area.
    virtual void SetPrintOffset(QPoint Offset, bool KeepPhysicalOffset);
    // Rebuilds cached drawing when forced or invalid; nothing here.
    virtual void Update(bool Force);
    // The base record: the design rectangle, then Visible from version 201.
    virtual void LoadFromStream(ObjectReader &Stream);
    virtual void SaveToStream(ObjectWriter &Stream) const;
    virtual bool PtInView(int X, int Y) const;
    // A TCursor for the design surface.
    virtual int GetCursor(int X, int Y) const;
    virtual quint16 HitTest(int X, int Y) const;

    double ratio() const { return Ratio; }
    qint32 clipPos() const { return ClipPos; }
    quint8 clipSide() const { return ClipSide; }
    bool visible() const { return Visible; }
    void setVisible(bool value) { Visible = value; }
    const DeviceRectangle &printRect() const { return PrintRect; }

protected:
    DesignRectangle DesignRect;
    ViewRectangle ViewRect;
    DeviceRectangle PrintRect;
    double Ratio = 1.0;
    qint32 ClipPos = 0;
    quint8 ClipSide = 0;
    bool Visible = true;
};

// The Qt cursor shape for a TCursor number.
Qt::CursorShape CursorShape(int cursor);

// A design rectangle at a zoom ratio and back, each coordinate through RoundOff.
ViewRectangle ViewFromDesign(const DesignRectangle &Rect, double Ratio);
DesignRectangle DesignFromView(const ViewRectangle &Rect, double Ratio);

// The hit test and cursor of the design surface for any rectangle of the view (the object's own, or the
// mask placement inside an illustration).
quint16 RectHitTest(const ViewRectangle &Rect, int X, int Y);
// The TCursor for a hit-test result; Inside: the point lies within the rectangle.
int HitCursor(quint16 Hit, bool Inside);
