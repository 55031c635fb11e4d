#pragma once

#include <QComboBox>
#include <QSize>

// A drop-down list box whose list, each time it opens, sits under the box,
// as wide as its widest entry and as tall as all its entries (6 pixels
// more each way), never narrower than the box nor lower than the combo box
// itself makes it, and kept on the screen. Entries changed while the list is
// shut are measured at the next opening.
class CAutoWidthCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit CAutoWidthCombo(QWidget* parent = nullptr);

    // The size of the entries: widest entry + 6, all entries' heights + 6.
    QSize MeasureItems() const;
    // The list is open (the choice of the user is still to come).
    bool IsListOpen() const;

    void showPopup() override;

private:
    QWidget* ListWindow() const;
};
