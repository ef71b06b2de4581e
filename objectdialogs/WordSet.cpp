/*
 * The text settings dialog works on previewObject, a copy that Setup makes from the caller's text.
 * Each control's handler writes its value into that copy and calls Changed, which repaints the
 * preview through pnlPreviewPaint. While Setup and SelectFontInList set the controls from the
 * object, settingUp is true, and every handler that can be reached by such a programmatic change
 * returns at once, so nothing is written back. The page shown is read from the settings file on
 * construction and written back on destruction. The expected order is construction, Setup, and
 * then showing the dialog.
 */
#include "objectdialogs/WordSet.h"

#include "common/app/HandlerGuard.h"
#include "common/app/IniKeys.h"
#include "common/app/Settings.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/PaintPanel.h"
#include "common/controls/UpDownEdit.h"
#include "common/text/FontHelpers.h"
#include "common/ui/AppSub.h"
#include "drawing/model/DrawColor.h"
#include "drawing/model/WordRect.h"
#include "objectdialogs/ColorPick.h"
#include "objectdialogs/FontChoice.h"
#include "objectdialogs/ObjectDialogParts.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

namespace {

// The settings section that holds the page shown, under the key "WordSet".
const QString Design = QStringLiteral("DESIGN");

} // namespace

// The dialog owns the preview object; it is empty until Setup copies a text into it.
TWordSettingDialog::TWordSettingDialog(QWidget *owner) : QDialog(owner), previewObject(std::make_unique<TWordRect>())
{
    form.setupUi(this);
    // The page index is read within 0 to 2, one value per tab.
    const IniKey keys[] = {{Design, QStringLiteral("WordSet"), &page, 0, IniRange, 0, 2}};
    LoadIniKeys(IniFile(SettingsFileName()), keys);
    form.pgcSetting->setCurrentIndex(page);
    FontChoice::FillFontList(form.lbFonts);
    form.pnlPreview->OnPaint = [this](TPaintPanel *, QPainter &painter, const QRect &) { pnlPreviewPaint(painter); };

    connect(form.lbFonts, &QListWidget::currentRowChanged, this, Guarded(this, &TWordSettingDialog::lbFontsClick));
    connect(form.cbxFSize, &QComboBox::currentIndexChanged, this, Guarded(this, &TWordSettingDialog::cbxFSizeClick));
    for (QCheckBox *box : {form.ckbBold, form.ckbItalic})
        connect(box, &QCheckBox::clicked, this, Guarded(this, &TWordSettingDialog::ckbStyleClick));
    connect(form.bbtnFontColor, &QPushButton::clicked, this, Guarded(this, &TWordSettingDialog::bbtnFontColorClick));
    // The up-down control reports through a callback instead of a signal. The destructor clears it
    // because it captures this.
    form.udVHRatio->OnChange = [this](TUpDownEdit *) { udVHRatioClick(); };
    // toggled fires for the button turned off as well, so only the button turned on reacts, and
    // one click calls rbDirectionClick once.
    connect(form.rbVertical, &QRadioButton::toggled, this, Guarded([this](bool on) {
                if (on)
                    rbDirectionClick(false);
            }));
    connect(form.rbHorizontal, &QRadioButton::toggled, this, Guarded([this](bool on) {
                if (on)
                    rbDirectionClick(true);
            }));
    // Index 0 to 2 in these arrays is the value each button writes; Setup indexes the same order
    // with alignment % 3 and alignment / 3.
    QRadioButton *const horz[] = {form.rbRight, form.rbHorzCenter, form.rbLeft};
    QRadioButton *const vert[] = {form.rbTop, form.rbVertCenter, form.rbBottom};
    for (int value = 0; value < 3; ++value) {
        connect(horz[value], &QRadioButton::clicked, this, Guarded([this, value] { rbHorzAlignClick(value); }));
        connect(vert[value], &QRadioButton::clicked, this, Guarded([this, value] { rbVertAlignClick(value); }));
    }
    connect(form.ckbLineSpace, &QCheckBox::clicked, this, Guarded(this, &TWordSettingDialog::ckbLineSpaceClick));
    // Both the check box and the combo go to one handler, which rereads both controls.
    connect(form.cbxLineSpace, &QComboBox::currentIndexChanged, this,
            Guarded(this, &TWordSettingDialog::ckbLineSpaceClick));
    connect(form.ckbWrap, &QCheckBox::clicked, this, Guarded(this, &TWordSettingDialog::ckbWrapClick));
    connect(form.ckbFrame, &QCheckBox::clicked, this, Guarded(this, &TWordSettingDialog::ckbFrameClick));
    connect(form.ckbBack, &QCheckBox::clicked, this, Guarded(this, &TWordSettingDialog::ckbBackClick));
    for (QComboBox *combo : {form.cbxLineCount, form.cbxCorner, form.cbxLineWidth})
        connect(combo, &QComboBox::currentIndexChanged, this, Guarded(this, &TWordSettingDialog::FrameViewtClick));
    // One handler serves both colour buttons; the flag says whether it edits the background
    // colour.
    connect(form.bbtnFrameColor, &QPushButton::clicked, this, Guarded([this] { bbtnFrameColorClick(false); }));
    connect(form.bbtnBackColor, &QPushButton::clicked, this, Guarded([this] { bbtnFrameColorClick(true); }));

    DialogConventions::install(this);
    // Enter in the last control of the font page and of the frame page jumps to whichever
    // direction button is checked.
    for (QWidget *control : {static_cast<QWidget *>(form.ckbItalic), static_cast<QWidget *>(form.ckbBack)})
        DialogConventions::setEnterRoute(control, [this] {
            DirectionButton()->setFocus();
            return true;
        });
    // Enter in the font list moves on like Enter in the other controls.
    DialogConventions::setEnterRoute(form.lbFonts, [] { return false; });
    // Enter in the line-width combo skips the frame colour button and goes on to the background
    // check box.
    DialogConventions::setEnterRoute(form.cbxLineWidth, [this] {
        form.ckbBack->setFocus();
        return true;
    });
    ObjectDialogParts::HelpKey(this, &HelpContext);
    CenterForm(this, owner);
}

TWordSettingDialog::~TWordSettingDialog()
{
    // Members such as previewObject are destroyed before the QDialog destructor deletes the child
    // widgets. Clearing the callbacks keeps a late paint or change from reaching a destroyed
    // object through this.
    form.pnlPreview->OnPaint = nullptr;
    form.udVHRatio->OnChange = nullptr;
    page = form.pgcSetting->currentIndex();
    const IniKey keys[] = {{Design, QStringLiteral("WordSet"), &page, 0, IniRange, 0, 2}};
    // The write is deferred and happens in UpdateFile.
    IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
    SaveIniKeys(ini, keys);
    ini.UpdateFile();
}

void TWordSettingDialog::Setup(const TWordRect &Source)
{
    // Setting the radio buttons below emits toggled. Without this flag, rbDirectionClick would
    // mirror the freshly fitted rectangle a second time.
    settingUp = true;
    TWordRect &word = *previewObject;
    word.Assign(Source);
    // The copy is fitted into the preview panel's contents rectangle, so the preview draws it at
    // offset 0,0.
    ObjectDialogParts::FitIntoPreview(word, form.pnlPreview->contentsRect());

    // The index is clamped to the combo's items, 0 to 27: index 0 is the automatic size and the
    // rest are table sizes.
    form.cbxFSize->setCurrentIndex(std::clamp<int>(word.fontSizeIndex(), 0, form.cbxFSize->count() - 1));
    const int aspect = std::clamp(word.aspectRatio(), form.udVHRatio->low(), form.udVHRatio->high());
    form.udVHRatio->setValue(aspect);
    (word.horizontal() ? form.rbHorizontal : form.rbVertical)->setChecked(true);
    // An alignment of 0 to 8 packs a row and a column. For example, 5 gives vert[1], the centre,
    // and horz[2], rbLeft.
    const int alignment = std::clamp(word.alignment(), 0, 8);
    QRadioButton *const vert[] = {form.rbTop, form.rbVertCenter, form.rbBottom};
    QRadioButton *const horz[] = {form.rbRight, form.rbHorzCenter, form.rbLeft};
    vert[alignment / 3]->setChecked(true);
    horz[alignment % 3]->setChecked(true);
    const int spacing = word.lineSpacing();
    form.ckbLineSpace->setChecked(spacing != 0);
    // A spacing of 0 means no fixed spacing and shows index 0. A spacing of n shows index n−1,
    // capped at the last item, so a spacing of 3 shows index 2.
    form.cbxLineSpace->setCurrentIndex(spacing == 0 ? 0 : std::min(spacing - 1, form.cbxLineSpace->count() - 1));
    form.cbxLineSpace->setEnabled(spacing != 0);
    form.ckbWrap->setChecked(word.wordWrap());

    TRectFrame &frame = word.frame();
    form.ckbFrame->setChecked(frame.visible());
    form.ckbBack->setChecked(frame.backFill());
    // Proposals that show at once when the border or the background is switched on.
    if (!frame.visible())
        frame.SetColor(0x0000FF);
    if (!frame.backFill())
        frame.SetBackColor(0xBFBFFF);
    form.cbxLineCount->setCurrentIndex(frame.doubleLine() ? 1 : 0);
    // The shape and the width index are capped to what the combos offer: two corner shapes and
    // three widths.
    form.cbxCorner->setCurrentIndex(std::min<int>(frame.shape(), 1));
    form.cbxLineWidth->setCurrentIndex(std::min<int>(frame.widthIndex(), 2));
    ShowColor(form.pnlFrameColor, frame.color());
    ShowColor(form.pnlBackColor, frame.backColor());
    // The flag is cleared before EnableFrame and Changed, which only read controls and repaint.
    settingUp = false;

    EnableFrame();
    Changed();
}

void TWordSettingDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The font list and the font page's controls are set from the preview object each time the
    // dialog is shown.
    SelectFontInList();
    switch (form.pgcSetting->currentIndex()) {
    case 0:
        form.lbFonts->setFocus();
        break;
    // On the alignment page, focus goes to the checked horizontal alignment button.
    case 1:
        for (QRadioButton *button : {form.rbRight, form.rbHorzCenter, form.rbLeft})
            if (button->isChecked())
                button->setFocus();
        break;
    default:
        form.ckbFrame->setFocus();
    }
}

void TWordSettingDialog::SelectFontInList()
{
    // Selecting the row emits currentRowChanged. The flag keeps lbFontsClick from writing the
    // list's font back.
    settingUp = true;
    const TFont &font = previewObject->font();
    FontChoice::SelectFont(form.lbFonts, font.Name);
    form.lblCharSet->setText(FontChoice::CharsetCaption(font.Charset));
    form.ckbBold->setChecked(font.Style & FONT_BOLD);
    form.ckbItalic->setChecked(font.Style & FONT_ITALIC);
    ShowColor(form.pnlFontColor, font.Color);
    settingUp = false;
}

void TWordSettingDialog::lbFontsClick()
{
    // row is −1 when the list has no current row. It is checked before the row's item is read.
    const int row = form.lbFonts->currentRow();
    if (settingUp || row < 0)
        return;
    TFont font = previewObject->font();
    // The name comes from the row's text and the charset from the row itself, so both change
    // together.
    font.Name = form.lbFonts->item(row)->text();
    font.Charset = FontChoice::RowCharset(form.lbFonts, row);
    previewObject->SetFont(font);
    form.lblCharSet->setText(FontChoice::CharsetCaption(font.Charset));
    Changed();
}

void TWordSettingDialog::cbxFSizeClick()
{
    if (settingUp)
        return;
    previewObject->SetFontSizeIndex(form.cbxFSize->currentIndex());
    Changed();
}

void TWordSettingDialog::ckbStyleClick()
{
    if (settingUp)
        return;
    TFont font = previewObject->font();
    // Only the bold and italic bits are taken from the check boxes; StyleWith is given the old
    // style for the rest.
    font.Style = FontChoice::StyleWith(font.Style, form.ckbBold->isChecked(), form.ckbItalic->isChecked());
    previewObject->SetFont(font);
    Changed();
}

// There is no settingUp check because a button click never comes from setting controls.
void TWordSettingDialog::bbtnFontColorClick()
{
    TFont font = previewObject->font();
    // PickColor edits font.Color in place. When it returns false, the font, the swatch and the
    // preview stay as they were.
    if (!PickColor(this, font.Color, CustomColorUse::Shared))
        return;
    previewObject->SetFont(font);
    ShowColor(form.pnlFontColor, font.Color);
    Changed();
}

void TWordSettingDialog::udVHRatioClick()
{
    if (settingUp)
        return;
    previewObject->SetAspectRatio(form.udVHRatio->value());
    Changed();
}

void TWordSettingDialog::rbDirectionClick(bool Horizontal)
{
    if (settingUp)
        return;
    TWordRect &word = *previewObject;
    word.SetHorizontal(Horizontal);
    // Mirrored across the diagonal: the square preview keeps a centred text centred.
    const DesignRectangle r = word.GetDesignRect();
    // The x and y coordinates of the corners swap, and with them width and height: a rectangle 100
    // wide and 40 high becomes 40 wide and 100 high.
    word.SetDesignRect({r.Top, r.Left, r.Top + r.height(), r.Left + r.width()});
    Changed();
}

void TWordSettingDialog::rbHorzAlignClick(int Value)
{
    const int alignment = previewObject->alignment();
    // The vertical part (alignment / 3) is kept and the horizontal part replaced. For example, 4
    // with Value 2 gives 3 + 2 = 5.
    previewObject->SetAlignment(alignment / 3 * 3 + Value);
    Changed();
}

void TWordSettingDialog::rbVertAlignClick(int Value)
{
    const int alignment = previewObject->alignment();
    // The horizontal part (alignment % 3) is kept. For example, 5 with Value 0 gives 0 + 2 = 2.
    previewObject->SetAlignment(Value * 3 + alignment % 3);
    Changed();
}

void TWordSettingDialog::ckbLineSpaceClick()
{
    if (settingUp)
        return;
    const bool fixed = form.ckbLineSpace->isChecked();
    form.cbxLineSpace->setEnabled(fixed);
    // The combo index plus 1 is stored, so 0 still means no fixed spacing; index 0 stores 1.
    previewObject->SetLineSpacing(fixed ? quint8(form.cbxLineSpace->currentIndex() + 1) : 0);
    Changed();
}

void TWordSettingDialog::ckbWrapClick()
{
    previewObject->SetWordWrap(form.ckbWrap->isChecked());
    Changed();
}

void TWordSettingDialog::ckbFrameClick()
{
    // The visibility is stored at once, and EnableFrame then follows the check box.
    previewObject->frame().SetVisible(form.ckbFrame->isChecked());
    EnableFrame();
    Changed();
}

void TWordSettingDialog::ckbBackClick()
{
    previewObject->frame().SetBackFill(form.ckbBack->isChecked());
    EnableFrame();
    Changed();
}

void TWordSettingDialog::FrameViewtClick()
{
    if (settingUp)
        return;
    TRectFrame &frame = previewObject->frame();
    // Combo index 1 is the double line.
    frame.SetDoubleLine(form.cbxLineCount->currentIndex() == 1);
    frame.SetShape(quint8(form.cbxCorner->currentIndex()));
    frame.SetWidthIndex(quint8(form.cbxLineWidth->currentIndex()));
    Changed();
}

void TWordSettingDialog::bbtnFrameColorClick(bool Back)
{
    TRectFrame &frame = previewObject->frame();
    // The current colour seeds the picker and receives the new one. Cancelling leaves the frame
    // and its swatch unchanged.
    qint32 color = Back ? frame.backColor() : frame.color();
    if (!PickColor(this, color, CustomColorUse::None))
        return;
    if (Back)
        frame.SetBackColor(color);
    else
        frame.SetColor(color);
    ShowColor(Back ? form.pnlBackColor : form.pnlFrameColor, color);
    Changed();
}

void TWordSettingDialog::EnableFrame()
{
    // The border's label, combos and colour button follow ckbFrame; the background colour controls
    // follow ckbBack.
    const bool border = form.ckbFrame->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{form.lblLineCount, form.cbxLineCount, form.lblCorner,
                                                             form.cbxCorner, form.lblLineWidth, form.cbxLineWidth,
                                                             form.lblFrameColor, form.bbtnFrameColor})
        control->setEnabled(border);
    const bool back = form.ckbBack->isChecked();
    form.lblBackColor->setEnabled(back);
    form.bbtnBackColor->setEnabled(back);
}

QAbstractButton *TWordSettingDialog::DirectionButton() const
{
    // When neither button is checked, the horizontal button is returned.
    return form.rbVertical->isChecked() ? form.rbVertical : form.rbHorizontal;
}

void TWordSettingDialog::Changed()
{
    // update only schedules the repaint, so several changes in a row paint once.
    form.pnlPreview->update();
}

void TWordSettingDialog::pnlPreviewPaint(QPainter &Painter)
{
    TWordRect &word = *previewObject;
    // Offset 0,0 is used because Setup already fitted the text into the preview's coordinates.
    word.Draw(Painter, 0, 0);
    if (word.frame().visible() || word.frame().backFill())
        return;
    // Without border and background the extent of the frame stays visible.
    Painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine));
    Painter.setBrush(Qt::NoBrush);
    // The 1-pixel pen is drawn one pixel inside the right and bottom edges, so the dotted outline
    // falls within the view rectangle.
    Painter.drawRect(word.GetViewRect().toQRect().adjusted(0, 0, -1, -1));
}
