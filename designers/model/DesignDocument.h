// The document a designer holds: its paper binding, the data frames of the two frame sets with their
// placement, the free objects (illustrations, texts, figures, QR codes), the drawing order, the
// layout-detail block and the templates of new texts and figures. No widgets: the designer window
// shows and edits it.
#pragma once

#include "common/units/Lengths.h"
#include "designers/model/DesignerKinds.h"
#include "designers/model/FrameSets.h"
#include "designers/model/PaperFormat.h"
#include "drawing/model/FigureRect.h"
#include "drawing/model/IllustRect.h"
#include "drawing/model/LayoutDetail.h"
#include "drawing/model/QRCodeRect.h"
#include "drawing/model/WordRect.h"

#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TDesignDocument
{
public:
    // Kind: the address designer, or the label designer in label or card mode (SetCardMode changes it
    // before the frames are created).
    explicit TDesignDocument(DesignerKind kind);
    ~TDesignDocument();
    TDesignDocument(const TDesignDocument &) = delete;
    TDesignDocument &operator=(const TDesignDocument &) = delete;

    bool isAddress() const { return Kind == DesignerKind::Address; }
    // Creates the data frames and both sets for the kind (once: the address designer at creation,
    // the label designer when shown).
    void CreateFrames();
    TFrameSets &frames() { return *Frames; }
    const TFrameSets &frames() const { return *Frames; }
    bool hasFrames() const { return Frames != nullptr; }

    // Whether the object stands in the drawing order, and where (-1 when not placed).
    int ZIndexOf(const TDrawRect *object) const;

    DesignerKind Kind;

    qint32 PaperIndex = 0; // 0 or more: Lyt.fmt record; negative: minus a custom paper's id
    TPaperFormat Paper;
    TSheetLayout Sheet; // all zero for a single paper
    qint32 PaperPixelWidth = 0;
    qint32 PaperPixelHeight = 0;
    // The address designer's background picture and its 24-bit work copy; null without one.
    QImage BackgroundBitmap;
    QImage BackgroundWork;
    DesignRectangle PrintableRect;
    // Sets PrintableRect from the designer's printer (UpdatePrintableArea); none: the whole paper.
    std::function<void(TDesignDocument &)> PrintableAreaUpdater;
    quint8 PrintTarget = 0; // address designer: 0 recipient and sender, 1 recipient, 2 sender
    quint8 DataSource = 1;  // label designer: 1 customers, 2 senders
    bool SplitLayout = false;

    std::vector<std::unique_ptr<TIllustRect>> Illusts;
    std::vector<std::unique_ptr<TWordRect>> Words;
    std::vector<std::unique_ptr<TFigureRect>> Figures;
    std::vector<std::unique_ptr<TQRCodeRect>> QRCodes;
    // The drawing order: index 0 is the topmost object; every placed object is listed once.
    QList<TDrawRect *> ZOrder;
    // Indexes into ZOrder, and the primary one (-1 none).
    QList<qint32> Selection;
    qint32 PrimaryIndex = -1;
    // The surface's zoom ratio; 0 until the surface is laid out.
    double ZoomRatio = 0;

    TLayoutDetail Detail;
    bool BarcodeDoesNotFit = false;
    quint8 BarcodeFitSize = 0;
    bool WritingDirection = false; // label designer: frames of a new document write horizontally

    QString FilePath;
    bool DocumentOpen = false;
    bool Modified = false;
    bool LoadingGuard = false;

    TWordRect DefaultText;
    TFigureRect DefaultFigure;
    bool DefaultsChanged = false;

private:
    std::unique_ptr<TFrameSets> Frames;
};

// Gives the frames of both sets what Detail says: the six size levels, the name objects' company
// ratios, the vertical numerals of every address frame, then a fresh font size for every text frame.
void ApplyDetailToFrames(TDesignDocument &document);

// Turns the cleared document, with its paper, paper index, barcode fit, PrintTarget or DataSource,
// WritingDirection and normal frame set chosen, into a new open document without a path: the paper's
// settings, every frame's size, font and writing direction, the recipient's (and sender's) frames
// placed at the paper's default rectangles, and the new document's Detail.
void InitNewLayout(TDesignDocument &document);

// Empties the document: selection and drawing order, the free objects, Detail; the split set all
// visible, contact and additional lines and barcodes emptied and hidden. Paper, PaperIndex,
// FilePath, DocumentOpen and Modified are the caller's.
void ClearLayout(TDesignDocument &document);
