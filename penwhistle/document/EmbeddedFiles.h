#pragma once

#include <QObject>

class QWidget;

namespace qel {
class RichTextBox;
}

namespace penwhistle {

class DocumentHost;
class modMain;

// Opens a file embedded in the document when the user double-clicks its icon: a copy goes to a temporary folder
// and opens with the desktop's program for its kind; a copy that cannot be written is reported through the
// document's host. Programs and launchers are never started this way. It lives
// as long as the box's viewport, whose events it watches, so that it never sees the box being destroyed.
class EmbeddedFiles final : public QObject
{
    Q_OBJECT

public:
    EmbeddedFiles(modMain &core, DocumentHost &host, qel::RichTextBox &box);

    // Opens the embedded file at a point of the text's viewport; false when no embedded file is there.
    bool openAt(const QPoint &viewportPoint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    modMain &m_core;
    DocumentHost &m_host;
    qel::RichTextBox &m_box;
    QWidget *m_viewport = nullptr;
};

} // namespace penwhistle
