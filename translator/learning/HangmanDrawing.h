#pragma once

#include <QWidget>

#include <cstdint>

namespace translator {

// The gallows figure: the frame Shape4 and the thirteen elements, one shown per miss. The widget covers
// the frame's rectangle; the elements are given in the game window's twips.
class HangmanDrawing final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ElementCount = 13;

    explicit HangmanDrawing(QWidget *parent = nullptr);

    // element 1 to 13
    bool isElementVisible(int element) const;
    void setElementVisible(int element, bool visible);
    void hideAllElements();
    std::uint16_t visibleMask() const { return m_mask; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::uint16_t m_mask = 0;
};

} // namespace translator
