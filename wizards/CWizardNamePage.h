#pragma once

#include "wizards/CWizardPage.h"

class QLineEdit;
class QVBoxLayout;

// The "Initial Details" page of a creation wizard: the item's name, at most
// 254 characters. Next refuses an empty name (a name of blanks is taken)
// with the wizard's message and caption and puts the user back in the
// field; otherwise it names the item. Uniqueness is the editor's check.
// The text and the field stand at the top of the page, what a wizard adds
// below them, the room left over under all of it.
class CWizardNamePage : public CWizardPage
{
    Q_OBJECT

public:
    CWizardNamePage(const QString& intro, unsigned emptyMessageId, unsigned titleId, unsigned subTitleId,
                    QWidget* parent = nullptr);

    bool validatePage() override;
    QLineEdit* NameEdit() const { return m_edit; }

protected:
    // After the name was taken; false keeps the page.
    virtual bool NameTaken() { return true; }
    // A control under the name, above the room left over.
    void AddBelowName(QWidget* widget);

private:
    QLineEdit* m_edit;
    QVBoxLayout* m_layout;
    unsigned m_nEmptyMessage;
};
