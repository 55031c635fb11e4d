#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class CItem;
class QDialog;
class QWidget;

// A creation wizard as the explorer tree uses it: a sheet that owns the new
// item it builds (sample, mix or specification) until it is destroyed.
class ICreationWizard
{
public:
    virtual ~ICreationWizard() = default;

    // Deletes any item the sheet holds and makes an empty new one in data
    // source ds, owned by the sheet.
    virtual void CreateItem(uint8_t ds) = 0;
    // The item being built, still owned by the sheet.
    virtual CItem* GetItem() = 0;
    // The sheet, run through the dialog runner; QDialog::Accepted is Finish.
    virtual QDialog& Sheet() = 0;

    // Makes the wizard of a kind (1 sample, 2 mix, 3 specification) over a
    // parent window; null while no factory is installed or for another kind.
    using Factory = std::function<std::unique_ptr<ICreationWizard>(uint8_t kind, QWidget* parent)>;
    static std::unique_ptr<ICreationWizard> Make(uint8_t kind, QWidget* parent);
    static bool HasFactory();
    // The wizards install theirs; an empty one removes it.
    static void SetFactory(Factory factory);
};
