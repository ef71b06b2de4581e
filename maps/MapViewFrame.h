// What the two map windows with an embedded map control share: the speed buttons of their top
// panel, the layer drawn over the control, and printing a map picture.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QBoxLayout;
class QHBoxLayout;
class QToolButton;

struct TMapViewButtons
{
    QToolButton *sbtnClip = nullptr; // the range-selection tool, a toggle
    QToolButton *sbtnCopy = nullptr;
    QToolButton *sbtnPrint = nullptr;
    QToolButton *sbtnExit = nullptr;
    QAction *actCopy = nullptr; // Ctrl+C
};

// Adds the four buttons to the panel; glyphs by the resource names "<prefix>_CLIP" and so on.
TMapViewButtons AddMapViewButtons(QDialog *form, QBoxLayout *panel, const QString &glyphPrefix);

// The frame of a map window: a top panel, the map control below it filling the rest. The window
// positions the map when first shown, removes its range selection when resized while showing,
// opens its help topic on F1, and prints what its picture gives.
class TMapViewForm : public QDialog
{
public:
    int HelpContext = 0;
    TMapViewButtons buttons;

    // Centres the map on the request's place.
    virtual void MoveToTarget() = 0;

    // The handlers of the four buttons.
    virtual void sbtnClipClick() = 0;
    virtual void actCopyExecute() = 0;
    void sbtnPrintClick();
    void sbtnExitClick();

protected:
    // printTitle: the print job's document name.
    TMapViewForm(QWidget *owner, const QString &name, const QString &caption, const QString &printTitle);
    // Adds the four buttons after what the window put in the panel, wired to their handlers.
    void addButtons(const QString &glyphPrefix);
    // The selection, or else the whole map, as the picture to print.
    virtual QImage takeMapPicture() = 0;
    // Puts the control (or the frame holding it) below the panel.
    void addMap(QWidget *map);
    virtual void removeSelection() = 0;

    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    QHBoxLayout *panel = nullptr;

private:
    QString printTitle;
    bool positioned = false;
};

// A transparent layer over a map control that draws what the window puts over the map; mouse
// events pass through to the control.
class TMapOverlay : public QWidget
{
public:
    TMapOverlay(QWidget *control, std::function<void(QPainter &)> paint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void(QPainter &)> paint;
};

// With no printer installed says so and gives false; otherwise the printer setup dialog placed
// 15 pixels right and below the form's corner, false when cancelled.
bool ChooseMapPrinter(QWidget *form);
// Prints the picture as one document at the page's top-left corner, scaled from screen to
// printer resolution; false when the printer cannot be opened.
bool PrintMapImage(const QImage &image, const QString &documentTitle);
// The application's box "印刷しました".
void ReportMapPrinted();
