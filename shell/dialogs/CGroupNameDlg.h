#pragma once

#include <QDialog>
#include <cstdint>

class QLineEdit;
class QPushButton;

// The name box of the two folder dialogs: OK only while the name is not
// empty, and at OK a name that another folder of the kind bears is refused
// with a message while the dialog stays open.
class CGroupNameDlg : public QDialog
{
    Q_OBJECT

public:
    QString GetName() const;
    void accept() override;

protected:
    CGroupNameDlg(const QString& title, const QString& label, QWidget* parent);
    // The folder whose own name does not count (0: every folder counts).
    void SetContext(uint8_t ds, uint8_t kind, uint8_t exceptGroup);
    void SetName(const QString& name);

private:
    QLineEdit* m_edit;
    QPushButton* m_ok;
    uint8_t m_nDataSource = 0;
    uint8_t m_nKind = 0;
    uint8_t m_nExceptGroup = 0;
};
