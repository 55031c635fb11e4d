#include "editors/dialogs/FieldChoice.h"

#include "model/CFieldArray.h"
#include "platform/ui/CKivIcons.h"

namespace FieldChoice {

QList<CTwoListChooser::Entry> Entries(const CFieldArray& fields)
{
    const QIcon icon = CKivIcons::ItemIcon(CKivIcons::CustomField);
    QList<CTwoListChooser::Entry> list;
    for (int i = 0; i < fields.GetSize(); ++i) {
        const CField* field = fields.GetAt(i);
        list.append({ { field->GetName(), field->GetTypeName() }, field->GetFieldTypeId(), icon });
    }
    return list;
}

bool MoveField(CFieldArray& fields, int id, bool bUp)
{
    const int i = fields.FindById(id);
    const int j = bUp ? i - 1 : i + 1;
    if (i < 0 || j < 0 || j >= fields.GetSize())
        return false;
    fields.Swap(i, j);
    return true;
}

} // namespace FieldChoice
