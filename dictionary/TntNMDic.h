// TTntNameDic: the name-candidate popup. It lists the kanji spellings the name-reading library
// knows for the reading typed into a name edit, surnames or given names, and tells its owner window
// which one the user picked. It never takes the keyboard focus: the caret stays in the edit.
#pragma once

#include "common/controls/TntNMDEdit.h"
#include "platform/DynLib.h"
#include "platform/MsgTarget.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QRadioButton;
class QTableWidget;
class QTimer;
class QToolButton;

// Posted to the owner window, both parameters 0, when a candidate is picked.
constexpr unsigned WM_NAMEDICSELECT = WM_APP + 1001;

class TTntNameDic : public QWidget
{
    Q_OBJECT

public:
    // Where the closing timer learns which window is active (nullptr: another program is);
    // tests replace it, since activation is not reliable without a window system.
    using ActiveWindowSource = std::function<QWidget *()>;
    static void SetActiveWindowSource(ActiveWindowSource source);

    // The popup is owned by the window that asks for it and freed whenever it closes.
    explicit TTntNameDic(QWidget *owner);
    ~TTntNameDic() override;

    // Both with a trailing separator; the program folder by default.
    void SetDicFolders(const QString &libraryFolder, const QString &dicFolder);
    void Initialize();
    // Loads DlName99a from the library folder; a missing library or entry is silent.
    bool LoadDll();
    // The number of candidates for the reading (half-width kana), 0 without the library.
    int CountCandidates(const QString &reading, TNameDicKind kind);
    void SetKind(TNameDicKind kind);
    // Fetches and lays out the candidates of Reading(); a failed list call closes the popup.
    void ShowCandidates(int count);
    // A navigation key of the edit (a Qt::Key); true when the popup used it.
    bool HandleConvertKey(quint32 key);

    TNameDicKind Kind() const { return kind; }
    QString Reading() const { return reading; }
    void SetReading(const QString &value) { reading = value; }
    QString PickedName() const { return pickedName; }
    QColor HighlightColor() const { return highlightColor; }
    void SetHighlightColor(const QColor &value) { highlightColor = value; }
    // Set by the owner to tell which edit asked.
    int Tag() const { return tag; }
    void SetTag(int value) { tag = value; }
    // No candidate exists for the chosen kind; the grid is drawn without lines.
    bool IsEmpty() const { return empty; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void sbtnCloseClick();
    void tmrActiveTimer();
    // A left press on the radio button of the other kind.
    void rbKindMouseDown(TNameDicKind newKind);
    bool sgNameListMouse(QEvent *event);

    // The library's count call; -1 without the library.
    std::int32_t countCall(const QString &reading, TNameDicKind kind, std::int32_t &count);
    void checkKind(TNameDicKind value);
    void paintCaption(QRadioButton *button, const QColor &color);
    QString cellText(int row, int column) const;
    bool hasSelection() const;
    void selectCell(int row, int column);
    void clearSelection();
    // The remembered column in the row, or the nearest non-empty column to its left.
    int columnIn(int row) const;
    void scrollIntoView(int row);
    int visibleRows() const;
    void pick(int row, int column);
    void scrollBarAction(int action);
    void restoreProcedures();

    QWidget *owner;
    QTableWidget *sgNameList;
    QLabel *lblKind;
    QRadioButton *rbLineage;
    QRadioButton *rbFirst;
    QToolButton *sbtnClose;
    QTimer *tmrActive;

    DynLib library;
    QString libraryFolder;
    QString dicFolder;
    TNameDicKind kind = nkLineage;
    QString reading;
    QString pickedName;
    QColor highlightColor;
    int rememberedColumn = 1;
    bool empty = false;
    int tag = 0;
    bool proceduresReplaced = false;
};

// The owner's side of the popup, the same for every window with name edits.
// A name edit's OnConvertNeed: creates, fills, shows or closes the popup for the edit.
void NameDicConvertNeed(QWidget *owner, TTntNMDEdit *edit, int tag, TNameDicKind kind, bool show,
                        const QString &reading);
// A name edit's OnConvertKeyDown: the key goes to the popup while it exists.
void NameDicConvertKeyDown(quint32 key, bool &result);
// The owner's WM_NAMEDICSELECT: puts the picked name into the edit the popup's tag names, closes
// the popup and gives that edit the focus.
void NameDicSelect(const std::function<TTntNMDEdit *(int tag)> &editOfTag);

// The open TntNameDic window, nullptr while none is open.
extern TTntNameDic *TntNameDic;
