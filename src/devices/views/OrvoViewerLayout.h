#pragma once
// Placement of the viewers' controls. The model windows stack viewers by their fixed heights, so
// a viewer positions its controls itself, row by row, instead of letting a layout grow it; the
// widths follow the controls' own size hints so the captions fit whatever the font.

#include <QWidget>

constexpr int kOrvoRowHeight = 23;
// Rows inside a panel.
constexpr int kOrvoRowPitch = 25;
constexpr int kOrvoGap = 4;

class TOrvoRowPlacer
{
public:
    TOrvoRowPlacer(int x, int y, int height = kOrvoRowHeight)
        : fX(x)
        , fY(y)
        , fHeight(height)
    {
    }

    // Places w at the current position, `width` wide (its size hint when 0), and moves on.
    template <class W> W* Add(W* w, int width = 0)
    {
        const int wd = width > 0 ? width : w->sizeHint().width();
        w->setGeometry(fX, fY, wd, fHeight);
        fX += wd + kOrvoGap;
        return w;
    }
    // Places w with the width it already has.
    template <class W> W* AddAsIs(W* w) { return Add(w, w->width()); }
    void Skip(int dx) { fX += dx; }
    void MoveTo(int x) { fX = x; }
    // The right edge of the last control placed.
    int Right() const { return fX - kOrvoGap; }

private:
    int fX;
    int fY;
    int fHeight;
};
