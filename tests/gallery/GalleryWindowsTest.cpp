// Rules that hold in every window of the program, checked over the gallery's windows on its sample
// database: titles are the windows' captions, Enter presses a focused button, and nothing is cut
// off at the screen resolution the test runs at (96 dpi, and 120 through QT_FONT_DPI).
#include "tools/gallery/Gallery.h"
#include "tools/gallery/SampleProgram.h"

#include "common/database/DBInfo.h"
#include "common/ui/ProgramEntry.h"
#include "support/MessageBoxRecorder.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// SetUp prepares the program's windows and opens the sample program in a fresh temporary folder
// for each test. TearDown deletes whatever DMQVDiner points to and nulls it, so the next test does
// not start with a dangling pointer.
class GalleryWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareProgramWindows();
        ASSERT_TRUE(root.isValid());
        // An ASSERT in SetUp ends the test before its body runs.
        ASSERT_TRUE(OpenSampleProgram(root.path()));
    }

    void TearDown() override
    {
        delete DMQVDiner;
        DMQVDiner = nullptr;
    }

    // Finds the gallery entry by name, and the first match wins. An unknown name records a failure
    // and gives nullptr, which the callers' ASSERT_TRUE(window) then stops on.
    static QWidget *make(const QString &name)
    {
        for (const GalleryWindow &entry : GalleryWindows())
            if (entry.name == name)
                return entry.make();
        ADD_FAILURE() << "no gallery window " << qPrintable(name);
        return nullptr;
    }

    // The window and whatever owner the gallery made for it.
    static void discard(QPointer<QWidget> window)
    {
        // Climbs to the top-level owner and deletes it, which takes the window with it as a child.
        // A window already deleted arrives as null through QPointer, and then nothing is deleted.
        QWidget *top = window;
        while (top && top->parentWidget())
            top = top->parentWidget();
        delete top;
    }

    QTemporaryDir root;
    MessageBoxRecorder boxes;
};

TEST_F(GalleryWindowsTest, TitlesAreTheWindowsCaptionsAlone)
{
    // Keys are gallery entry names, and some carry a suffix after a dot. The comparison is exact,
    // so nothing may be added to or left off a caption.
    const QList<std::pair<QString, QString>> captions = {
        {QStringLiteral("TMainForm"), QStringLiteral("飲食店向けテブロ メニュー")},
        {QStringLiteral("TInputPassword"), QStringLiteral("起動時パスワードの入力")},
        {QStringLiteral("TEnvironment.1"), QStringLiteral("環境設定")},
        {QStringLiteral("TCallsTelephone"), QStringLiteral("発信")},
        {QStringLiteral("TGetRecvHis"), QStringLiteral("着信履歴取り込み")},
        {QStringLiteral("TSetIPPBXDetail"), QStringLiteral("対応機器の詳細設定")},
        {QStringLiteral("TVersionInfo"), QStringLiteral("バージョン情報")},
        {QStringLiteral("TMeiboView"), QStringLiteral("お客様名簿 詳細")},
        {QStringLiteral("TMeiboView.Main"), QStringLiteral("お客様名簿 詳細  - 照会 -")},
        {QStringLiteral("TMeiboList"), QStringLiteral("お客様名簿一覧")},
        {QStringLiteral("TMeiboSearch"), QStringLiteral("お客様名簿 検索条件")},
        {QStringLiteral("TRecvHisList"), QStringLiteral("着信履歴一覧")},
        {QStringLiteral("TRecvHisSearch"), QStringLiteral("着信履歴 検索条件")},
        {QStringLiteral("TRsvHisList"), QStringLiteral("予約履歴一覧")},
        {QStringLiteral("TInputList"), QStringLiteral("入力リストの編集")},
        {QStringLiteral("TSetDishMenu"), QStringLiteral("料理メニュー設定")},
        {QStringLiteral("TMapFanView"), QStringLiteral("MapFan")},
        {QStringLiteral("TDicSearch.Tel"), QStringLiteral("検索")},
        {QStringLiteral("TLayoutForm"), QStringLiteral("宛名印刷 - 新規")},
        {QStringLiteral("TLabelForm"), QStringLiteral("ラベル印刷 - 新規")},
        {QStringLiteral("TLabelForm.Card"), QStringLiteral("名刺印刷 - 新規")},
    };
    for (const auto &[name, caption] : captions) {
        QPointer<QWidget> window = make(name);
        ASSERT_TRUE(window);
        // The title is read after show, so a title set while the window is being shown is
        // included.
        window->show();
        EXPECT_EQ(window->windowTitle(), caption) << qPrintable(name);
        discard(window);
    }
}

// Enter on a focused button presses it in every window, also where the button is not the default
// and the window has none of the dialog conventions.
TEST_F(GalleryWindowsTest, EnterOnAFocusedButtonPressesIt)
{
    // Most of these are Cancel or Close buttons, which are not the window's default, so a press
    // can only come from the focused button's own handling.
    const QList<std::pair<QString, QString>> buttons = {
        {QStringLiteral("TMeiboSearch"), QStringLiteral("btnSearch")},
        {QStringLiteral("TMeiboList"), QStringLiteral("btnClose")},
        {QStringLiteral("TRecvHisList"), QStringLiteral("btnClose")},
        {QStringLiteral("TRsvHisList"), QStringLiteral("btnClose")},
        {QStringLiteral("TRecvHisSearch"), QStringLiteral("btnClear")},
        {QStringLiteral("TSetDishMenu"), QStringLiteral("bbtnAdd")},
        {QStringLiteral("TInputList"), QStringLiteral("btnOk")},
        {QStringLiteral("TMeiboView"), QStringLiteral("btnClose")},
        {QStringLiteral("TInputPassword"), QStringLiteral("btnCancel")},
        {QStringLiteral("TEnvironment.1"), QStringLiteral("btnCancel")},
        {QStringLiteral("TCallsTelephone"), QStringLiteral("btnCancel")},
        {QStringLiteral("TGetRecvHis"), QStringLiteral("btnClose")},
        {QStringLiteral("TSetIPPBXDetail"), QStringLiteral("btnCancel")},
        {QStringLiteral("TVersionInfo"), QStringLiteral("btnOK")},
        {QStringLiteral("TDicSearch.Tel"), QStringLiteral("btnCancel")},
        {QStringLiteral("TMapFanView"), QStringLiteral("sbtnExit")},
    };
    for (const auto &[name, buttonName] : buttons) {
        QPointer<QWidget> window = make(name);
        ASSERT_TRUE(window);
        window->show();
        // Key events reach the button only in the active window, so it is activated before focus
        // is set.
        QApplication::setActiveWindow(window);
        auto *button = window->findChild<QAbstractButton *>(buttonName);
        ASSERT_NE(button, nullptr) << qPrintable(name);
        button->setFocus();
        int pressed = 0;
        // The connection lives as long as the button. discard deletes the button before pressed
        // leaves scope, so the captured reference never outlives it.
        QObject::connect(button, &QAbstractButton::pressed, [&pressed] { ++pressed; });
        QTest::keyClick(button, Qt::Key_Return);
        // Exactly one press: zero would mean Enter was ignored, and two would mean the window
        // handled Enter as well as the button.
        EXPECT_EQ(pressed, 1) << qPrintable(name) << " " << qPrintable(buttonName);
        discard(window);
    }
}

// Edits for digits, codes and mail addresses refuse the input method, so keys go straight in with
// the desktop's input method on; edits for names and addresses keep it.
TEST_F(GalleryWindowsTest, DigitCodeAndMailEditsRefuseTheInputMethod)
{
    struct Case
    {
        const char *window;
        const char *control;
        bool inputMethod;
    };
    // inputMethod false means the widget that takes the keys must answer the ImEnabled query with
    // false.
    const Case cases[] = {
        {"TMeiboView", "edtTel1", false},
        {"TMeiboView", "edtTel3", false},
        {"TMeiboView", "edtFax", false},
        {"TMeiboView", "edtPos", false},
        {"TMeiboView", "edtEMail1", false},
        {"TMeiboView", "edtEMail2", false},
        {"TMeiboView", "udUseCount", false},
        {"TMeiboView", "edtAdrs1", true},
        {"TMeiboView", "nmedtNameKanji", true},
        {"TMeiboView.Reserve", "edtPrice", false},
        {"TMeiboView.Reserve", "cbxContact", false},
        {"TMeiboView.Reserve", "udPersons", false},
        {"TMeiboSearch", "edtTel", false},
        {"TMeiboSearch", "edtPos", false},
        {"TMeiboSearch", "edtAdrs", true},
        {"TSetDishMenu", "edtPrice", false},
        {"TSetDishMenu", "edtMenu", true},
        {"TCallsTelephone", "cbxTel", false},
        {"TDicSearch.Tel", "edtTelSch", false},
        {"TSetIPPBXDetail", "edtHost", false},
        {"TInputPassword", "medtPassword", false},
    };
    for (const Case &c : cases) {
        QPointer<QWidget> window = make(QString::fromLatin1(c.window));
        ASSERT_TRUE(window);
        auto *control = window->findChild<QWidget *>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr) << c.window << " " << c.control;
        // The widget that takes the keys: a combo box's or spin box's inner edit.
        QWidget *taker = control->focusProxy() ? control->focusProxy() : control;
        // A combo box's own line edit takes the keys. Otherwise, when neither the control nor its
        // focus proxy is a QLineEdit, as with a spin box, the first child line edit is asked
        // instead.
        if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
            taker = combo->lineEdit();
        else if (!qobject_cast<QLineEdit *>(taker))
            if (auto *inner = control->findChild<QLineEdit *>())
                taker = inner;
        // The question the input method asks of the focused widget.
        QInputMethodQueryEvent query(Qt::ImEnabled);
        // sendEvent is synchronous, so the query holds the widget's answer when it returns.
        QCoreApplication::sendEvent(taker, &query);
        EXPECT_EQ(query.value(Qt::ImEnabled).toBool(), c.inputMethod) << c.window << " " << c.control;
        discard(window);
    }
}

// A control beyond its window's edge, or a caption wider than its label, is cut off on screen.
TEST_F(GalleryWindowsTest, EveryControlFitsItsWindow)
{
    // When QT_FONT_DPI is set, the screen must report that value, or the run would not be checking
    // the resolution asked for.
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    if (const QByteArray asked = qgetenv("QT_FONT_DPI"); !asked.isEmpty()) {
        ASSERT_EQ(dpi, asked.toDouble());
    }
    for (const GalleryWindow &entry : GalleryWindows()) {
        // Entries whose names start with "Drawing-" are left out of this check.
        if (entry.name.startsWith(QStringLiteral("Drawing-")))
            continue;
        QPointer<QWidget> window = entry.make();
        ASSERT_TRUE(window) << qPrintable(entry.name);
        window->show();
        // Lets the layouts settle after show, before any geometry is read.
        QCoreApplication::processEvents();
        const QRect inside = window->rect();
        for (QWidget *control : window->findChildren<QWidget *>()) {
            const QString name = control->objectName();
            // Skips unnamed and Qt-internal widgets, hidden ones, and widgets that are top-level
            // windows of their own.
            if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")) || !control->isVisibleTo(window) ||
                control->window() != window)
                continue;
            bool scrolled = false; // placed on a scrolling surface, which shows it by scrolling
            // The check looks at each ancestor's parent, so a control inside a scroll area's
            // viewport is flagged, while the scroll area's direct children, such as its viewport,
            // are not.
            for (QWidget *up = control->parentWidget(); up && up != window; up = up->parentWidget())
                scrolled = scrolled || qobject_cast<QAbstractScrollArea *>(up->parentWidget());
            if (scrolled)
                continue;
            // The control's rectangle in window coordinates must lie wholly inside the window's
            // own rectangle.
            const QRect at(control->mapTo(window, QPoint(0, 0)), control->size());
            EXPECT_TRUE(inside.contains(at)) << qPrintable(entry.name) << " " << qPrintable(name) << " at " << at.x()
                                             << "," << at.y() << " " << at.width() << "x" << at.height() << " outside "
                                             << inside.width() << "x" << inside.height() << " at " << dpi << " dpi";
            // Only single-line text labels are measured. Word-wrapped labels, pixmap labels and
            // rich text are skipped, because fontMetrics measures plain text only.
            if (auto *label = qobject_cast<QLabel *>(control);
                label && !label->wordWrap() && label->pixmap().isNull()) {
                const QString text = label->text();
                if (text.isEmpty() || Qt::mightBeRichText(text))
                    continue;
                // TextShowMnemonic keeps the '&' marker out of the width. The width is compared
                // with contentsRect, which excludes the label's margins.
                const int wide = label->fontMetrics().boundingRect(QRect(), Qt::TextShowMnemonic, text).width();
                EXPECT_LE(wide, label->contentsRect().width())
                    << qPrintable(entry.name) << " " << qPrintable(name) << " \"" << qPrintable(text) << "\" at " << dpi
                    << " dpi";
            }
        }
        // The window is freed before the next entry is made, so windows do not pile up across the
        // loop.
        discard(window);
    }
}

} // namespace
