#pragma once

#include <QPrintPreviewWidget>

// The view in which an editor shows its print preview, in place of the
// grading view. The editor recognises a running preview by this class.
class CItemPrintPreview : public QPrintPreviewWidget
{
    Q_OBJECT

public:
    using QPrintPreviewWidget::QPrintPreviewWidget;
};
