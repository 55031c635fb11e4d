#pragma once

#include "platform/ui/CDialogData.h"

#include <QDialog>
#include <functional>

class CPrompter;
class QBoxLayout;
class QDialogButtonBox;
class QPushButton;

// The base of the dialogs that edit or add a value of an item: the editor
// fills their public members, runs them and reads the members after OK.
// Each time the dialog is shown its fields are filled from the members
// (InitDialog), as a dialog is initialised on every run, and the focus goes
// to the first field open to typing (a chooser, or a number field with its
// text selected); OK reads them back in accept(). What OK would give may be
// checked before the dialog closes (SetOutcomeCheck). GUI thread only.
class CValueDlg : public QDialog
{
    Q_OBJECT

public:
    ~CValueDlg() override;

    // Asked once the fields are read at OK, with the dialog still open: the
    // reason what the members now hold is refused, empty when it is taken.
    // A refusal is told over the dialog, which stays, with the user in the
    // field of the chosen way of entry, its text selected.
    using OutcomeCheck = std::function<QString()>;
    void SetOutcomeCheck(OutcomeCheck check);
    void done(int result) override;

protected:
    // dialogId: the dialog's help context (its resource id).
    CValueDlg(CPrompter& prompter, unsigned dialogId, const QString& title, QWidget* parent);

    // Fills the fields from the members.
    virtual void InitDialog() = 0;
    void showEvent(QShowEvent* event) override;

    // OK and Cancel ("okButton", "cancelButton"), beside the fields when
    // vertical, else under them.
    QDialogButtonBox* NewButtons(Qt::Orientation orientation);
    QPushButton* OkButton() const;
    // The context-help button in the title bar.
    void AddContextHelpButton();

    CDialogData m_data;

private:
    QDialogButtonBox* m_buttons = nullptr;
    OutcomeCheck m_check;
};
