// The paper dialogs' tests: a program folder with our shipped Lyt.fmt and custom papers made from
// its records.
#pragma once

#include "common/app/Folders.h"
#include "designers/model/PaperFiles.h"
#include "platform/FileErrorText.h"
#include "support/FileBytes.h"
#include "support/UnreadableFiles.h"
#include "support/WindowTest.h"
#include "tools/shipped/ShippedPapers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QStringList>

#include <algorithm>
#include <initializer_list>

// Records of the shipped Lyt.fmt that the label-paper tests use.
inline constexpr int ShippedLabel12 = 13; // upright; 14 sideways
inline constexpr int ShippedLabel21 = 15; // upright; 16 sideways
inline constexpr int ShippedCard = 17;    // 18 sideways horizontal, 19 sideways vertical

class PaperDialogTest : public WindowTest
{
protected:
    PaperDialogTest() { withDatabase = false; }

    void SetUp() override
    {
        WindowTest::SetUp();
        ProgramFolder = folders.rootPath() + QStringLiteral("/program/");
        ASSERT_TRUE(QDir().mkpath(ProgramFolder + QStringLiteral("Common/Format")));
        ASSERT_TRUE(WriteFileBytes(StandardPaperPath(), shipped.ToBytes()));
    }

    // Our Lyt.fmt without the records of the kinds; the sheet table stays whole.
    void WriteStandardWithout(std::initializer_list<uint8_t> kinds)
    {
        TStandardPapers papers = shipped;
        papers.Papers.removeIf([&](const TPaperFormat &paper) {
            return std::find(kinds.begin(), kinds.end(), paper.Kind()) != kinds.end();
        });
        ASSERT_TRUE(WriteFileBytes(StandardPaperPath(), papers.ToBytes()));
    }

    // A custom paper made from a shipped record.
    TCustomPaper CustomFrom(int record, int32_t id, const QString &name) const
    {
        TCustomPaper custom = NewCustomPaper(shipped.Papers[record], record, name);
        custom.SetId(id);
        return custom;
    }

    void WriteCustoms(int32_t counter, const QList<TCustomPaper> &papers)
    {
        TCustomPapers customs;
        customs.IdCounter = counter;
        customs.Papers = papers;
        ASSERT_TRUE(WriteFileBytes(CustomPaperPath(), customs.ToBytes()));
    }

    TCustomPapers ReadCustoms() const
    {
        TCustomPapers customs;
        customs.Load();
        return customs;
    }

    // The message that names the custom-paper file when it is there but cannot be read.
    static QString UnreadableCustomsText()
    {
        ReadsAsOwner owner;
        TCustomPapers customs;
        customs.Load();
        return CannotOpenFileText(CustomPaperPath(), customs.UnreadableReason());
    }

    static QStringList Texts(const QListWidget *list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }
    static QStringList Texts(const QComboBox *combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }

    bool checked(const char *name) { return find<QAbstractButton>(QString::fromLatin1(name))->isChecked(); }
    bool enabled(const char *name) { return find<QWidget>(QString::fromLatin1(name))->isEnabled(); }
    void press(const char *name) { find<QAbstractButton>(QString::fromLatin1(name))->click(); }

    const TStandardPapers shipped = ShippedStandardPapers();
};
