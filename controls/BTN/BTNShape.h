#pragma once

#include "platform/core/Colors.h"

#include <QWidget>
#include <cstdint>

namespace qel {

// Line styles of a shape's border.
namespace ShapeBorderStyle {
constexpr std::int16_t Transparent = 0;
constexpr std::int16_t Solid = 1;
constexpr std::int16_t Dash = 2;
constexpr std::int16_t Dot = 3;
constexpr std::int16_t DashDot = 4;
constexpr std::int16_t DashDotDot = 5;
constexpr std::int16_t InsideSolid = 6;
} // namespace ShapeBorderStyle

// A rectangle shape: a border of a width, colour and line style drawn inside its bounds, nothing inside it.
class BTNShape final : public QWidget
{
public:
    explicit BTNShape(QWidget *parent = nullptr);

    qel::OleColor BorderColor() const { return m_BorderColor; }
    void SetBorderColor(qel::OleColor colour);
    int BorderWidth() const { return m_BorderWidth; }
    void SetBorderWidth(int width);
    // Any value is kept; those outside the line styles draw a solid line.
    std::int16_t BorderStyle() const { return m_BorderStyle; }
    void SetBorderStyle(std::int16_t style);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qel::OleColor m_BorderColor = 0;
    int m_BorderWidth = 1;
    std::int16_t m_BorderStyle = ShapeBorderStyle::Solid;
};

} // namespace qel
