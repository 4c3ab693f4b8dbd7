#include "penwhistle/frame/FindCommands.h"

#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/frame/DocumentArea.h"
#include "platform/richtext/RichTextBox.h"

#include <QLineEdit>

namespace penwhistle {

FindCommands::FindCommands(const FrameContext &frame, QWidget *window)
    : m_frame(frame)
{
    txtFind = new QLineEdit(window);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->hide();
}

void FindCommands::cmdFindPrev_Click()
{
    DocumentWindow *document = m_frame.documents.ActiveForm();
    const QString find = txtFind->text();
    if (!document || find.isEmpty())
        return;
    qel::RichTextBox &box = *document->rtfText;
    // without the Down flag the search runs back from the caret to the start
    const int found = box.findText(find, box.SelStart(), 0, lngFindFlags & ~qel::FindFlag::Down);
    if (found < 0)
        return;
    box.SetSelStart(found);
    box.SetSelLength(int(find.size()));
}

} // namespace penwhistle
