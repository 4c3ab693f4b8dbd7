#pragma once

#include "penwhistle/DocumentWindow.h"
#include "platform/core/Twips.h"
#include "platform/core/VbError.h"

#include <array>

class QLabel;
class QLineEdit;

namespace penwhistle {

// Where the text box and the ruler lie in a document window, in twips.
struct DocumentLayout
{
    qel::TwipsRect text;
    qel::TwipsRect ruler;

    bool operator==(const DocumentLayout &) const = default;
};

struct DocumentLayoutInput
{
    std::uint8_t viewMode = ViewMode::PrintView;
    int leftMargin = 0;
    int topMargin = 0;
    int textWidth = 0; // lTextWidth
    bool rulerVisible = true;
    int rulerHeight = 0;
    int innerWidth = 0;
    int innerHeight = 0;
    int screenWidth = 0;
};

// Print View puts the text at the page margins and the ruler as wide as the printed line; the other views put
// the text 180 twips in and the ruler as wide as the screen. The text lies below a visible ruler.
DocumentLayout layoutDocument(const DocumentLayoutInput &in);

PwError pwErrorOf(const qel::VbError &error);

// The window of one open document: the ruler above the rich text box, change tracking with the "*" mark,
// AutoSave, the close prompts and the three view modes.
class frmDocument final : public DocumentWindow
{
    Q_OBJECT

public:
    explicit frmDocument(modMain &core, QWidget *parent = nullptr);

    QWidget *pctRuler = nullptr;
    QLabel *lblNumber0 = nullptr;
    QLabel *imgTab0 = nullptr;
    std::array<QLabel *, 3> imgLRindent {};
    QLineEdit *txtdrag = nullptr;

    void rtfText_SelChange() override;
    PwStatus UpdatePrint() override;
    PwStatus LoadFile(const QString &path, int type) override;
    QString FileName() const override;

    int textWidthTwips() const { return lTextWidth; }
    // The layout last applied.
    const DocumentLayout &currentLayout() const { return m_layout; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void createControls();
    void Form_Load();
    void rtfText_Change();
    void autoSave();
    void markChanged();
    // The close prompts; false keeps the window open.
    bool Form_Unload();
    void Form_Resize();
    void applyViewWrapping();
    void activate();
    void setFrameMenu(const char *name, bool enabled);

    modMain &m_core;
    bool bTabDrag = false;
    bool bTabRemove = false;
    bool bElasticDrag = false;
    std::int32_t lDragStartX = 0;
    std::int32_t lHangingGap = 0;
    std::int32_t lTextWidth = 0;
    bool m_loading = false;
    bool m_savePending = false;
    DocumentLayout m_layout;
};

} // namespace penwhistle
