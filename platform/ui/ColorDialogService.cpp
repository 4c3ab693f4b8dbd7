/*
 * Runs Qt's colour dialog, copying the caller's custom colours into Qt's process-wide custom slots
 * before it opens and back out after it closes.
 */
#include "platform/ui/ColorDialogService.h"

#include <QColorDialog>

namespace qel {

std::optional<OleColor> QtColorDialogService::chooseColor(QWidget *owner, CustomColors &customColors)
{
    for (int i = 0; i < int(customColors.size()); ++i)
        QColorDialog::setCustomColor(i, toQColor(customColors[i]));
    QColorDialog dialog(owner);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // Copied back on cancel too, so custom colours edited in a cancelled dialog are kept.
    for (int i = 0; i < int(customColors.size()); ++i)
        customColors[i] = fromQColor(QColorDialog::customColor(i));
    if (!chosen)
        return std::nullopt;
    return fromQColor(dialog.selectedColor());
}

} // namespace qel
