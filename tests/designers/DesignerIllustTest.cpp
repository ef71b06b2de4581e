// Illustrations in the designer: the image-picking tool found by its caption or started, its answers,
// files dropped onto the surface, the illustration settings and the natural size restored.
#include "DesignerWindowFixture.h"

#include "common/app/Waits.h"
#include "common/controls/PaintPanel.h"
#include "designers/model/DocumentObjects.h"
#include "designers/model/DocumentUndo.h"
#include "designers/model/ObjectSteps.h"
#include "drawing/model/IllustRect.h"
#include "drawing/model/ImgUtils.h"
#include "drawing/model/ObjectStream.h"
#include "drawing/model/WordRect.h"
#include "objectdialogs/IlstSet.h"
#include "platform/FileErrorText.h"
#include "support/CaptionWindows.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

const QString ToolCaption = QStringLiteral("画像参照ツール");
// Message id the designer is expected to send to a tool window it finds by this caption; the first
// test checks that it arrives with both parameters zero.
constexpr unsigned WM_TOOL_RAISE = 0x8190;

class DesignerIllustTest : public DesignerWindowTest
{
protected:
    // Shortens the designer's poll interval and wait bound for the tool's window, so the first
    // test's start that never opens a window ends after about 200 ms instead of the usual limit.
    void SetUp() override
    {
        DesignerWindowTest::SetUp();
        // Saved before the change because WaitTimes() hands out one shared set of values, which
        // TearDown puts back so later tests keep their own bounds.
        savedWaits = WaitTimes();
        WaitTimes().imageToolPollMs = 5;
        WaitTimes().imageToolLimitMs = 200;
    }
    void TearDown() override
    {
        // The base teardown runs while the short waits still apply; only then are the saved values
        // restored.
        DesignerWindowTest::TearDown();
        WaitTimes() = savedWaits;
    }

    // A bitmap of width × height pixels stating dpi, in the test's picture folder.
    QString picture(const QString &name, int width, int height, int dpi = 96)
    {
        // One solid colour is enough: the tests look only at the size, the resolution and the file
        // type.
        QImage image(width, height, QImage::Format_RGB888);
        image.fill(QColor(30, 120, 200));
        // Dots per inch become dots per metre, e.g. 96 / 0.0254 ≈ 3779.5, rounded to 3780, from
        // which a loader reads back 96 dpi.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        const QString path = pictures.filePath(name);
        // A ".bmp" name is saved as BMP, every other name as JPEG; EXPECT_TRUE only records a
        // failed save, and the path is returned anyway.
        EXPECT_TRUE(image.save(path, name.endsWith(QStringLiteral(".bmp")) ? "BMP" : "JPG"));
        return path;
    }
    // Plain text under any name, so a ".bmp" or ".png" name holds no image; used for the refusal
    // cases.
    QString textFile(const QString &name)
    {
        const QString path = pictures.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no picture");
        return path;
    }

    // A new postcard at 100 % with a printable area that is easy to reckon with.
    TLayoutForm &postcard()
    {
        TLayoutForm &form = openNewPostcard();
        // Picks the zoom entry that the next line checks to be 1.0, so design units and the
        // expected rectangles below agree.
        form.cbxRatioClick(5);
        EXPECT_DOUBLE_EQ(form.Document.ZoomRatio, 1.0);
        // Left 12 and right 300 give a printable width of 288, the figure the shrink expectations
        // below are reckoned from.
        form.Document.PrintableRect = {12, -5, 300, 500};
        // The designer's undo command replays entries on the document.
        form.UndoList.OnApply = [&form](TUndoList &, quint8 kind, TUndoData &entry, quint8 which) {
            TUndoEffects effects;
            ApplyUndoEntry(form.Document, kind, entry, which, effects);
        };
        idle();
        return form;
    }

    // The tool answers the designer that found it with a file name (and a terminating zero).
    LRESULT answer(WindowOnThread &tool, const QByteArray &bytes)
    {
        // The number of finished sends taken before sending, so the wait below ends when exactly
        // this one has been answered.
        const int before = tool.log.sendsDone();
        tool.sendToFinder({WM_COPYDATA, 0, 0, bytes}, PatientWaitMs);
        EXPECT_TRUE(WaitUntil([&] { return tool.log.sendsDone() == before + 1; }));
        // The designer's reply to WM_COPYDATA, or -1 when none was recorded; the tests always
        // expect 1.
        return tool.log.sendAnswer().value_or(-1);
    }
    // The zero marks where the designer stops reading the name.
    static QByteArray NameBytes(const QString &path) { return QFile::encodeName(path) + '\0'; }

    // Selects the objects (drawing-order indexes), the first primary.
    static void selectObjects(TDesignerWindow &form, const QList<TDrawRect *> &objects)
    {
        SelectObjects(form.Document, objects);
        // The first object in the list becomes primary.
        form.Document.PrimaryIndex = 0;
    }

    static TWordRect *addText(TDesignerWindow &form, const DesignRectangle &rect)
    {
        auto text = std::make_unique<TWordRect>();
        text->SetDesignRect(rect);
        text->SetRatio(form.Document.ZoomRatio);
        // The undo data AddFreeObject fills goes into this local list and is thrown away; tests
        // read their undo counts only after the setup objects are in place.
        TUndoDatas unused(0);
        return static_cast<TWordRect *>(AddFreeObject(form.Document, std::move(text), unused, true));
    }
    TIllustRect *addIllust(TDesignerWindow &form, const QString &file, const DesignRectangle &rect)
    {
        int resolution = 0;
        // Fills in the file's resolution, which the illustration keeps for later size calculations
        // such as the natural size.
        const auto loaded = LoadImageFile(file, resolution);
        EXPECT_TRUE(loaded);
        auto illust = std::make_unique<TIllustRect>();
        illust->SetGraphic(&*loaded);
        illust->SetResolution(resolution);
        illust->SetDesignRect(rect);
        illust->SetRatio(form.Document.ZoomRatio);
        TUndoDatas unused(0);
        return static_cast<TIllustRect *>(AddFreeObject(form.Document, std::move(illust), unused, true));
    }

    // A snapshot of each object in drawing order, its kind byte followed by its saved stream, so
    // comparing two snapshots catches any change to an object, to the order or to the count.
    static QList<QByteArray> records(const TDesignerWindow &form)
    {
        QList<QByteArray> result;
        for (const TDrawRect *object : form.Document.ZOrder) {
            ObjectWriter writer;
            object->SaveToStream(writer);
            result.append(QByteArray(1, char(object->GetKind())) + writer.bytes());
        }
        return result;
    }

    PrivateCaptionFolder runtime;
    // Declared before pictures, which is built from its path and so needs it constructed first.
    QTemporaryDir pictureFolder;
    QDir pictures{pictureFolder.path()};
    ProgramWaitTimes savedWaits;
};

TEST_F(DesignerIllustTest, TheToolIsStartedWithSelectOnceAndRaisedWhenItsWindowExists)
{
    // A stand-in program that only notes how it was started and opens no window.
    const QString started = pictures.filePath(QStringLiteral("started.txt"));
    // A script under the tool's program name that appends its arguments to started.txt, one line
    // for each start.
    const QString program = ProgramFolder + QStringLiteral("Pixovar");
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"$@\" >> '" + QFile::encodeName(started) + "'\n");
    }
    // Without the owner's execute bit the designer could not start it.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TLayoutForm &form = postcard();
    ASSERT_TRUE(form.ui.actIllust->isEnabled());

    QElapsedTimer waited;
    waited.start();
    form.ui.actIllust->trigger(); // the window never comes: the wait ends at the bound, silently
    // The trigger blocks for at least the wait bound set in SetUp, 200 ms.
    EXPECT_GE(waited.elapsed(), WaitTimes().imageToolLimitMs);
    EXPECT_EQ(boxes.count(), 0);
    TRY_EXPECT_TRUE(QFile::exists(started));
    QFile notes(started);
    // Retried until the file holds exactly one line "Select": a single start with that one
    // argument, written by the script some time after it was launched.
    ASSERT_TRUE(WaitUntil([&] { return notes.open(QIODevice::ReadOnly) && notes.readAll() == "Select\n"; }));

    ASSERT_TRUE(QFile::remove(program)); // from now on a start would fail
    // A window carrying the tool's caption; since the program is gone, this part passes only if
    // the designer raises the existing window instead of starting a new one.
    WindowOnThread tool(ToolCaption);
    ASSERT_TRUE(tool.listening());
    form.ui.actIllust->trigger();
    // Exactly one message: the raise, with no start attempt and no second message.
    TRY_EXPECT_EQ(tool.log.messages().size(), 1u);
    const CaptionMessage raise = tool.log.messages().at(0);
    EXPECT_EQ(raise.Msg, WM_TOOL_RAISE);
    EXPECT_EQ(raise.WParam, 0u);
    EXPECT_EQ(raise.LParam, 0);

    closeDesigner(); // a closing designer asks the tool to close
    TRY_EXPECT_EQ(tool.log.messages().size(), 2u);
    EXPECT_EQ(tool.log.messages().at(1).Msg, unsigned(WM_CLOSE));
    // The close request arrives with LParam 1.
    EXPECT_EQ(tool.log.messages().at(1).LParam, 1);
}

TEST_F(DesignerIllustTest, AnAnswerAddsAnIllustrationOrReplacesThePrimaryOnesPicture)
{
    TLayoutForm &form = postcard();
    WindowOnThread tool(ToolCaption, 0);
    // The designer now knows the tool window, which is the finder the answers below are sent to.
    form.ui.actIllust->trigger();
    TRY_EXPECT_EQ(tool.log.messages().size(), 1u);

    TWordRect *text = addText(form, {50, 50, 150, 100});
    const int undoBefore = form.UndoList.Count();
    // 960 × 480 pixels at 96 dpi do not fit the printable width 288 and are shrunk by 288 / 960.
    EXPECT_EQ(answer(tool, NameBytes(picture(QStringLiteral("wide.bmp"), 960, 480))), 1);
    ASSERT_EQ(form.Document.Illusts.size(), 1u);
    TIllustRect *added = form.Document.Illusts.front().get();
    // 960 × 480 × 288 / 960 gives 288 × 144, placed at the printable left 12 and top 0, so the
    // right edge is 12 + 288 = 300.
    EXPECT_EQ(added->GetDesignRect(), (DesignRectangle{12, 0, 300, 144}));
    // A new illustration goes to the front of the drawing order and becomes the only selected and
    // primary object.
    EXPECT_EQ(form.Document.ZOrder.front(), added);
    EXPECT_EQ(SelectedObjects(form.Document), QList<TDrawRect *>{added});
    EXPECT_EQ(PrimaryObject(form.Document), added);
    // The view list shows the illustration under its name with the number 1.
    EXPECT_EQ(form.ui.cbxViewRect->currentText(), QStringLiteral("イラスト1"));
    EXPECT_EQ(form.UndoList.Count(), undoBefore + 1);
    EXPECT_TRUE(form.Document.Modified);
    // The text object added before the answer is still in the document.
    EXPECT_NE(form.Document.ZIndexOf(text), -1);

    // With the illustration primary its picture is replaced and its rectangle kept.
    added->SetDesignRect({20, 30, 120, 80});
    // 40 × 40 pixels at 300 dpi as JPEG; resolution and type are taken over from the new file.
    EXPECT_EQ(answer(tool, NameBytes(picture(QStringLiteral("small.jpg"), 40, 40, 300))), 1);
    ASSERT_EQ(form.Document.Illusts.size(), 1u);
    EXPECT_EQ(added->GetDesignRect(), (DesignRectangle{20, 30, 120, 80}));
    EXPECT_EQ(added->GetBitmap().size(), QSize(40, 40));
    EXPECT_EQ(added->resolution(), 300);
    EXPECT_EQ(added->imageType(), QStringLiteral("jpg"));
    ASSERT_EQ(form.UndoList.Count(), undoBefore + 2);
    // The newest undo entry, Item(0), records the picture replacement with kind 2.
    EXPECT_EQ(form.UndoList.Item(0)->Kind, 2);

    form.UndoList.Undo(); // the old picture again
    EXPECT_EQ(form.Document.Illusts.front()->GetBitmap().size(), QSize(960, 480));
}

TEST_F(DesignerIllustTest, AnswersThatCannotBeTakenChangeNothingAndAreStillAnsweredOne)
{
    TLayoutForm &form = postcard();
    WindowOnThread tool(ToolCaption, 0);
    form.ui.actIllust->trigger();
    TRY_EXPECT_EQ(tool.log.messages().size(), 1u);
    const QString good = picture(QStringLiteral("good.bmp"), 20, 10);
    const QList<QByteArray> before = records(form);
    const int undoBefore = form.UndoList.Count();
    // Checks that the objects, the undo count and the empty illustration list are as before,
    // labelling any failure with the case.
    const auto unchanged = [&](const char *what) {
        EXPECT_EQ(records(form), before) << what;
        EXPECT_EQ(form.UndoList.Count(), undoBefore) << what;
        EXPECT_TRUE(form.Document.Illusts.empty()) << what;
    };

    // More than 4100 bytes of name and no terminating zero; it is still answered with 1.
    QByteArray oversized = QFile::encodeName(pictures.path()) + '/' + QByteArray(4100, 'a') + ".bmp";
    EXPECT_EQ(answer(tool, oversized), 1);
    unchanged("oversized");
    EXPECT_EQ(answer(tool, NameBytes(textFile(QStringLiteral("note.txt")))), 1);
    unchanged("no image");
    EXPECT_EQ(answer(tool, NameBytes(textFile(QStringLiteral("fake.bmp")))), 1);
    unchanged("no bitmap inside");
    // An empty answer is answered with 1 as well.
    EXPECT_EQ(answer(tool, QByteArray()), 1);
    unchanged("empty");
    // None of the four cases so far shows a message box.
    EXPECT_EQ(boxes.count(), 0);

    // A missing file is the one case here reported, in a box that names the file.
    EXPECT_EQ(answer(tool, NameBytes(pictures.filePath(QStringLiteral("gone.bmp")))), 1);
    unchanged("unreadable");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("gone.bmp")));

    // While the preview toolbar is visible, an answer is answered but not taken.
    form.ui.PreviewToolBar->show();
    EXPECT_EQ(answer(tool, NameBytes(good)), 1);
    unchanged("preview");
    form.ui.PreviewToolBar->hide();

    // While another modal dialog runs, the answer is sent from the hook; the hook then closes the
    // dialog so that exec returns.
    QDialog other(&form);
    LRESULT duringDialog = -1;
    WhenModalShows([&](QWidget *modal) {
        duringDialog = answer(tool, NameBytes(good));
        modal->close();
    });
    other.exec();
    EXPECT_EQ(duringDialog, 1);
    unchanged("dialog open");

    // Only the name up to its zero counts; the bytes after it are not read as part of it.
    EXPECT_EQ(answer(tool, NameBytes(good) + "tail"), 1);
    // The name was read only up to its zero, so good.bmp loaded and one illustration was added.
    EXPECT_EQ(form.Document.Illusts.size(), 1u);
}

// A picture name that stands for a FIFO or a folder, sent by the tool for a new illustration or for
// the primary one's picture, or dropped: refused at once with the reason, nothing changed.
TEST_F(DesignerIllustTest, PicturesThatAreNoRegularFileAreRefusedAtOnce)
{
    TLayoutForm &form = postcard();
    WindowOnThread tool(ToolCaption, 0);
    form.ui.actIllust->trigger();
    TRY_EXPECT_EQ(tool.log.messages().size(), 1u);
    TIllustRect *primary = addIllust(form, picture(QStringLiteral("kept.bmp"), 20, 10), {20, 30, 120, 80});
    enum class Way { ToolNew, ToolPrimary, Drop };
    // Each kind that is not a regular file is tried in each of the three ways, and each pair gets
    // its own path from the two numbers.
    for (const NotRegularKind kind : NotRegularKinds) {
        for (const Way way : {Way::ToolNew, Way::ToolPrimary, Way::Drop}) {
            SCOPED_TRACE(std::string(NotRegularName(kind)) + " way " + std::to_string(int(way)));
            const QString path = pictures.filePath(QStringLiteral("%1-%2.jpg").arg(int(kind)).arg(int(way)));
            ASSERT_TRUE(MakeNotRegular(path, kind));
            // Selecting the existing illustration makes the answer target its picture; an empty
            // selection makes the answer add a new illustration.
            if (way == Way::ToolPrimary)
                selectObjects(form, {primary});
            else
                form.Document.Selection.clear();
            const QList<QByteArray> before = records(form);
            const int undoBefore = form.UndoList.Count();
            const int boxesBefore = boxes.count();
            QElapsedTimer timer;
            timer.start();
            if (way == Way::Drop)
                form.FilesDropped({path}, form.ui.pnlCard->mapToGlobal(QPoint(30, 40)));
            else
                EXPECT_EQ(answer(tool, NameBytes(path)), 1);
            // Opening a FIFO for reading with no writer would block, so a designer that waited on
            // it would blow this five-second bound.
            EXPECT_LT(timer.elapsed(), 5000);
            ASSERT_EQ(boxes.count(), boxesBefore + 1);
            // The box opens with the cannot-open text for this path with an empty reason, so only
            // the reason after it can vary.
            EXPECT_TRUE(boxes.last().text.startsWith(CannotOpenFileText(path, QString())))
                << boxes.last().text.toStdString();
            EXPECT_EQ(records(form), before);
            EXPECT_EQ(form.UndoList.Count(), undoBefore);
            // Only the illustration added before the loop remains.
            EXPECT_EQ(form.Document.Illusts.size(), 1u);
        }
    }
}

TEST_F(DesignerIllustTest, DroppedFilesBecomeIllustrationsTenUnitsApartInOneUndoStep)
{
    TLayoutForm &form = postcard();
    const QList<QByteArray> before = records(form);
    const int undoBefore = form.UndoList.Count();
    // The drop point, (30, 40) on the card panel, mapped to screen coordinates as a real drop
    // would deliver it.
    const QPoint drop = form.ui.pnlCard->mapToGlobal(QPoint(30, 40));
    form.FilesDropped({picture(QStringLiteral("1.bmp"), 20, 10), picture(QStringLiteral("2.jpg"), 20, 10),
                       picture(QStringLiteral("3.bmp"), 20, 10)},
                      drop);
    ASSERT_EQ(form.Document.Illusts.size(), 3u);
    // Each 20 × 10 picture at 96 dpi is 20 × 10 units; file i starts at the drop point plus 10·i,
    // so the third is {50, 60, 70, 70}.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(form.Document.Illusts[size_t(i)]->GetDesignRect(),
                  (DesignRectangle{30 + 10 * i, 40 + 10 * i, 50 + 10 * i, 50 + 10 * i}))
            << i;
    EXPECT_EQ(form.Document.Selection.size(), 3);
    // All three are selected and the last one added is primary; the view list shows it with the
    // number 3.
    EXPECT_EQ(PrimaryObject(form.Document), form.Document.Illusts[2].get());
    EXPECT_EQ(form.ui.cbxViewRect->currentText(), QStringLiteral("イラスト3"));
    // The three additions form a single undo step, which the Undo below removes in one go.
    ASSERT_EQ(form.UndoList.Count(), undoBefore + 1);
    form.UndoList.Undo();
    EXPECT_TRUE(form.Document.Illusts.empty());
    EXPECT_EQ(records(form), before);

    // Only files without a picture: nothing, and the selection stays empty.
    form.Document.Selection = {0};
    form.Document.PrimaryIndex = 0;
    form.FilesDropped({textFile(QStringLiteral("a.txt")), textFile(QStringLiteral("b.png"))}, drop);
    EXPECT_TRUE(form.Document.Illusts.empty());
    EXPECT_TRUE(form.Document.Selection.isEmpty());
    EXPECT_EQ(form.Document.PrimaryIndex, -1);
    EXPECT_EQ(form.UndoList.position(), 0); // the undone drop is still the one to redo
    // Files with no picture inside are skipped without a box, unlike an unreadable file.
    EXPECT_EQ(boxes.count(), 0);

    // A file in the middle that cannot be read is reported; the other two are added in one step.
    form.FilesDropped({picture(QStringLiteral("4.bmp"), 20, 10), pictures.filePath(QStringLiteral("gone.jpg")),
                       picture(QStringLiteral("5.bmp"), 20, 10)},
                      drop);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("gone.jpg")));
    ASSERT_EQ(form.Document.Illusts.size(), 2u);
    EXPECT_EQ(form.Document.Illusts[1]->GetDesignRect().Left, 50); // the third file's place
    // Recording the new step changes the position from the 0 that the undone drop had left.
    EXPECT_EQ(form.UndoList.position(), -1);
    form.UndoList.Undo();
    EXPECT_TRUE(form.Document.Illusts.empty());
}

TEST_F(DesignerIllustTest, SettingsReachTheOtherSelectedIllustrationAndTextAndUndoTogether)
{
    TLayoutForm &form = postcard();
    const QString file = picture(QStringLiteral("p.bmp"), 20, 10);
    TWordRect *text = addText(form, {200, 200, 260, 240});
    TIllustRect *other = addIllust(form, file, {100, 100, 140, 120});
    TIllustRect *primary = addIllust(form, file, {-100, 10, -50, 60});
    selectObjects(form, {primary, other, text});
    const QList<QByteArray> before = records(form);
    const int undoBefore = form.UndoList.Count();

    // The hook edits the dialog's preview object, which is the only way the test feeds in new
    // settings, and then presses OK.
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<TIllustSettingDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        TIllustRect &preview = dialog->PreviewObject();
        preview.SetDesignRect({0, 0, 30, 20});
        preview.SetMaskIndex(2);
        preview.frame().SetVisible(true);
        preview.frame().SetWidthIndex(3);
        find<QPushButton>(QStringLiteral("btnOK"), modal)->click();
    });
    // The primary illustration was placed at left -100, so the new width 30 still ends at -70,
    // left of the paper.
    form.ui.actIllustSet->trigger();

    // The new size ends left of the paper: the left edge goes to 0, the size kept.
    EXPECT_EQ(primary->GetDesignRect(), (DesignRectangle{0, 10, 30, 30}));
    EXPECT_EQ(primary->maskIndex(), 2);
    // Mask and frame reach the other illustration and the frame reaches the text, while the size
    // is applied to the primary only.
    EXPECT_EQ(other->maskIndex(), 2);
    EXPECT_TRUE(other->frame().visible());
    EXPECT_EQ(other->frame().widthIndex(), 3);
    EXPECT_EQ(other->GetDesignRect(), (DesignRectangle{100, 100, 140, 120}));
    EXPECT_TRUE(text->frame().visible());
    EXPECT_EQ(text->frame().widthIndex(), 3);
    ASSERT_EQ(form.UndoList.Count(), undoBefore + 1);
    // One undo step holding an entry for each of the three objects.
    EXPECT_EQ(form.UndoList.Item(0)->Count(), 3);

    form.UndoList.Undo();
    EXPECT_EQ(records(form), before);

    // Cancel changes nothing and records nothing.
    WhenModalShows([&](QWidget *modal) { find<QPushButton>(QStringLiteral("btnCancel"), modal)->click(); });
    form.ui.actIllustSet->trigger();
    EXPECT_EQ(records(form), before);
    // The count is still the one from the OK run; Cancel recorded nothing.
    EXPECT_EQ(form.UndoList.Count(), undoBefore + 1);
}

TEST_F(DesignerIllustTest, TheNaturalSizeComesBackShrunkIntoThePrintableAreaAsOneStep)
{
    TLayoutForm &form = postcard();
    TIllustRect *wide = addIllust(form, picture(QStringLiteral("w.bmp"), 960, 480), {30, 40, 60, 55});
    // 150 × 75 pixels at 300 dpi, placed partly left of the paper at -20.
    TIllustRect *small = addIllust(form, picture(QStringLiteral("s.jpg"), 150, 75, 300), {-20, 100, 10, 120});
    TWordRect *text = addText(form, {5, 5, 50, 50});
    selectObjects(form, {wide, text, small});
    const QList<QByteArray> before = records(form);
    const int undoBefore = form.UndoList.Count();

    form.ui.pmiIllustDef->trigger();
    // The right edge 318 lies past the printable right 300: the left and top are kept and only the
    // size is shrunk.
    EXPECT_EQ(wide->GetDesignRect(), (DesignRectangle{30, 40, 318, 184})); // 960 × 480 shrunk to the width 288
    // 150 × 96 / 300 = 48 and 75 × 96 / 300 = 24, with the left raised from -20 to 0.
    EXPECT_EQ(small->GetDesignRect(), (DesignRectangle{0, 100, 48, 124})); // 300 dpi; the left raised to 0
    EXPECT_EQ(text->GetDesignRect(), (DesignRectangle{5, 5, 50, 50}));
    ASSERT_EQ(form.UndoList.Count(), undoBefore + 1);
    // One step of kind 3, holding an entry for each of the two illustrations and none for the
    // text.
    EXPECT_EQ(form.UndoList.Item(0)->Kind, 3);
    EXPECT_EQ(form.UndoList.Item(0)->Count(), 2);
    form.UndoList.Undo();
    EXPECT_EQ(records(form), before);

    // Without an illustration as the primary object nothing happens.
    selectObjects(form, {text, wide});
    form.ui.pmiIllustDef->trigger();
    EXPECT_EQ(records(form), before);
}

} // namespace
