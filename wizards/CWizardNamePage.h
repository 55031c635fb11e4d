#pragma once

#include "wizards/CWizardPage.h"

class QLineEdit;
class QVBoxLayout;

// The "Initial Details" page of a creation wizard: the item's name, at most
// 254 characters. Next refuses an empty name (a name of blanks is taken)
// with the wizard's message and caption and puts the user back in the
// field; otherwise it names the item. Uniqueness is the editor's check.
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
    QVBoxLayout* Layout() const { return m_layout; }

private:
    QLineEdit* m_edit;
    QVBoxLayout* m_layout;
    unsigned m_nEmptyMessage;
};
