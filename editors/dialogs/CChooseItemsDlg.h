#pragma once

#include "model/CColourFactory.h"
#include "platform/ui/CTwoListChooser.h"

#include <QDialog>
#include <cstdint>
#include <vector>

class CItem;
class CItemArray;
class CItemFolderBrowser;
class QPushButton;

// The choose dialogs ("Choose Fluids", "Choose Sieves", "Choose
// Specifications", "Choose Samples", "Choose Mixes"): on the left the stored
// items of one kind in the item's data source, browsed by folder, less those
// chosen; on the right the chosen ones, one row each with the values that go
// with it in the item. The dialog works on its own rows; only OK writes them
// into the item, as its whole list of that kind. Controls: "availableList",
// "selectedList", "addButton", "removeButton" ("upButton", "downButton"
// where the order counts), "okButton", "cancelButton". GUI thread only.
class CChooseItemsDlg : public QDialog
{
    Q_OBJECT

public:
    // One chosen row: the item and the values it has in the edited item.
    struct Row
    {
        int32_t id = 0;
        QString name;
        double value = 0.0; // a mass, a proportion or an upper limit
        double min = 0.0;   // a lower limit
        COLORREF colour = 0;
        int32_t basis = 0;  // a fluid limit's basis
        bool bDry = false;  // a constituent's "Exclude Fluids"
    };

    // A row's colour when none is chosen yet (the item gives it the next
    // colour of its own when one is needed).
    static constexpr COLORREF kNoColour = 0xFFFFFFFF;

    ~CChooseItemsDlg() override;

    // Copies the item's list of the dialog's kind into the rows; a kind of
    // item the dialog does not serve gives no rows and OK changes nothing.
    void SetItem(CItem* item);
    const std::vector<Row>& GetRows() const { return m_rows; }

    void accept() override;

protected:
    struct Look
    {
        unsigned dialogId; // the dialog's help context (its resource id)
        QString title;
        QString availableLabel;
        QString chosenLabel;
        bool bOrdered;   // Move Up and Move Down
        bool bOkDefault; // Return presses OK
    };
    CChooseItemsDlg(uint8_t kind, const Look& look, QWidget* parent);

    // Whether the dialog serves that item at all.
    virtual bool Serves(CItem& item) const = 0;
    // The rows of the item's list, in its order.
    virtual std::vector<Row> ReadRows(CItem& item) const = 0;
    // A row for an item being added: its values in the item when the item
    // holds it, else the defaults. id and name are set by the caller.
    virtual Row NewRow(CItem& item, int32_t id) const = 0;
    // Replaces the item's list of the kind by the rows.
    virtual void WriteRows(CItem& item, const std::vector<Row>& rows) const = 0;
    // Items listed on neither side (the edited mix among the mixes).
    virtual void AddExcluded(CItem& item, CItemArray& exclude) const;

    void showEvent(QShowEvent* event) override;

private:
    void FillLists();
    void OnAdd(const QList<int>& keys);
    void OnRemove(const QList<int>& keys);
    void OnMove(int key, bool bUp);

    std::vector<Row> m_rows;
    CItem* m_pItem = nullptr;
    uint8_t m_nKind;
    CTwoListChooser* m_lists;
    CItemFolderBrowser* m_browser;
    QPushButton* m_okButton;
    bool m_bOkDefault;
};
