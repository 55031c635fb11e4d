#pragma once

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QLabel;

// "Update Available": offered after a start-up check found a newer version.
// Yes (Accepted) means the user wants the updates page. Either answer with
// the box ticked turns the start-up check off ("CheckForUpdates" 0).
class CUpdateAvailableDlg : public QDialog
{
    Q_OBJECT

public:
    CUpdateAvailableDlg(uint32_t availableVersion, QWidget* parent = nullptr);

    void done(int result) override;

private:
    QCheckBox* m_dontTell;
    QLabel* m_available;
    QLabel* m_current;
};
