/*
 * Lays out the about box from top to bottom: the icon beside a block of title, version, notice and
 * address, then a grid with each library's version and kind-count rows and the telephone-book
 * month, then the system line, the memory line with a bar and a percent label, and the OK button.
 * Most labels are created empty but named, and TVersionInfo fills in their text. The struct only
 * keeps pointers to the widgets the window later writes to; the dialog, as their parent, owns them
 * all.
 */
#include "telephony/VerInfoUi.h"

#include "common/app/ProductInfo.h"
#include "common/controls/DialogButtons.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlMakers.h"
#include "telephony/QVComm.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace ControlMakers;

namespace {

QLabel *NamedLabel(const char *name, const QString &text, QWidget *parent)
{
    return Named(new QLabel(text, parent), name);
}

} // namespace

void TVersionInfoUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("VersionInfo"));
    dialog->setWindowTitle(QStringLiteral("バージョン情報"));
    dialog->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    auto *layout = new QVBoxLayout(dialog);
    auto *top = new QHBoxLayout;
    auto *imgIcon = NamedLabel("imgIcon", QString(), dialog);
    // Falls back to the style's computer icon when the application has no window icon set.
    const QIcon icon = QApplication::windowIcon().isNull() ? dialog->style()->standardIcon(QStyle::SP_ComputerIcon)
                                                           : QApplication::windowIcon();
    imgIcon->setPixmap(icon.pixmap(ScaleDpi(32)));
    top->addWidget(imgIcon, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    auto *lblTitle = NamedLabel("lblTitle", ProductTitle(), dialog);
    lblVersion = NamedLabel("lblVersion", QString(), dialog);
    QFont bold = dialog->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblVersion->setFont(bold);
    titles->addWidget(lblTitle);
    titles->addWidget(lblVersion);
    lblCopyright = NamedLabel("lblCopyright", QString(), dialog);
    titles->addWidget(lblCopyright);
    lblUrl = NamedLabel("lblUrl", QString(), dialog);
    QFont underlined = dialog->font();
    underlined.setUnderline(true);
    lblUrl->setFont(underlined);
    // Blue, underlined and with a pointing-hand cursor, the label looks like a link; the click
    // itself is handled by the window's event filter.
    lblUrl->setStyleSheet(QStringLiteral("color: blue;"));
    lblUrl->setCursor(Qt::PointingHandCursor);
    titles->addWidget(lblUrl);
    top->addLayout(titles, 1);
    layout->addLayout(top);

    auto *grid = new QGridLayout;
    int row = 0;
    // Writes the two new labels through the reference parameters into this struct's members and
    // takes two grid rows per library: library 0 uses rows 0 and 1, library 1 rows 2 and 3, which
    // leaves row 4 for the book month.
    const auto libraryRows = [&](int index, const char *versionName, const char *kindsName, QLabel *&version,
                                 QLabel *&kinds) {
        version = NamedLabel(versionName, QString(), dialog);
        kinds = NamedLabel(kindsName, QString(), dialog);
        // The caption is the library's name from CommDllNames followed by " Version".
        grid->addWidget(new QLabel(CommDllNames[index] + QStringLiteral(" Version"), dialog), row, 0);
        grid->addWidget(version, row++, 1);
        grid->addWidget(new QLabel(QStringLiteral("Support Adapters"), dialog), row, 0);
        grid->addWidget(kinds, row++, 1);
    };
    libraryRows(0, "lblQVComm3Version", "lblQVComm3Kinds", lblQVComm3Version, lblQVComm3Kinds);
    libraryRows(1, "lblQVComm3ipVersion", "lblQVComm3ipKinds", lblQVComm3ipVersion, lblQVComm3ipKinds);
    grid->addWidget(new QLabel(QStringLiteral("電話帳データ製造年月"), dialog), row, 0);
    lblTelBookDate = NamedLabel("lblTelBookDate", QString(), dialog);
    grid->addWidget(lblTelBookDate, row++, 1);
    layout->addLayout(grid);

    lblOS = NamedLabel("lblOS", QString(), dialog);
    layout->addWidget(lblOS);
    lblMemory = NamedLabel("lblMemory", QString(), dialog);
    layout->addWidget(lblMemory);
    auto *memoryRow = new QHBoxLayout;
    pbMemory = Named(new QProgressBar(dialog), "pbMemory");
    // The bar shows no text of its own, since lblMemoryPercent beside it shows the figure.
    pbMemory->setTextVisible(false);
    lblMemoryPercent = NamedLabel("lblMemoryPercent", QString(), dialog);
    // With stretch 1 the bar takes the spare width of the row.
    memoryRow->addWidget(pbMemory, 1);
    memoryRow->addWidget(lblMemoryPercent);
    layout->addLayout(memoryRow);

    btnOK = DialogButton(dialog, "btnOK", QStringLiteral("OK"));
    // As the default button, Enter activates OK, whose click the window connects to close.
    btnOK->setDefault(true);
    layout->addLayout(RightButtonRow({btnOK}));
}
