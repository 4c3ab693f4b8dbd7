#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QTimer;

namespace penwhistle {

class FrameServices;
class StringTable;
class modMain;

// The name of a Windows-1252 code from 1 to 255 as the picker shows it, built from the string table; "" for any
// other code.
QString CharacterName(const StringTable &strings, int code);

// The first letter of each blank-separated word upper case, its other letters lower case.
QString properCase(const QString &text);

// Insert Character: the characters of codes 1 to 255, named, found by number or by part of their name, and
// inserted at the caret of the active document. A floating window that stays open after inserting.
class frmCharacters final : public QWidget
{
    Q_OBJECT

public:
    frmCharacters(modMain &core, FrameServices &frame, QWidget *owner = nullptr);

    // Insert > Special Character and tool bar button 14: the no-windows notice without a document; an open
    // window only comes to the front.
    static frmCharacters *showFor(modMain &core, FrameServices &frame);

    // The last code the name searches look at.
    static constexpr int LastNameCode = 255;

    // The code of the chosen entry (the list index + 1), 0 when none is chosen.
    int currentCode() const;
    // True when a code from first to last has a name holding the search text (any case); the entry at the found
    // code + offset is then chosen.
    bool FindCharacter(int first, int last, int offset);
    // Puts the chosen character at the caret of the active document (replacing its selection), or into
    // strOtherField.
    void InsertCharacter(bool intoDocument);

    QString strOtherField;

    QListWidget *lstList = nullptr;
    QLabel *lblChar = nullptr;
    QLabel *imgFind = nullptr;
    QLineEdit *txtSearch = nullptr;
    QLabel *lblNotFound = nullptr;
    QTimer *tmrSearch = nullptr;

    void lstList_Click();
    void txtSearch_Change();
    void txtSearch_Enter();
    void tmrSearch_Timer();
    void imgFind_Click();
    void imgFind_DblClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void connectHandlers();
    void Form_Load();
    void chooseCode(int code);

    modMain &m_core;
    FrameServices &m_frame;
};

} // namespace penwhistle
