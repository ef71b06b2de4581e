// TWordEditDialog: the lines of a free text and its writing direction, with a browser of the
// shipped example sentences whose texts can be appended to the entry or replace it.
#pragma once

#include "drawing/model/MetaRect.h"
#include "drawing/model/WordExamples.h"
#include "objectdialogs/WordEditUi.h"

#include <QDialog>
#include <QStringList>

class TWordEditDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int HelpContext = 305;

    // Reads the settings: the browser shown or hidden, the size.
    explicit TWordEditDialog(QWidget *owner);

    // The lines of the entry; a final line break adds no empty line.
    QStringList Lines() const;
    void SetLines(const QStringList &Lines);
    // 0 vertical writing, anything else horizontal.
    void SetHorizontal(int Value);
    bool GetHorizontal() const;
    // The entry shows the font in its horizontal form at 11 points.
    void SetFont(const TFont &Font);

    void ShowExamples(bool Show);
    bool ExamplesShown() const { return example == 1; }

    const TWordEditDialogUi &ui() const { return form; }

    // Writes the settings whatever closed the dialog.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void LoadSettings();
    void SaveSettings();
    void LoadExampleIndex();
    void LoadExamples(int Index);
    void lbClassClick();
    void lbIndexClick();
    void bbtnExampleClick();
    void bbtnAppendClick();
    void bbtnRewriteClick();
    // The smallest client size for the browser's state.
    void SetMinimumForBrowser();
    QString ShownExample() const;

    TWordEditDialogUi form;
    int example = 0;             // the browser shown (1) or hidden (0)
    QStringList fileNames;       // per class, relative to Common/
    QList<WordExample> examples; // of the class shown
    bool indexLoaded = false;
};
