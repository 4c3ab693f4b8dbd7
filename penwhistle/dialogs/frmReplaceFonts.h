#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace penwhistle {

class DocumentWindow;
class FrameServices;
class modMain;

// The rich text with the name of font table entry fontNumber replaced; the entry's control words stay. Nothing
// when the text has no font table or no such entry.
std::optional<QString> replaceFontName(const QString &rtf, int fontNumber, const QString &newName);

// Whether a typed font name can stand in a font table: not empty and without "\", "{", "}" or ";".
bool isUsableFontName(const QString &name);

// Replace Fonts: renames one font of the active document's font table, so all text in that font shows in
// another one.
class frmReplaceFonts final : public QDialog
{
    Q_OBJECT

public:
    frmReplaceFonts(modMain &core, DocumentWindow &document, QWidget *owner = nullptr);

    // Format > Replace Fonts: the no-windows notice without a document, else the dialog, modal over the frame.
    static frmReplaceFonts *showFor(modMain &core, FrameServices &frame);

    std::array<QLabel *, 2> Label1 {};
    QComboBox *cboCurrFonts = nullptr;
    QComboBox *cboFonts = nullptr;
    QPushButton *cmdReplace = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmdReplace_Click();
    void cmdCancel_Click();

private:
    void createControls();
    void Form_Load();

    modMain &m_core;
    QPointer<DocumentWindow> m_document;
};

} // namespace penwhistle
