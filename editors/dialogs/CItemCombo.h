#pragma once

#include <QComboBox>
#include <cstdint>

class CItemArray;

// The drop-down list of the add dialogs: one entry per item, in the
// array's order, with its name, the kind's picture and its id. It opens
// with nothing chosen.
class CItemCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit CItemCombo(const QString& name, QWidget* parent = nullptr);

    // image: an index of the item strip, or -1 for no pictures.
    void Fill(CItemArray& items, int image);
    // The id of the chosen entry; 0 while none is chosen.
    int32_t ChosenId() const;
};
