// One line per window. A window's owner is made here when it needs one; everything else (folders,
// settings, the sample database in DMQVDiner) is ready when the makers run.
#include "tools/gallery/Gallery.h"

#include "shell/InputPW.h"
#include "shell/Main.h"
#include "shell/Splash.h"

#include <QMenu>

const QList<GalleryWindow> &GalleryWindows()
{
    static const QList<GalleryWindow> windows = {
        {QStringLiteral("TMainForm"),
         [] {
             auto *f = new TMainForm;
             f->LoadMenuPosition();
             return f;
         }},
        {QStringLiteral("TMainForm.pmTray"), [] { return (new TMainForm)->ui.pmTray; }},
        {QStringLiteral("TSplashForm"), [] { return new TSplashForm; }},
        {QStringLiteral("TInputPassword"), [] { return new TInputPassword(nullptr); }},
    };
    return windows;
}
