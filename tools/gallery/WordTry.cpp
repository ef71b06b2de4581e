// WordTry: the designers' object dialogs, for trying them by hand on a desktop with an input method.
// Not part of the test run.
// `WordTry` opens the three text dialogs one after another, as a designer opens them for a free text:
// the entry dialog first (the shipped examples), then the settings dialog on the text entered, then
// the layout font dialog on its font; each prints what OK returned.
// `WordTry NAME` opens the gallery's dialog NAME (e.g. TIllustSettingDialog.Mask,
// TFigureSettingDialog.Color, TQRCodeSettingDialog.Text) on the gallery's sample data and prints
// the object OK leaves in it.
#include "common/app/Folders.h"
#include "common/database/DBInfo.h"
#include "common/ui/ProgramEntry.h"
#include "dictionary/DicLibraries.h"
#include "drawing/model/FigureRect.h"
#include "drawing/model/IllustRect.h"
#include "drawing/model/MaskList.h"
#include "drawing/model/QRCodeRect.h"
#include "drawing/model/WordRect.h"
#include "objectdialogs/FgrSet.h"
#include "objectdialogs/IlstSet.h"
#include "objectdialogs/LytFont.h"
#include "objectdialogs/QRCodeSet.h"
#include "objectdialogs/WordEdit.h"
#include "objectdialogs/WordSet.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/SampleProgram.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int TextDialogs()
{
    TWordRect word;
    word.SetDesignRect({0, 0, 240, 100});
    {
        TWordEditDialog edit(nullptr);
        edit.SetFont(word.font());
        edit.SetHorizontal(word.horizontal() ? 1 : 0);
        if (edit.exec() != QDialog::Accepted)
            return 0;
        const QStringList lines = edit.Lines();
        word.SetLineCount(int(lines.size()));
        for (int i = 0; i < lines.size(); ++i)
            word.SetLine(i, lines[i]);
        word.SetHorizontal(edit.GetHorizontal());
        std::printf("lines %d, horizontal %d\n", int(lines.size()), int(edit.GetHorizontal()));
    }
    {
        TWordSettingDialog setting(nullptr);
        setting.Setup(word);
        if (setting.exec() != QDialog::Accepted)
            return 0;
        const TWordRect &preview = setting.PreviewObject();
        std::printf("face %s, size index %d, alignment %d, spacing %d\n", qPrintable(preview.font().Name),
                    preview.fontSizeIndex(), preview.alignment(), int(preview.lineSpacing()));
        word.SetFont(preview.font());
    }
    TLayoutFontDialog font(nullptr);
    font.SetFont(word.font());
    if (font.exec() == QDialog::Accepted)
        std::printf("font %s, style %d, colour %06X, all %d\n", qPrintable(font.GetFont().Name), font.GetFont().Style,
                    unsigned(font.GetFont().Color), int(font.GetApplyToAll()));
    return 0;
}

void PrintRect(const char *name, const DesignRectangle &r)
{
    std::printf("%s %d,%d-%d,%d\n", name, int(r.Left), int(r.Top), int(r.Right), int(r.Bottom));
}

void PrintFrame(const TRectFrame &frame)
{
    std::printf("frame visible %d, double %d, shape %d, width %d, colour %06X, back %d %06X\n", int(frame.visible()),
                int(frame.doubleLine()), int(frame.shape()), int(frame.widthIndex()), unsigned(frame.color()),
                int(frame.backFill()), unsigned(frame.backColor()));
}

// What a designer takes back from the dialog after OK.
void PrintResult(QDialog *dialog)
{
    if (auto *illust = qobject_cast<TIllustSettingDialog *>(dialog)) {
        const TIllustRect &o = illust->PreviewObject();
        PrintRect("design", o.GetDesignRect());
        PrintRect("crop", o.cropRect());
        std::printf("mask %d, transparent %06X, flip h %d v %d, rotation %d\n", int(o.maskIndex()),
                    unsigned(o.transparentColor()), int(o.flipH()), int(o.flipV()), int(o.rotation()));
        PrintFrame(o.frame());
    } else if (auto *figure = qobject_cast<TFigureSettingDialog *>(dialog)) {
        const TFigureRect &o = figure->PreviewObject();
        std::printf("kind %d, outline %d, line width %d type %d colour %06X, fill %d gradient %d %06X %06X angle %d\n",
                    int(o.kind()), int(o.outline()), int(o.lineWidth()), int(o.lineType()), unsigned(o.lineColor()),
                    int(o.fill()), int(o.gradient()), unsigned(o.color1()), unsigned(o.color2()),
                    int(o.gradientAngle()));
    } else if (auto *qr = qobject_cast<TQRCodeSettingDialog *>(dialog)) {
        const TQRCodeRect &o = qr->PreviewObject();
        std::printf("kind %d, cell %d, colour %06X\ntext %s\nname %s, kana %s, tel %s %s, mail %s %s, memo %s\n"
                    "mail to %s, subject %s, body %s\n",
                    int(o.ContentKind), int(o.CellSize), unsigned(o.ForeColor), qPrintable(o.Text), qPrintable(o.Name),
                    qPrintable(o.Kana), qPrintable(o.GetTel(0)), qPrintable(o.GetTel(1)), qPrintable(o.GetMail(0)),
                    qPrintable(o.GetMail(1)), qPrintable(o.Memo), qPrintable(o.MailTo), qPrintable(o.Subject),
                    qPrintable(o.Body));
    } else {
        std::printf("accepted\n");
    }
}

int GalleryDialog(const QString &name)
{
    QTemporaryDir root;
    if (!OpenSampleProgram(root.path())) {
        std::fprintf(stderr, "WordTry: the sample database could not be opened\n");
        return 1;
    }
    // Held for the whole run, as the designers hold them: the mask thumbnails and the name popup.
    RegisterMaskFiles(ProgramFolder);
    LoadDictionaryLibraries();
    int result = 1;
    for (const GalleryWindow &entry : GalleryWindows()) {
        if (entry.name != name)
            continue;
        QWidget *window = entry.make();
        if (auto *dialog = qobject_cast<QDialog *>(window)) {
            if (dialog->exec() == QDialog::Accepted)
                PrintResult(dialog);
            result = 0;
        } else {
            std::fprintf(stderr, "WordTry: %s is no dialog\n", qPrintable(name));
        }
        delete window;
        break;
    }
    if (result != 0)
        std::fprintf(stderr, "WordTry: no dialog %s in the gallery\n", qPrintable(name));
    UnloadDictionaryLibraries();
    FreeMaskList();
    delete DMQVDiner;
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PrepareProgramWindows();
    if (argc > 1)
        return GalleryDialog(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir settings;
    ProgramFolder = WithTrailingSeparator(QStringLiteral(QVD_PROGRAM_FOLDER));
    SettingsFolder = WithTrailingSeparator(settings.path());
    return TextDialogs();
}
