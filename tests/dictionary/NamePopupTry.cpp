// A small window with a name edit and its reading edit that runs the name popup as the program's
// windows do, for trying it by hand on a desktop with an input method. Not part of the test run.
#include "dictionary/TntNMDic.h"

#include "common/app/Folders.h"
#include "platform/FontSubstitutes.h"

#include <QApplication>
#include <QFormLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    ProgramFolder = WithTrailingSeparator(QStringLiteral(QVD_PROGRAM_FOLDER));

    QWidget window;
    window.setWindowTitle(QStringLiteral("名前の候補"));
    auto *layout = new QFormLayout(&window);
    auto *name = new TTntNMDEdit(&window);
    auto *reading = new QLineEdit(&window);
    name->SetAssociate(reading);
    layout->addRow(QStringLiteral("氏名"), name);
    layout->addRow(QStringLiteral("フリガナ"), reading);
    name->OnConvertNeed = [&window](TTntNMDEdit *edit, TNameDicKind kind, bool show, const QString &value) {
        NameDicConvertNeed(&window, edit, 0, kind, show, value);
    };
    name->OnConvertKeyDown = [](TTntNMDEdit *, quint32 key, bool &result) { NameDicConvertKeyDown(key, result); };
    MsgTarget target(&window);
    target.setHandler(WM_NAMEDICSELECT, [name](WindowMessage &) { NameDicSelect([name](int) { return name; }); });
    window.resize(360, 90);
    window.show();
    return app.exec();
}
