// WordTry: the three text dialogs one after another, as a designer opens them for a free text, for
// trying them by hand on a desktop with an input method. Not part of the test run.
// The entry dialog first (the shipped examples), then the settings dialog on the text entered, then
// the layout font dialog on its font; each prints what OK returned.
#include "common/app/Folders.h"
#include "common/ui/ProgramEntry.h"
#include "drawing/model/WordRect.h"
#include "objectdialogs/LytFont.h"
#include "objectdialogs/WordEdit.h"
#include "objectdialogs/WordSet.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PrepareProgramWindows();
    QTemporaryDir settings;
    ProgramFolder = WithTrailingSeparator(QStringLiteral(QVD_PROGRAM_FOLDER));
    SettingsFolder = WithTrailingSeparator(settings.path());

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
