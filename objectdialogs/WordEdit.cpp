/*
 * Edits a free text's lines and writing direction, with a browser of example sentences read from
 * files below the program folder. The constructor builds the form, routes the list and button
 * signals through Guarded, and restores the saved browser state and size. The first show queues
 * the reading of the class index, which fills the class list and loads the first class's examples.
 * Choosing a class reloads the examples, choosing an example shows its text, and append or rewrite
 * copies that text into the entry. Showing or hiding the browser grows or shrinks the window by
 * the browser's height and resets the minimum size; done saves the state however the dialog
 * closes.
 */
#include "objectdialogs/WordEdit.h"

#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "common/app/IniKeys.h"
#include "common/app/ProductInfo.h"
#include "common/app/Settings.h"
#include "common/controls/DialogConventions.h"
#include "common/text/StrFunc.h"
#include "common/ui/AppSub.h"
#include "common/ui/MsgBoxPos.h"
#include "objectdialogs/FontChoice.h"
#include "objectdialogs/ObjectDialogParts.h"
#include "platform/IniFile.h"
#include "platform/RegularFile.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSizeGrip>

#include <algorithm>

namespace {

const QString WordEdit = QStringLiteral("WORDEDIT");
// With the browser hidden, the smallest height drops by the browser's height.
constexpr int HiddenMinHeight = WordEditHeight - WordEditBrowserHeight; // 179
constexpr int EntryPoints = 11;

QString IndexFileName()
{
    // The example files named in this index are read from Common/ below the same program folder.
    return ProgramFolder + QStringLiteral("Common/Text/Index.rbf");
}

// The memo's line breaks are LF; the example files' are CR LF.
QString AsMemoText(const QString &text)
{
    QString memo = text;
    // Only CR LF pairs are replaced; a lone CR stays as it is.
    memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return memo;
}

} // namespace

TWordEditDialog::TWordEditDialog(QWidget *owner) : QDialog(owner)
{
    form.setupUi(this);
    // Horizontal writing is the default until SetHorizontal is called.
    form.rbHorizontal->setChecked(true);

    // currentRowChanged fires for keyboard moves as well as clicks, so stepping through either
    // list loads the class or shows the example. A double-click on an example appends it just as
    // the append button does.
    connect(form.lbClass, &QListWidget::currentRowChanged, this, Guarded(this, &TWordEditDialog::lbClassClick));
    connect(form.lbIndex, &QListWidget::currentRowChanged, this, Guarded(this, &TWordEditDialog::lbIndexClick));
    connect(form.lbIndex, &QListWidget::itemDoubleClicked, this, Guarded(this, &TWordEditDialog::bbtnAppendClick));
    connect(form.bbtnExample, &QPushButton::clicked, this, Guarded(this, &TWordEditDialog::bbtnExampleClick));
    connect(form.bbtnAppend, &QPushButton::clicked, this, Guarded(this, &TWordEditDialog::bbtnAppendClick));
    connect(form.bbtnRewrite, &QPushButton::clicked, this, Guarded(this, &TWordEditDialog::bbtnRewriteClick));
    // Both buttons end in done, so the settings are saved either way.
    connect(form.btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(form.btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    DialogConventions::install(this);
    // Enter on a direction button confirms, as on any control of this dialog but the entry.
    for (QRadioButton *button : {form.rbHorizontal, form.rbVertical})
        DialogConventions::setEnterRoute(button, [this] {
            form.btnOK->click();
            return true;
        });
    ObjectDialogParts::HelpKey(this, &HelpContext);
    // The settings are loaded before CenterForm, so the dialog is centred at its restored size.
    LoadSettings();
    CenterForm(this, owner);
}

QStringList TWordEditDialog::Lines() const
{
    const QString text = form.memWords->toPlainText();
    // An empty entry gives no lines rather than one empty line.
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    // Only one trailing empty piece is dropped: "a\nb\n" gives two lines, but "a\n\n" gives "a"
    // and "".
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

void TWordEditDialog::SetLines(const QStringList &Lines)
{
    // The join adds no final break, so Lines returns the same list, except that a trailing empty
    // item is lost: ["a", ""] becomes "a\n" and reads back as ["a"].
    form.memWords->setPlainText(Lines.join(u'\n'));
}

void TWordEditDialog::SetHorizontal(int Value)
{
    (Value == 0 ? form.rbVertical : form.rbHorizontal)->setChecked(true);
}

bool TWordEditDialog::GetHorizontal() const
{
    // Anything other than a checked vertical button counts as horizontal.
    return !form.rbVertical->isChecked();
}

void TWordEditDialog::SetFont(const TFont &Font)
{
    form.memWords->setFont(FontChoice::ScreenFont(FontChoice::HorizontalFont(Font, EntryPoints)));
}

void TWordEditDialog::LoadSettings()
{
    int width = 0;
    int height = 0;
    const IniKey keys[] = {
        {WordEdit, QStringLiteral("Example"), &example, 0, IniRange, 0, 1},
        {WordEdit, QStringLiteral("Width"), &width, 0, IniSpecial},
        {WordEdit, QStringLiteral("Height"), &height, 0, IniSpecial},
    };
    const IniFile ini(SettingsFileName());
    LoadIniKeys(ini, keys);
    // Only the hidden state is applied here; ShowExamples(false) also shrinks the window by the
    // browser's height.
    if (example == 0)
        ShowExamples(false);
    SetMinimumForBrowser();
    // The designed size stays unless both keys are there.
    if (ini.ValueExists(WordEdit, keys[1].key) && ini.ValueExists(WordEdit, keys[2].key)) {
        width = ini.ReadInteger(WordEdit, keys[1].key, WordEditWidth);
        height = ini.ReadInteger(WordEdit, keys[2].key, WordEditHeight);
        // Stored values below the minimum are raised to it; for example, a stored height of 100
        // with the browser hidden becomes 179. ScaleDpi then turns the design units into screen
        // units.
        const int least = example == 1 ? WordEditHeight : HiddenMinHeight;
        resize(ScaleDpi(std::max(width, WordEditWidth)), ScaleDpi(std::max(height, least)));
    }
}

void TWordEditDialog::SaveSettings()
{
    // The size is saved in design units, so LoadSettings can scale it again for a screen with a
    // different dpi.
    int width = ScaleDpi(this->width(), false);
    int height = ScaleDpi(this->height(), false);
    const IniKey keys[] = {
        {WordEdit, QStringLiteral("Example"), &example, 0, IniRange, 0, 1},
        {WordEdit, QStringLiteral("Width"), &width, 0, IniSpecial},
        {WordEdit, QStringLiteral("Height"), &height, 0, IniSpecial},
    };
    IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
    SaveIniKeys(ini, keys);
    ini.UpdateFile();
}

void TWordEditDialog::SetMinimumForBrowser()
{
    setMinimumSize(ScaleDpi(WordEditWidth), ScaleDpi(example == 1 ? WordEditHeight : HiddenMinHeight));
}

void TWordEditDialog::ShowExamples(bool Show)
{
    const int browser = ScaleDpi(WordEditBrowserHeight);
    // The primary screen stands in when the dialog has no screen yet. The frame height is the
    // window's outer height minus its client height.
    const QRect work = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const int frame = frameGeometry().height() - height(); // the caption bar and borders
    if (Show) {
        form.bbtnExample->setText(QStringLiteral("文例を隠す(&E)"));
        // A window that would outgrow the work area takes its height; the entry gives up the rest.
        const int grown = std::min(height() + browser, work.height() - frame);
        form.pnlExample->show();
        SetMinimumForBrowser();
        // The minimum is lowered to grown when the browser's minimum would stop the resize. For
        // example, with client 300, browser 200, work area 480 and frame 30, grown = min(500, 450)
        // = 450.
        setMinimumHeight(std::min(minimumHeight(), grown));
        resize(width(), grown);
        // y() is the top of the frame, so the window's bottom is y + frame + grown. With y = 100
        // and a work area starting at 0, the overshoot is 100 + 30 + 450 − 480 = 100, and the
        // window moves up to 0.
        const int overshoot = y() + frame + grown - (work.y() + work.height());
        if (overshoot > 0)
            move(x(), y() - overshoot);
    } else {
        form.bbtnExample->setText(QStringLiteral("文例を表示(&E)"));
        form.pnlExample->hide();
        SetMinimumForBrowser();
        // The window shrinks by the browser's height but never below the new minimum.
        resize(width(), std::max(height() - browser, minimumHeight()));
    }
}

void TWordEditDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The grip is kept in the bottom-right corner and raised so that no other control covers it.
    form.pnlGrip->move(width() - form.pnlGrip->width(), height() - form.pnlGrip->height());
    form.pnlGrip->raise();
}

void TWordEditDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    form.memWords->setFocus();
    // The index is read only on the first show, even if the dialog is shown again.
    if (indexLoaded)
        return;
    indexLoaded = true;
    // After the dialog is up, so that a message box stands over it.
    QMetaObject::invokeMethod(
        this, [this] { RunGuarded([this] { LoadExampleIndex(); }); }, Qt::QueuedConnection);
}

void TWordEditDialog::done(int result)
{
    SaveSettings();
    QDialog::done(result);
}

void TWordEditDialog::LoadExampleIndex()
{
    QByteArray bytes;
    // When the index cannot be read, both lists stay empty and the dialog remains usable.
    if (!ReadRegularFile(IndexFileName(), AnyFileSize, bytes)) {
        MessageBoxPos(this, QStringLiteral("例分ファイルが見つかりません  "), ProductTitle(), MB_OK | MB_ICONERROR,
                      MBP_CENTER_OWNER);
        return;
    }
    const QList<ExampleClass> classes = ParseExampleIndex(bytes);
    fileNames.clear();
    // The blocker lasts until the function returns, so neither the filling nor setCurrentRow(0)
    // fires lbClassClick; that is why LoadExamples(0) is called directly.
    QSignalBlocker block(form.lbClass);
    form.lbClass->clear();
    for (int i = 0; i < classes.size(); ++i) {
        form.lbClass->addItem(QStringLiteral("%1: %2").arg(i + 1).arg(classes[i].name));
        fileNames.append(classes[i].fileName);
    }
    if (classes.isEmpty())
        return;
    form.lbClass->setCurrentRow(0);
    LoadExamples(0);
}

void TWordEditDialog::LoadExamples(int Index)
{
    // Everything is cleared first, so a failed read leaves the browser empty instead of showing
    // the previous class.
    examples.clear();
    {
        // The blocker is scoped so that clearing the list does not run lbIndexClick before the new
        // examples are read.
        QSignalBlocker block(form.lbIndex);
        form.lbIndex->clear();
    }
    form.memExample->clear();
    std::optional<QList<WordExample>> read;
    if (Index >= 0 && Index < fileNames.size()) {
        QByteArray bytes;
        if (ReadRegularFile(ExampleFilePath(ProgramFolder + QStringLiteral("Common/"), fileNames[Index]), AnyFileSize,
                            bytes))
            read = ParseExamples(bytes);
    }
    // A class beyond the list, a missing file and a damaged one alike.
    if (!read) {
        MessageBoxPos(this, QStringLiteral("例文データがありません  "), ProductTitle(), MB_OK | MB_ICONERROR,
                      MBP_CENTER_OWNER);
        return;
    }
    examples = *read;
    // The blocker also covers setCurrentRow(0), so lbIndexClick is called directly after it.
    QSignalBlocker block(form.lbIndex);
    for (int i = 0; i < examples.size(); ++i)
        form.lbIndex->addItem(QStringLiteral("%1: %2").arg(i + 1).arg(examples[i].title));
    if (examples.isEmpty())
        return;
    form.lbIndex->setCurrentRow(0);
    lbIndexClick();
}

void TWordEditDialog::lbClassClick()
{
    const int row = form.lbClass->currentRow();
    // A row of −1 means there is no selection, and nothing is loaded.
    if (row >= 0)
        LoadExamples(row);
}

void TWordEditDialog::lbIndexClick()
{
    form.memExample->setPlainText(AsMemoText(ShownExample()));
}

QString TWordEditDialog::ShownExample() const
{
    const int row = form.lbIndex->currentRow();
    // When no example is selected, or the row is out of range, the text is empty.
    return row >= 0 && row < examples.size() ? examples[row].text : QString();
}

void TWordEditDialog::bbtnExampleClick()
{
    example = example == 1 ? 0 : 1;
    ShowExamples(example == 1);
}

void TWordEditDialog::bbtnAppendClick()
{
    // Without a chosen example the entry is left unchanged; this covers a double-click as well.
    if (form.lbIndex->currentRow() < 0)
        return;
    QString text = TrimText(form.memWords->toPlainText());
    // A line break is added only when the trimmed entry still has text, so an empty entry receives
    // the example alone.
    if (!text.isEmpty())
        text += u'\n';
    form.memWords->setPlainText(text + AsMemoText(ShownExample()));
}

void TWordEditDialog::bbtnRewriteClick()
{
    if (form.lbIndex->currentRow() < 0)
        return;
    // The example replaces the whole entry.
    form.memWords->setPlainText(AsMemoText(ShownExample()));
}
