// The data utility's windows, one line each.
#include "tools/gallery/Gallery.h"

#include "common/app/ProductInfo.h"
#include "utility/Main.h"

#include <QTabWidget>
#include <QTimer>

namespace {

// The main window on one of its tabs.
QWidget *UtilMainForm(int tab)
{
    SetRunningProductTitle(UtilProductTitle());
    auto *form = new TMainForm;
    form->FormCreate();
    // Showing the window opens its first tab; the wanted one follows once it is shown.
    QTimer::singleShot(0, form, [form, tab] { form->ui.pgctlUtility->setCurrentIndex(tab); });
    return form;
}

} // namespace

const QList<GalleryWindow> &GalleryWindows()
{
    static const QList<GalleryWindow> windows = {
        {QStringLiteral("QVDinerUtil.TMainForm.tabstDBManagement"), [] { return UtilMainForm(0); }},
        {QStringLiteral("QVDinerUtil.TMainForm.tabstPackageConvert"), [] { return UtilMainForm(1); }},
        {QStringLiteral("QVDinerUtil.TMainForm.tabstDataConvert"), [] { return UtilMainForm(2); }},
    };
    return windows;
}
