#pragma once

#include "platform/com/IUnknown.h"

class QPainter;
class QRect;
class QWidget;

// How a visual control takes its place in a host window: it creates its
// own widget as a child of a host widget, and draws its picture into any
// painter the host gives it (a bitmap for the clipboard, a printer).
class IInPlaceWidget : public IUnknown
{
public:
    // Creates the control's widget under parent, or returns the one it has.
    // The control keeps the widget and deletes it when the control goes; a
    // parent that is destroyed first takes the widget with it.
    virtual HRESULT CreateWidget(QWidget* parent, QWidget** widget) = 0;
    // Draws the control's picture within bounds, over whatever the painter
    // holds already; nothing that follows the mouse is drawn.
    virtual HRESULT PrintClient(QPainter* painter, const QRect& bounds) = 0;

protected:
    ~IInPlaceWidget() = default;
};

inline constexpr IID IID_IInPlaceWidget{0xB8D322E5, 0xFD01, 0x4630,
                                        {0x97, 0xA6, 0x8C, 0x61, 0x45, 0xB9, 0xA0, 0x8A}};
