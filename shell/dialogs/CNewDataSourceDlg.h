#pragma once

#include "db/CDataSourceInfo.h"

#include <QDialog>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// "New Datasource": a DSN of the driver manager with user and password, or
// a driver with what it needs - a SQLite file (new or existing), or server,
// port, database, user and password. It proposes a display name and gives
// the source's description; the password field never shows its text.
class CNewDataSourceDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CNewDataSourceDlg(QWidget* parent = nullptr);

    // The description of the source the fields name.
    CDataSourceInfo GetDataSourceInfo() const;

private:
    void KeepOneSize();
    void OnSourceChanged();
    void OnChooseFile(bool bNew);
    void ProposeName();
    void UpdateOK();
    bool IsDsnChosen() const;
    bool IsFileDriverChosen() const;
    QString ChosenDriver() const;

    QRadioButton* m_dsnChoice;
    QRadioButton* m_driverChoice;
    QComboBox* m_dsnCombo;
    QComboBox* m_driverCombo;
    QFormLayout* m_form;
    QLineEdit* m_nameEdit;
    QWidget* m_fileRow;
    QLineEdit* m_fileEdit;
    QLineEdit* m_serverEdit;
    QLineEdit* m_portEdit;
    QLineEdit* m_databaseEdit;
    QLineEdit* m_userEdit;
    QLineEdit* m_passwordEdit;
    QPushButton* m_okButton;
    bool m_bNameEdited = false;
};
