/*
 * Fills a drop-down list from an item array and keeps each item's id as the entry's data, so that
 * the choice is read back as an id.
 */
#include "editors/dialogs/CItemCombo.h"

#include "model/CItemArray.h"
#include "platform/ui/CKivIcons.h"

CItemCombo::CItemCombo(const QString& name, QWidget* parent)
    : QComboBox(parent)
{
    setObjectName(name);
    setIconSize(CKivIcons::kSmallItemSize);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setMinimumContentsLength(20);
}

void CItemCombo::Fill(CItemArray& items, int image)
{
    const QIcon icon = image >= 0 ? CKivIcons::ItemIcon(image) : QIcon();
    clear();
    for (int i = 0; i < items.GetSize(); ++i)
        addItem(icon, items.GetAt(i)->GetName(), items.GetAt(i)->GetId());
    // QComboBox makes the first entry added to an empty list current by itself; this undoes it, so
    // ChosenId gives 0 until something is picked.
    setCurrentIndex(-1);
}

int32_t CItemCombo::ChosenId() const
{
    return currentIndex() < 0 ? 0 : currentData().toInt();
}
