#pragma once

#include "controls/qelButton/qelButton.h"
#include "platform/draw/ThemeProvider.h"
#include "platform/ui/PropertyBag.h"
#include "tests/platform/draw/PixelExpect.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <memory>

namespace qel::test {

// The face size the look tests paint.
inline constexpr int W = 40;
inline constexpr int H = 24;

// Gives a hidden button its size at once, as a shown one gets it from its resize event.
inline void layOut(qelButton &button, int width, int height)
{
    button.resize(width, height);
    QResizeEvent event(button.size(), QSize());
    QCoreApplication::sendEvent(&button, &event);
}

// Classic colours, no visual theme and run time for every button test; each restored afterwards.
class ButtonTest : public ClassicColours
{
protected:
    void SetUp() override
    {
        ClassicColours::SetUp();
        ThemeProvider::SetCurrent(&m_noTheme);
        qelButton::SetUserMode(true);
    }
    void TearDown() override
    {
        qelButton::SetUserMode(true);
        ThemeProvider::SetCurrent(nullptr);
        ClassicColours::TearDown();
    }

    static std::unique_ptr<qelButton> makeButton(const PropertyBag &bag, int width = 20, int height = 20)
    {
        auto button = std::make_unique<qelButton>();
        button->ReadProperties(bag);
        layOut(*button, width, height);
        return button;
    }

    static OleColor face() { return SysColors::Get(COLOR_BTNFACE); }

    NoThemeProvider m_noTheme;
};

} // namespace qel::test
