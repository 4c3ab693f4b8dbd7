#include "penwhistle/frame/SymbolBar.h"

#include "penwhistle/frame/FrameRules.h"
#include "platform/core/Twips.h"
#include "platform/ui/FormLayout.h"

#include <QLabel>

namespace penwhistle {

namespace {

constexpr int ArrowTop = 175;
constexpr int ArrowHeight = 225;
constexpr std::array<int, 2> ArrowLefts = {9915, 10185};

} // namespace

SymbolBar::SymbolBar(QWidget *parent)
    : QWidget(parent)
    , m_symbolMoveLeft(ArrowLefts)
{
    setObjectName(QStringLiteral("pctSymbols"));
    setFixedHeight(qel::twipsToPixels(BarHeight));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xCC, 0xCC, 0xCC));
    setPalette(grey);
    for (int i = 0; i < 2; ++i) {
        lblSymbolMove[i] = new QLabel(i == 0 ? QStringLiteral("<") : QStringLiteral(">"), this);
        lblSymbolMove[i]->setObjectName(qel::arrayName(QStringLiteral("lblSymbolMove"), i));
        lblSymbolMove[i]->setAlignment(Qt::AlignCenter);
        lblSymbolMove[i]->hide();
    }
}

void SymbolBar::LayoutSymbolBar(int leftTwips)
{
    if (lblSymbol.empty()) {
        for (int slot = 0; slot < SymbolCount; ++slot) {
            auto *label = new QLabel(u'\n' + SymbolChar(slot), this);
            label->setObjectName(qel::arrayName(QStringLiteral("lblSymbol"), slot));
            label->setAlignment(Qt::AlignCenter);
            label->setTextFormat(Qt::PlainText);
            QFont tahoma(QStringLiteral("Tahoma"));
            tahoma.setPointSizeF(8.25);
            label->setFont(tahoma);
            label->show();
            lblSymbol.push_back(label);
        }
        for (QLabel *arrow : lblSymbolMove)
            arrow->raise();
    }
    m_symbolLeft = symbolLefts(leftTwips);
    layoutSymbolRow();
}

void SymbolBar::layoutSymbolRow()
{
    for (int slot = 0; slot < static_cast<int>(lblSymbol.size()); ++slot)
        lblSymbol[slot]->setGeometry(qel::TwipsRect {m_symbolLeft[slot], 0, SymbolWidth, BarHeight}.toPixels());
    for (int i = 0; i < 2; ++i) {
        lblSymbolMove[i]->setGeometry(
            qel::TwipsRect {m_symbolMoveLeft[i], ArrowTop, SymbolMoveWidth, ArrowHeight}.toPixels());
    }
}

void SymbolBar::fitTo(int innerWidth)
{
    if (m_symbolLeft.empty())
        return;
    const SymbolBarFit fit = fitSymbolBar(m_symbolLeft.front(), m_symbolLeft.back(), m_symbolMoveLeft, innerWidth);
    m_symbolMoveLeft = fit.arrowLefts;
    for (QLabel *arrow : lblSymbolMove)
        arrow->setVisible(fit.arrowsShown);
    if (fit.firstLeft)
        LayoutSymbolBar(*fit.firstLeft);
    else
        layoutSymbolRow();
}

} // namespace penwhistle
