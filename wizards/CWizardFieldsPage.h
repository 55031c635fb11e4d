#pragma once

#include "wizards/CWizardPage.h"

class CTwoListChooser;

// The custom-field page of a creation wizard: the data source's field types
// that the item does not carry on the left, the item's fields in their
// order on the right, each with its type. A Date field starts at the date
// and time it was added; text and number fields start empty.
class CWizardFieldsPage : public CWizardPage
{
    Q_OBJECT

public:
    CWizardFieldsPage(const QString& note, unsigned titleId, unsigned subTitleId,
                      QWidget* parent = nullptr);

    void OnSetActive() override;
    CTwoListChooser* Lists() const { return m_lists; }

private:
    void FillLists();
    void OnAdd(const QList<int>& ids);
    void OnRemove(const QList<int>& ids);
    void OnMove(int id, bool bUp);

    CTwoListChooser* m_lists;
};
