#pragma once

#include "penwhistle/PwError.h"

#include <QWidget>
#include <functional>

class QTextEdit;

namespace penwhistle {

class modMain;

// Document types of LoadFile.
namespace DocumentType {
constexpr int RichText = 0;
constexpr int PlainText = 1;
} // namespace DocumentType

// What the frame needs of a document window. The editor's document window derives from it; the frame makes its
// windows through a DocumentFactory, so the window can be replaced without touching the frame.
class DocumentWindow : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    QString strFileName;
    bool bChanged = false;

    // Refreshes the frame's format bar and status line from the selection.
    virtual void rtfText_SelChange() = 0;
    // Loads a file as rich text or plain text.
    virtual PwStatus LoadFile(const QString &path, int type) = 0;
    // The path last loaded or saved; empty for a document never saved.
    virtual QString FileName() const = 0;
};

using DocumentFactory = std::function<DocumentWindow *(modMain &core, QWidget *parent)>;

// A plain-text document window, used until the rich-text document window is plugged in: it shows the file's
// text, tracks changes and asks before a changed document closes.
class PlainDocumentWindow final : public DocumentWindow
{
    Q_OBJECT

public:
    PlainDocumentWindow(modMain &core, QWidget *parent = nullptr);

    QTextEdit *rtfText = nullptr;

    void rtfText_SelChange() override;
    PwStatus LoadFile(const QString &path, int type) override;
    QString FileName() const override { return m_fileName; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void rtfText_Change();
    // Writes the text back to its file, asking for a path when it has none; false when nothing was saved.
    bool save();

    modMain &m_core;
    QString m_fileName;
    bool m_loading = false;
};

} // namespace penwhistle
