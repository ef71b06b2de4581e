/*
 * The figure settings dialog edits a private copy of a TFigureRect and paints that copy as a live
 * preview. Setup copies the figure, fits it into the preview, and loads every control while
 * settingUp is raised so that change handlers ignore the loads. It then sets each group's
 * visibility and enabled state. Each handler writes one property of the copy and repaints the
 * preview. The shown tab page is read from the settings file's DESIGN section in the constructor
 * and written back in the destructor.
 */
#include "objectdialogs/FgrSet.h"

#include "common/app/HandlerGuard.h"
#include "common/app/IniKeys.h"
#include "common/app/Settings.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/NumEdit.h"
#include "common/controls/PaintPanel.h"
#include "common/controls/UpDownEdit.h"
#include "common/ui/AppSub.h"
#include "common/ui/HelpTopic.h"
#include "drawing/model/DrawColor.h"
#include "drawing/model/FigureRect.h"
#include "objectdialogs/LineTypeGrid.h"
#include "objectdialogs/ObjectDialogParts.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

namespace {

const QString Design = QStringLiteral("DESIGN");

} // namespace

TFigureSettingDialog::TFigureSettingDialog(QWidget *owner)
    : QDialog(owner), previewObject(std::make_unique<TFigureRect>())
{
    form.setupUi(this);
    // The last shown tab page is loaded into page before the tab widget is set to it.
    const IniKey keys[] = {{Design, QStringLiteral("FigureSet"), &page, 0, IniRange, 0, 1}};
    LoadIniKeys(IniFile(SettingsFileName()), keys);
    form.pgcSetting->setCurrentIndex(page);
    // The panel's paint callback draws the preview copy through PaintPreview.
    form.pnlPreview->OnPaint = [this](TPaintPanel *, QPainter &painter, const QRect &) { PaintPreview(painter); };

    connect(form.cmbKind, &QComboBox::currentIndexChanged, this, Guarded(this, &TFigureSettingDialog::cmbKindChange));
    for (QCheckBox *box : form.chkDirection)
        connect(box, &QCheckBox::clicked, this, Guarded(this, &TFigureSettingDialog::chkDirectionClick));
    for (QComboBox *combo : {form.cmbCornerH, form.cmbCornerV})
        connect(combo, &QComboBox::currentIndexChanged, this, Guarded(this, &TFigureSettingDialog::cmbCornerChange));
    // i is captured by value so each sector button passes its own direction.
    for (int i = 0; i < 4; ++i)
        connect(form.rbSector[i], &QRadioButton::clicked, this, Guarded([this, i] { rbSectorClick(i); }));
    connect(form.chkOutline, &QCheckBox::clicked, this, Guarded(this, &TFigureSettingDialog::chkOutlineClick));
    form.grdLineType->OnSelect = [this] {
        previewObject->SetLineType(quint8(form.grdLineType->Row()));
        Changed();
    };
    form.udWidth->OnChange = [this](TUpDownEdit *) {
        previewObject->SetLineWidth(form.udWidth->value());
        Changed();
    };
    connect(form.btnLineColor, &QPushButton::clicked, this, Guarded(this, &TFigureSettingDialog::btnLineColorClick));
    connect(form.chkFill, &QCheckBox::clicked, this, Guarded(this, &TFigureSettingDialog::chkFillClick));
    for (QRadioButton *button : {form.rbSolid, form.rbGradient})
        connect(button, &QRadioButton::clicked, this, Guarded(this, &TFigureSettingDialog::rbGradientClick));
    // The fill colours use the colour dialog without the shared custom colours.
    connect(form.btnColor1, &QPushButton::clicked, this,
            Guarded([this] { btnColorClick(form.pnlColor1, &TFigureRect::SetColor1, CustomColorUse::None); }));
    connect(form.btnColor2, &QPushButton::clicked, this,
            Guarded([this] { btnColorClick(form.pnlColor2, &TFigureRect::SetColor2, CustomColorUse::None); }));
    form.udAngle->OnChange = [this](TUpDownEdit *) {
        previewObject->SetGradientAngle(form.udAngle->value());
        Changed();
    };
    connect(form.btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(form.btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    DialogConventions::install(this);
    // Enter in the width edit moves on to the fill check box.
    DialogConventions::setEnterRoute(form.udWidth->edit(), [this] {
        form.chkFill->setFocus();
        return true;
    });
    // Enter on a fill-style button goes to the angle when a gradient enables it, otherwise
    // straight to OK.
    for (QRadioButton *button : {form.rbSolid, form.rbGradient})
        DialogConventions::setEnterRoute(button, [this] {
            if (form.udAngle->isEnabled())
                form.udAngle->edit()->setFocus();
            else
                form.btnOK->setFocus();
            return true;
        });
    CenterForm(this, owner);
}

// The page is written with a deferred ini object, and UpdateFile commits it.
TFigureSettingDialog::~TFigureSettingDialog()
{
    page = form.pgcSetting->currentIndex();
    const IniKey keys[] = {{Design, QStringLiteral("FigureSet"), &page, 0, IniRange, 0, 1}};
    IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
    SaveIniKeys(ini, keys);
    ini.UpdateFile();
}

void TFigureSettingDialog::Setup(const TFigureRect &Figure)
{
    // settingUp makes cmbKindChange and cmbCornerChange ignore the index changes made below, which
    // would otherwise write into the copy and repaint mid-load.
    settingUp = true;
    TFigureRect &figure = *previewObject;
    figure.Assign(Figure);

    // Only the copy is fitted into the preview; the caller's figure is const and stays as it was.
    ObjectDialogParts::FitIntoPreview(figure, form.pnlPreview->contentsRect());

    // Out-of-range values are capped to the last choice: a kind past the list's end shows its last
    // entry, corners at most 2, sector at most 3.
    form.cmbKind->setCurrentIndex(std::min<int>(figure.kind(), form.cmbKind->count() - 1));
    // Bit i of the direction mask checks box i; a mask of 5, for example, checks boxes 0 and 2.
    for (int i = 0; i < 4; ++i)
        form.chkDirection[i]->setChecked(figure.lineDirections() & (1 << i));
    form.cmbCornerH->setCurrentIndex(std::min<int>(figure.GetCornerSize(0), 2));
    form.cmbCornerV->setCurrentIndex(std::min<int>(figure.GetCornerSize(1), 2));
    form.rbSector[std::min<int>(figure.sectorDirection(), 3)]->setChecked(true);

    form.chkOutline->setChecked(figure.outline());
    form.grdLineType->SetRow(figure.lineType());
    form.udWidth->setValue(std::clamp(figure.lineWidth(), form.udWidth->low(), form.udWidth->high()));
    ShowColor(form.pnlLineColor, figure.lineColor());

    form.chkFill->setChecked(figure.fill());
    // An unfilled figure with a black first colour, and any black second colour, get other
    // defaults in the copy, so the fill buttons show a usable colour once fill or gradient is
    // turned on.
    if (!figure.fill() && figure.color1() == clBlack)
        figure.SetColor1(0xBFBFFF);
    (figure.gradient() ? form.rbGradient : form.rbSolid)->setChecked(true);
    if (figure.color2() == clBlack)
        figure.SetColor2(clWhite);
    form.udAngle->setValue(std::clamp(figure.gradientAngle(), form.udAngle->low(), form.udAngle->high()));
    ShowColor(form.pnlColor1, figure.color1());
    ShowColor(form.pnlColor2, figure.color2());
    settingUp = false;

    // These run after settingUp is cleared and set visibility and enabled states from the loaded
    // controls.
    ShowKind();
    EnableOutline();
    EnableFill();
    Changed();
}

// Only the option group of the current kind is shown. A line also forces the outline box on and
// disables it; the copy's flag is set in cmbKindChange.
void TFigureSettingDialog::ShowKind()
{
    const int kind = form.cmbKind->currentIndex();
    form.grpDirection->setVisible(kind == fkLine);
    form.grpCorner->setVisible(kind == fkRoundRect);
    form.grpSector->setVisible(kind == fkSector);
    if (kind == fkLine)
        form.chkOutline->setChecked(true);
    form.chkOutline->setEnabled(kind != fkLine);
}

void TFigureSettingDialog::EnableOutline()
{
    const bool on = form.chkOutline->isChecked();
    // All outline controls follow the outline box, even when ShowKind has disabled the box itself.
    for (QWidget *control : std::initializer_list<QWidget *>{form.grdLineType, form.lblWidth, form.udWidth,
                                                             form.lblPixel, form.lblLineColor, form.btnLineColor})
        control->setEnabled(on);
}

void TFigureSettingDialog::EnableFill()
{
    const bool fill = form.chkFill->isChecked();
    // The second colour and the angle need both fill and gradient, while the style buttons and
    // first colour need only fill.
    const bool gradient = fill && form.rbGradient->isChecked();
    for (QWidget *control :
         std::initializer_list<QWidget *>{form.rbSolid, form.rbGradient, form.lblColor1, form.btnColor1})
        control->setEnabled(fill);
    for (QWidget *control :
         std::initializer_list<QWidget *>{form.lblColor2, form.btnColor2, form.lblAngle, form.udAngle})
        control->setEnabled(gradient);
}

void TFigureSettingDialog::Changed()
{
    form.pnlPreview->update();
}

void TFigureSettingDialog::cmbKindChange()
{
    if (settingUp)
        return;
    // A line is always outlined; the flag stays set for the kind chosen after it.
    if (form.cmbKind->currentIndex() == fkLine)
        previewObject->SetOutline(true);
    previewObject->SetKind(quint8(form.cmbKind->currentIndex()));
    ShowKind();
    // For a line, ShowKind has just checked the outline box, so the outline controls are enabled
    // again; other kinds leave the box as it was.
    if (form.cmbKind->currentIndex() == fkLine)
        EnableOutline();
    Changed();
}

void TFigureSettingDialog::chkDirectionClick()
{
    // The mask is rebuilt from all four boxes, so bit i always matches box i.
    quint8 bits = 0;
    for (int i = 0; i < 4; ++i)
        if (form.chkDirection[i]->isChecked())
            bits |= quint8(1 << i);
    previewObject->SetLineDirections(bits);
    Changed();
}

void TFigureSettingDialog::cmbCornerChange()
{
    if (settingUp)
        return;
    // Both corner sizes are written whichever combo changed.
    previewObject->SetCornerSize(0, quint8(form.cmbCornerH->currentIndex()));
    previewObject->SetCornerSize(1, quint8(form.cmbCornerV->currentIndex()));
    Changed();
}

void TFigureSettingDialog::rbSectorClick(int Direction)
{
    // Clicking the already chosen sector changes nothing and skips the repaint.
    if (previewObject->sectorDirection() == Direction)
        return;
    previewObject->SetSectorDirection(quint8(Direction));
    Changed();
}

void TFigureSettingDialog::chkOutlineClick()
{
    previewObject->SetOutline(form.chkOutline->isChecked());
    EnableOutline();
    Changed();
}

void TFigureSettingDialog::chkFillClick()
{
    previewObject->SetFill(form.chkFill->isChecked());
    EnableFill();
    Changed();
}

void TFigureSettingDialog::rbGradientClick()
{
    previewObject->SetGradient(form.rbGradient->isChecked());
    EnableFill();
    Changed();
}

void TFigureSettingDialog::btnColorClick(QWidget *Panel, void (TFigureRect::*Setter)(qint32),
                                         CustomColorUse CustomColors)
{
    // The zero is never used: PickPanelColor starts from the panel's colour and sets color only on
    // OK.
    qint32 color = 0;
    if (!PickPanelColor(static_cast<TPaintPanel *>(Panel), color, CustomColors))
        return;
    (previewObject.get()->*Setter)(color);
    Changed();
}

void TFigureSettingDialog::btnLineColorClick()
{
    // Unlike the fill colours, the line colour dialog uses the shared custom colours.
    btnColorClick(form.pnlLineColor, &TFigureRect::SetLineColor, CustomColorUse::Shared);
}

void TFigureSettingDialog::PaintPreview(QPainter &Painter)
{
    TFigureRect &figure = *previewObject;
    figure.Draw(Painter, 0, 0);
    const int kind = figure.kind();
    // These kinds are drawn inside their view rectangle; any other kind, such as a line, always
    // gets the frame.
    const bool rectangle =
        kind == fkRectangle || kind == fkRoundRect || kind == fkEllipse || kind == fkSector || kind == fkDiamond;
    // The dotted frame appears only where the figure itself would show nothing or no box. For
    // example, an ellipse with neither outline nor fill gets the frame, as does every line.
    if (rectangle && (figure.outline() || figure.fill()))
        return;
    Painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine));
    Painter.setBrush(Qt::NoBrush);
    // Shrinking by one pixel keeps the one-pixel pen inside the view rectangle.
    Painter.drawRect(figure.GetViewRect().toQRect().adjusted(0, 0, -1, -1));
}

void TFigureSettingDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        // F1 opens the help topic of this dialog's HelpContext instead of reaching the default key
        // handling.
        ShowHelpTopic(HelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFigureSettingDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the first usable control of the shown page; for a line the outline box is
    // disabled, so focus falls to the line-type grid.
    if (form.pgcSetting->currentIndex() == 0)
        form.cmbKind->setFocus();
    else if (form.chkOutline->isEnabled())
        form.chkOutline->setFocus();
    else
        form.grdLineType->setFocus();
}
